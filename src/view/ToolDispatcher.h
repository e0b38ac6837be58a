#pragma once
// The tool dispatcher: holds the current and previous Tool, chooses tools
// from the tool bar, and runs the mouse protocol
// of Tool.h on the current tool. After each event it tells the painter's
// observer once which pixels changed, and that the tool changed when it did.

#include <memory>

#include "view/Tool.h"
#include "view/ToolContext.h"

namespace pixmara {

class PainterState;

class ToolDispatcher {
public:
    explicit ToolDispatcher(PainterState& state);
    ~ToolDispatcher();
    ToolDispatcher(const ToolDispatcher&) = delete;
    ToolDispatcher& operator=(const ToolDispatcher&) = delete;

    Tool* currentTool() { return current_.get(); }
    const Tool* currentTool() const { return current_.get(); }
    Tool* previousTool() { return previous_.get(); }
    ToolId currentId() const { return current_ ? current_->id() : ToolId::None; }

    // Tool-bar command 32775-32801 (and the keys that reach them). False
    // when the choice was refused or ignored.
    bool chooseTool(ToolId id);
    void returnToPreviousTool();
    // Leaves the brush deform tool (which refuses every other choice) for Paint.
    void leaveDeform();

    // ---- Mouse protocol (image points; flags as in ButtonFlags).
    void down(unsigned flags, int x, int y);
    void move(unsigned flags, int x, int y);
    void up(unsigned flags, int x, int y);
    void still(int x, int y);
    // Escape: a rubber band being dragged (or a curve being bent) goes
    // without drawing anything; true when there was one.
    bool cancel();
    // The hover every tool gets unless it has its own.
    void defaultHover(Tool& tool, Point p);
    // Runs a tool operation once per symmetric copy.
    void runSymmetry(Tool& tool, Point p, SymmetryEvent event);

    // Hover events over a new document that show no preview.
    int previewSkip = 0;
    // The current Magnify press is a zoom command, not a user drag: it
    // takes no rubber band.
    bool zoomOneShot = false;

private:
    bool ready() const;
    void setTool(ToolId id);
    void constrainToImage(Point& p, unsigned flags);
    void scrollPush(Point& p, unsigned flags);
    // Tells the observer what the event changed.
    void finishEvent();
    void notifyToolChanged();

    PainterState& state_;
    std::unique_ptr<Tool> current_;
    std::unique_ptr<Tool> previous_;
    // A tool replaced while one of its own operations runs is kept here
    // until the next event, so it is never destroyed under its own feet.
    std::unique_ptr<Tool> retired_;
};

}  // namespace pixmara
