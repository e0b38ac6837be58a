#pragma once
// What the painting engine calls out to. Every method has a harmless
// default, so a host implements only what it has.

#include <cstdint>
#include <optional>

#include "view/Tool.h"

namespace pixmara {

class CAnimDoc;
class COXDIB;
struct AnimFrame;

// Records an undo step for an image about to change. The undo ring is kept
// elsewhere (DocumentUndoRecorder in view/undo/ keeps it in the document);
// the engine calls this at the button-down of a painting tool.
class UndoRecorder {
public:
    virtual ~UndoRecorder() = default;
    virtual void record(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) = 0;
    // A step for an operation known beforehand to leave the frame's edited
    // image as it is (a fill with the colour the pixel already has, the
    // first click of Curve): it counts as a step but needs no copy.
    virtual void recordUnchanged(CAnimDoc& doc, AnimFrame& frame);
};

// The active edit view, as the tools see it.
class ViewLink {
public:
    virtual ~ViewLink() = default;
    virtual void invalidate() {}
    virtual void updateAllViews() {}
    // The view's scroll origin changed (Handle Image, scroll push).
    virtual void setOrigin(int /*x*/, int /*y*/) {}
    virtual Point cursorWindow() const { return {}; }
    virtual Point cursorScreen() const { return {}; }
    virtual void moveCursorToWindow(Point) {}
    virtual int clientWidth() const { return 0; }
    virtual int clientHeight() const { return 0; }
    // Colour display and palette windows follow a colour change.
    virtual void coloursChanged() {}
    // False when the cursor is outside the view's window.
    virtual bool cursorInside() const { return true; }
    // Curve keeps the mouse between its clicks: moves reach the view even
    // outside its window until the capture is released.
    virtual void setMouseCapture(bool /*captured*/) {}
    // The Magnify tool: zoom at an image point (left in, right out), or so
    // that a dragged rectangle (right and bottom exclusive) fills the view.
    virtual void magnify(Point /*at*/, bool /*leftButton*/, std::optional<ToolRect> /*rectangle*/) {}
};

// Commands and windows the tool bar reaches that live outside the engine.
class ToolCommands {
public:
    virtual ~ToolCommands() = default;
    // Clear Image, Undo, Redo.
    virtual void runOneShot(ToolId) {}
    virtual void clampFrame() {}
    virtual void toggleSmallPalette() {}
    virtual void togglePaletteEditor() {}
    virtual void showBrushEffects() {}
    virtual void showBrushSelector(bool /*quick*/) {}
    virtual void showColourStencil() {}
};

// Advances an animated brush (the frame order belongs to the animated-brush
// code); the default steps through the frames and wraps.
class BrushAnimator {
public:
    virtual ~BrushAnimator() = default;
    virtual void advance(class Brush& brush, bool trueColour);
};

}  // namespace pixmara
