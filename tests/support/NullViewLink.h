#pragma once
// A view for painting without a window: origin (0, 0), zoom 1, the cursor
// where a test puts it, every request recorded or ignored. Tests derive from
// it and override what they watch.

#include "view/PaintHooks.h"

namespace pixmara::test {

class NullViewLink : public ViewLink {
public:
    Viewport view;               // origin and zoom
    int activation = 2;          // plain moves since the view was activated
    Point cursor;                // cursor in window coordinates
    Point screenOffset{1000, 500};  // window (0, 0) on the screen
    int clientW = 200, clientH = 200;
    bool inside = true;

    const Viewport& viewport() const override { return view; }
    void setOrigin(int x, int y) override {
        view.originX = x;
        view.originY = y;
    }
    int activationMoves() const override { return activation; }
    void invalidate() override {}
    void updateAllViews() override {}
    Point cursorWindow() const override { return cursor; }
    Point cursorScreen() const override { return {cursor.x + screenOffset.x, cursor.y + screenOffset.y}; }
    void moveCursorToWindow(Point p) override { cursor = p; }
    int clientWidth() const override { return clientW; }
    int clientHeight() const override { return clientH; }
    void coloursChanged() override {}
    bool cursorInside() const override { return inside; }
    void setMouseCapture(bool) override {}
    void magnify(Point, bool, std::optional<ToolRect>) override {}
};

}  // namespace pixmara::test
