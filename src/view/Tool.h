#pragma once
// The tool protocol: how the edit view drives the active tool.
//
// The view's MouseProtocol turns Qt-free mouse input into tool events; the
// view turns their window points into image points and hands them to the
// ToolDispatcher (down, move, up, still, cancel). The dispatcher does the
// processing every tool shares, as the tool's traits ask for it (preview
// off, undo step, rubber-band capture, effect stroke, scroll push, the Ctrl
// constraint, symmetry), and then calls the one operation of the current
// Tool that matches the event, with a ToolContext for that event:
//
//   down    a button went down at P (press point and last point are P)
//   drag    the cursor moved to P with a button held
//   still   a tick found the cursor where it was on the previous tick
//   up      the button went up at P
//   hover   the cursor moved to P with no button held; the default shows the
//           brush preview for the tools that have one
//   cancel  Escape while a rubber band is up: the tool forgets its shape
//
// An operation a tool does not override does nothing. The symmetry
// multiplexer repeats drag/up/hover once per symmetric copy for the tools
// whose traits ask for it (Paint, Spray, Line), with the tool's stored
// points moved to that copy; tools need no code of their own for it.
//
// A new tool is a subclass passing its ToolTraits to Tool's constructor and
// overriding the operations it needs, registered with registerTool(id,
// factory). Ids with no registered factory get a plain Tool that does
// nothing but keep its points, so choosing them is always safe.

#include <cstdint>
#include <functional>
#include <memory>

#include "view/ToolId.h"
#include "view/ToolTraits.h"

namespace pixmara {

class ToolContext;

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Left, top, right, bottom in image pixels, right and bottom exclusive.
struct ToolRect {
    static constexpr int kEmpty = -999999;
    int left = kEmpty, top = kEmpty, right = kEmpty, bottom = kEmpty;
    bool empty() const { return left == kEmpty; }
    void clear() { *this = ToolRect{}; }
};

// Button flags as the platform reports them.
enum ButtonFlags : unsigned {
    kLeftButton = 1u << 0,
    kRightButton = 1u << 1,
    kShiftKey = 1u << 2,
    kCtrlKey = 1u << 3,
    kMiddleButton = 1u << 4,
};
constexpr unsigned kAnyButton = kLeftButton | kRightButton | kMiddleButton;

class Tool {
public:
    Tool(ToolId toolId, const ToolTraits& traits) : id_(toolId), traits_(traits) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    ToolId id() const { return id_; }
    const ToolTraits& traits() const { return traits_; }

    virtual void down(ToolContext&, Point) {}
    virtual void drag(ToolContext&, Point) {}
    virtual void still(ToolContext&, Point) {}
    virtual void up(ToolContext&, Point) {}
    virtual void hover(ToolContext& context, Point p);
    // Escape during a rubber band: forget the shape being dragged; the
    // dispatcher takes the band down.
    virtual void cancel(ToolContext&) { rect.clear(); }
    // Whether the undo step recorded for this press needs a copy of the
    // image (false: the press is known to change nothing).
    virtual bool undoNeedsCopy() const { return true; }

    unsigned buttons = 0;  // flags of the last event
    bool ctrlKey = false;  // Ctrl was held at the last event (also while hovering)
    bool shiftKey = false; // Shift came with the last button event (tools that keep a ratio)
    Point press;           // point of the last button-down
    Point last;            // point of the last event handled
    ToolRect rect;         // rubber-band tools
    Point lineStart, lineEnd;
    int phase = 0;  // Curve
    uint32_t colourUnderCursor = 0;
    bool erase = false;
    Point savedOrigin, savedCursor;  // Handle Image

private:
    ToolId id_;
    ToolTraits traits_;
};

using ToolFactory = std::function<std::unique_ptr<Tool>()>;

// Makes `factory` the maker of tool `id` (replacing an earlier one).
void registerTool(ToolId id, ToolFactory factory);
// A new tool of that id: the registered one, or a plain Tool with the
// traits of toolTraits(id).
std::unique_ptr<Tool> makeTool(ToolId id);

}  // namespace pixmara
