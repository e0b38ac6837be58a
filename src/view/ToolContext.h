#pragma once
// What a tool sees while it handles one event: the document and frame it
// paints on, the settings, the stamping engine, the view, and the few
// painter services a tool calls (undo, colour picking, returning to the
// previous tool, the symmetry multiplexer). Made by the dispatcher for each
// event; tools never see the whole PainterState.

#include "image/CAnimDoc.h"
#include "view/PaintHooks.h"
#include "view/StampEngine.h"
#include "view/Tool.h"
#include "view/ToolSettings.h"

namespace pixmara {

class Brush;
class GrabMask;
class PainterState;
namespace platform {
class Random;
}

enum class SymmetryEvent { Drag, End, Move };

class ToolContext {
public:
    ToolContext(PainterState& state, Tool& tool) : state_(state), tool_(tool) {}

    // Only made for an event over a bound document and frame with an image.
    CAnimDoc& doc();
    AnimFrame& frame();
    COXDIB* editedImage() { return engine().editedImage(); }
    const ToolSettings& settings() const;
    StampEngine& engine();
    Brush& brush();
    // The active view; null when painting without one (benchmarks).
    ViewLink* view();
    ToolCommands* commands();
    platform::Random& random();

    // The colour of the button that went down: background for the right
    // button, else foreground.
    int buttonColour();
    // A stroke segment with this tool's buttons and erase flag.
    void segment(Point a, Point b, int colour, bool useBrush);
    void recordUndo(bool unchanged = false);
    void returnToPreviousTool();
    void runSymmetry(Point p, SymmetryEvent event);
    void defaultHover(Point p);
    void pickColour(Point p, bool background);
    bool stencilPicking() const;
    void buildCustomBrush(const ToolRect& rect);
    // The grab tools: grabs the rectangle between two inclusive corners
    // (inside the shape of `mask` when given) into the brush, then hands
    // over to Paint; a grab with the right button also cuts it out.
    void grabBrush(Point a, Point b, const GrabMask* mask);
    // A line-shaped grab is collecting points: no other tool may be chosen.
    void setLineGrabCollecting(bool collecting);
    // The animated brush steps on one frame.
    void advanceBrush();
    void setMouseCapture(bool captured);
    // Ends the brush deform: Paint becomes the current tool.
    void finishBrushDeform();

private:
    PainterState& state_;
    Tool& tool_;
};

}  // namespace pixmara
