/*
 * Each accessor and service forwards to the PainterState and the Tool bound at construction, so a
 * context is only as valid as those two references. The stroke, grab and colour helpers read the
 * tool's button flags from its last event, which the dispatcher stores before calling the tool;
 * the other calls reach the dispatcher through the state's tools member or go straight to the
 * state.
 */
#include "view/ToolContext.h"

#include "view/BrushTransformCommands.h"
#include "view/BrushGrabCommands.h"
#include "view/PainterState.h"

namespace pixmara {

// Dereferences without a null check; the dispatcher's ready test guarantees a document and frame
// before it builds a context.
CAnimDoc& ToolContext::doc() { return *state_.doc; }
AnimFrame& ToolContext::frame() { return *state_.frame; }
const ToolSettings& ToolContext::settings() const { return state_.settings; }
StampEngine& ToolContext::engine() { return state_.engine; }
Brush& ToolContext::brush() { return state_.brush; }
ViewLink* ToolContext::view() { return state_.view; }
ToolCommands* ToolContext::commands() { return state_.commands; }
platform::Random& ToolContext::random() { return state_.randomSource(); }

// Reads the flags stored at the last event, so with both left and right held the right button wins
// and the background colour is used.
int ToolContext::buttonColour() {
    return (tool_.buttons & kRightButton) ? state_.doc->background : state_.doc->foreground;
}

// The style is rebuilt on every segment from the tool's current state, so a change to buttons or
// erase between segments takes effect at once; effect stamps and text stamping follow the tool's
// traits, not the settings.
void ToolContext::segment(Point a, Point b, int colour, bool useBrush) {
    StrokeStyle style;
    style.buttons = tool_.buttons;
    style.erase = tool_.erase;
    style.effectsAllowed = tool_.traits().effectStamps;
    style.text = tool_.traits().stampsText;
    state_.engine.strokeSegment(a, b, colour, useBrush, style);
}

void ToolContext::recordUndo(bool unchanged) { state_.recordUndo(unchanged); }
void ToolContext::returnToPreviousTool() { state_.tools.returnToPreviousTool(); }
void ToolContext::runSymmetry(Point p, SymmetryEvent event) { state_.tools.runSymmetry(tool_, p, event); }
void ToolContext::defaultHover(Point p) { state_.tools.defaultHover(tool_, p); }
void ToolContext::pickColour(Point p, bool background) { state_.pickColour(p, background); }
bool ToolContext::stencilPicking() const { return state_.stencilPicking; }
void ToolContext::buildCustomBrush(const ToolRect& rect) { state_.buildCustomBrush(rect); }

// The tool's buttons are passed on so the grab can tell a right-button grab, which also cuts the
// area out, from a left one.
void ToolContext::grabBrush(Point a, Point b, const GrabMask* mask) {
    grabBrushFromTool(state_, tool_.buttons, a, b, mask);
}

void ToolContext::setLineGrabCollecting(bool collecting) { state_.lineGrabCollecting = collecting; }

// An animator, when set, steps the brush; otherwise the brush steps its own frame. Both are told
// whether the edited image is true colour.
void ToolContext::advanceBrush() {
    const bool trueColour = state_.editingTrueColour();
    if (state_.animator)
        state_.animator->advance(state_.brush, trueColour);
    else
        state_.brush.advanceFrame(trueColour);
}

// Does nothing when painting without a view.
void ToolContext::setMouseCapture(bool captured) {
    if (state_.view) state_.view->setMouseCapture(captured);
}

}  // namespace pixmara

namespace pixmara {
// The qualified name calls the namespace function that takes the state, not this member.
void ToolContext::finishBrushDeform() { pixmara::finishBrushDeform(state_); }
}  // namespace pixmara
