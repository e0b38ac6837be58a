#pragma once
// What the mouse protocol, the view and the tool bar need to know about a
// tool, kept with the tool instead of in switches over tool ids: each tool
// class hands its traits to Tool's constructor, and toolTraits(id) finds
// them for an id (for the check marks, the cursor and the status prompt).

#include "view/ToolId.h"

namespace pixmara {

// When a painting tool records its undo step.
enum class UndoAt {
    Never,  // the tool records its own step (Fill knows at its release whether it changes anything)
    Down,   // at the button-down, before the tool's own down
    Up,     // at the button-up: rubber-band shapes change the image only then, so a cancelled band leaves no step
};

// The cursor picture numbers of a tool and of its variants; 0 keeps the plain one.
struct ToolCursorSet {
    int plain = 0;
    int symmetry = 0;  // symmetry on
    int effects = 0;   // brush effects on (symmetry off)
    int animated = 0;  // an animated brush of several frames in use
};

struct CursorState {
    bool symmetryOn = false;
    bool brushEffectsOn = false;
    bool animatedBrushInUse = false;  // animated brushes on and the brush has several frames
};

struct ToolTraits {
    bool paints = false;             // changes pixels: preview off at its press, events dropped while playing
    bool blockedWhilePlaying = false;  // events dropped while the document plays (the painting tools and Crop)
    UndoAt undo = UndoAt::Never;
    bool rubberBand = false;         // draws rubber bands into a copy of the image
    bool symmetry = false;           // runs through the symmetry multiplexer while symmetry is on
    bool preview = false;            // its hover shows the brush preview
    bool textPreview = false;        // its hover shows the text preview
    bool stampsText = false;         // its stroke segments stamp the text instead of the brush
    bool guardsActivation = false;   // the click that activates a view does not reach it
    bool constrainWithBrush = false; // the Ctrl constraint keeps the whole brush inside the image
    bool blocksZoom = false;         // the zoom commands do nothing while it is current
    bool returnsAfterUp = false;     // hands back to the previous tool after its button-up (stretch, rotate)
    bool rotationInStatus = false;   // the status line shows the rotation while a button is held
    bool effectStroke = true;        // its press starts an effect stroke while brush effects are on
    bool effectStamps = true;        // its stamps run the brush effects (not Spray, not brush rotate)
    ToolCursorSet cursor;
    const char* prompt = "";         // status-bar prompt of its tool-bar button
};

// The cursor picture for the variants in force: symmetry wins over brush
// effects, brush effects over the animated brush.
constexpr int cursorPicture(const ToolCursorSet& c, const CursorState& s) {
    if (s.symmetryOn) return c.symmetry ? c.symmetry : c.plain;
    if (s.brushEffectsOn) return c.effects ? c.effects : c.plain;
    if (s.animatedBrushInUse) return c.animated ? c.animated : c.plain;
    return c.plain;
}

// The traits of tool id: those its tool class gives, or for an id without
// a class of its own, plainToolTraits(id).
const ToolTraits& toolTraits(ToolId id);
ToolTraits plainToolTraits(ToolId id);

// The status-bar prompt of a tool-bar button (tools, toggles and commands).
const char* toolButtonPrompt(ToolId id);

}  // namespace pixmara
