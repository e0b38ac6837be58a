#pragma once
// What the edit view hands to the active tool: mouse events already turned
// into image coordinates, with the button flags. The view's MouseProtocol
// decides the sequence (the activation click, synthesised downs and ups, the
// Shift axis lock); the tool only sees
//   down, drag*, up   and   hover*   (plus still while the cursor rests,
//   and cancel when Escape drops a rubber band).

#include "view/Viewport.h"

namespace pixmara {

// Button flags as the tools read them: bit 0 left, bit 1 right, bit 4
// middle; Ctrl travels as bit 3, and Shift as bit 2 for a tool that keeps
// a ratio with it (the axis lock has taken Shift otherwise).
enum ToolButton : unsigned {
    kToolLeft = 0x01,
    kToolRight = 0x02,
    kToolShift = 0x04,
    kToolCtrl = 0x08,
    kToolMiddle = 0x10,
};

struct ToolEvent {
    ImagePoint point;        // image coordinates (may lie outside the image)
    unsigned buttons = 0;    // ToolButton flags
};

class ToolInput {
public:
    virtual ~ToolInput() = default;

    virtual void down(const ToolEvent& event) = 0;
    virtual void drag(const ToolEvent& event) = 0;
    virtual void up(const ToolEvent& event) = 0;
    virtual void hover(const ToolEvent& event) = 0;
    // The cursor has not moved since the last check (Spray repeats here).
    virtual void still(const ToolEvent&) {}
    // The cursor left the view: take the brush preview off the image.
    virtual void cursorLeft() {}
    // Escape: a rubber band being dragged goes without drawing anything.
    // True when there was one.
    virtual bool cancel() { return false; }

    // Painting tools (Paint, Fill, squares, circles, Curve, Spray, Text,
    // Line): the click that activates a view must not paint with them.
    virtual bool guardsActivationClick() const { return false; }
    // The zoom commands do nothing while this tool is active (the
    // grab-shaped-brush and deform tools).
    virtual bool blocksZoomCommands() const { return false; }
    // Shift with the left button keeps the tool's width-to-height ratio
    // (the brush stretch) instead of locking the movement to one axis.
    virtual bool shiftKeepsRatio() const { return false; }
    // The tool takes the keyboard over (the brush deform): the view hands
    // it Enter and ignores every other key.
    virtual bool takesKeys() const { return false; }
    virtual void enterPressed() {}
    // Adds what only the tool knows to the status line (rotation, brush kind).
    virtual void describeStatus(StatusInfo&) const {}
    // The picture's own colour at p when a brush preview drawn into `shown`
    // covers it (the status line reports the picture, not the preview);
    // false when nothing of the tool's covers p there.
    virtual bool colourUnderPreview(const COXDIB& /*shown*/, ImagePoint /*p*/, StatusInfo& /*info*/) const {
        return false;
    }
};

}  // namespace pixmara
