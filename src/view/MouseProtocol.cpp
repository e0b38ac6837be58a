#include "view/MouseProtocol.h"

namespace pixmara {

namespace {
unsigned otherButton(unsigned button) { return button == kLeftButton ? kRightButton : kLeftButton; }
}  // namespace

Point MouseProtocol::axisLock(Point p, bool shift) {
    if (!shift) {
        anchor_ = p;
        axisLock_ = 0;
        return p;
    }
    // The first event after Shift went down decides: unchanged x locks it vertical.
    if (axisLock_ == 0) axisLock_ = p.x == anchor_.x ? 2 : 1;
    if (axisLock_ == 2)
        p.x = anchor_.x;
    else
        p.y = anchor_.y;
    return p;
}

void MouseProtocol::down(unsigned button, const MouseInput& in, MouseEvents& out) {
    if ((in.held & otherButton(button)) || tracking()) return;
    if (button == kLeftButton && activation_.moves < 2) return;
    const Point p = axisLock(in.window, in.shift);
    (button == kLeftButton ? leftDown_ : rightDown_) = true;
    cancelled_ = false;
    movedSinceStill_ = false;
    out.push({MouseEvent::Kind::Down, p, flagsOf(in.held | button, in.ctrl)});
}

void MouseProtocol::up(unsigned button, const MouseInput& in, MouseEvents& out) {
    bool& tracked = button == kLeftButton ? leftDown_ : rightDown_;
    const bool otherTracked = button == kLeftButton ? rightDown_ : leftDown_;
    // Only a press the tool saw ends with an up: the ignored activation
    // click must not reach the tool half-way.
    if (!tracked || otherTracked || (in.held & otherButton(button))) return;
    const Point p = axisLock(in.window, in.shift);
    tracked = false;
    if (cancelled_) {
        cancelled_ = false;
        return;
    }
    out.push({MouseEvent::Kind::Up, p, flagsOf(in.held & ~button, in.ctrl)});
}

MouseEvents MouseProtocol::press(unsigned button, const MouseInput& in) {
    MouseEvents out;
    down(button, in, out);
    return out;
}

MouseEvents MouseProtocol::release(unsigned button, const MouseInput& in) {
    MouseEvents out;
    up(button, in, out);
    return out;
}

MouseEvents MouseProtocol::move(const MouseInput& in) {
    MouseEvents out;
    const bool left = in.held & kLeftButton, right = in.held & kRightButton;
    // Buttons that went down or up while the events went elsewhere.
    if (left != right) {
        if (left && !leftDown_) down(kLeftButton, in, out);
        if (right && !rightDown_) down(kRightButton, in, out);
    }
    if (leftDown_ && !left) up(kLeftButton, in, out);
    if (rightDown_ && !right) up(kRightButton, in, out);

    // A held button re-entering the view restarts the stroke (dropped while
    // the button is still tracked, which capture normally keeps it).
    if (!in.inside) {
        mouseInside_ = false;
    } else {
        if (!mouseInside_ && in.activeView && left != right && activation_.moves == 2) {
            if (left && !leftDown_) down(kLeftButton, in, out);
            if (right && !rightDown_) down(kRightButton, in, out);
        }
        mouseInside_ = true;
    }
    if (!(in.held & kAnyButton) && in.focus && activation_.moves < 2) ++activation_.moves;

    const Point p = axisLock(in.window, in.shift);
    movedSinceStill_ = true;
    if (tracking()) {
        if (!cancelled_) out.push({MouseEvent::Kind::Drag, p, flagsOf(in.held, in.ctrl)});
    } else {
        out.push({MouseEvent::Kind::Hover, p, flagsOf(0, in.ctrl)});
    }
    return out;
}

void MouseProtocol::activated(bool guardsActivationClick) {
    if (guardsActivationClick) activation_.moves = 0;
}

void MouseProtocol::cancelStroke() {
    if (tracking()) cancelled_ = true;
}

bool MouseProtocol::stillDue() {
    if (!tracking() || cancelled_) return false;
    const bool due = !movedSinceStill_;
    movedSinceStill_ = false;
    return due;
}

}  // namespace pixmara
