#pragma once
// An edit view with no window, for painting from a script: it shows one
// frame of its document at origin (0, 0) and zoom 1, so window points are
// image points, and its client area is the image. The painter is bound to
// it as to the active view, so strokes run through the same tool dispatch,
// stamping, symmetry, stencil and effects as the mouse; Show Frame rebinds
// the painter to the frame shown.

#include "view/PainterState.h"
#include "view/PaintHooks.h"
#include "view/PlaybackView.h"

namespace pixmara {

class HeadlessViewLink final : public ViewLink, public PlaybackView {
public:
    HeadlessViewLink(CAnimDoc& doc, PainterState& painter) : PlaybackView(doc), painter_(painter) {}
    ~HeadlessViewLink() override {
        if (painter_.view == this) painter_.bind(nullptr, nullptr, nullptr);
    }

    // Makes this the active view and binds the painter to the frame shown.
    void activate() {
        active_ = true;
        showFrame(document().currentFrame);
        if (!shownFrame()) painter_.bind(&document(), nullptr, this);
    }
    // Where the cursor is (the point of the last script event).
    void setCursor(Point p) { cursor_ = p; }

    // ViewLink
    const Viewport& viewport() const override { return viewport_; }
    void setOrigin(int x, int y) override {
        viewport_.originX = x;
        viewport_.originY = y;
    }
    int activationMoves() const override { return 2; }  // no activation click to hold back
    void invalidate() override {}
    void updateAllViews() override { pixmara::updateAllViews(document(), this); }
    Point cursorWindow() const override { return cursor_; }
    Point cursorScreen() const override { return cursor_; }
    void moveCursorToWindow(Point p) override { cursor_ = p; }
    int clientWidth() const override { return shownFrame() ? shownFrame()->image.Width() : 1; }
    int clientHeight() const override { return shownFrame() ? shownFrame()->image.Height() : 1; }
    void coloursChanged() override {}
    bool cursorInside() const override { return true; }
    void setMouseCapture(bool) override {}
    void magnify(Point, bool, std::optional<ToolRect>) override {}

    // PlaybackView
    bool isActiveView() const override { return active_; }
    void paintFrameChanged(AnimFrame* frame) override {
        if (active_) painter_.bind(&document(), frame, this);
    }

private:
    PainterState& painter_;
    Viewport viewport_;
    Point cursor_;
    bool active_ = false;
};

}  // namespace pixmara
