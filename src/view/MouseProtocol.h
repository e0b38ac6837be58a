#pragma once
// The mouse protocol of an edit view, apart from any window system: which
// tool events a press, a release or a move makes. It pairs button downs
// with ups (a press while the other button is held or tracked is ignored),
// synthesises the down or up of a button that changed while the events went
// elsewhere, restarts a stroke when a held button comes back into the view,
// holds back the click that activated a view (stamps wait for two plain
// moves), locks the movement to one axis while Shift is held, and decides
// when the cursor has rested for a Still tick. The widget translates its
// events into MouseInput, hands the resulting tool events on, and runs the
// still timer while tracking() holds.

#include <array>

#include "view/Tool.h"

namespace pixmara {

struct MouseInput {
    Point window;            // client coordinates
    unsigned held = 0;       // kLeftButton, kRightButton, kMiddleButton held now
    bool shift = false, ctrl = false;
    bool focus = false;      // the view has the keyboard focus
    bool inside = true;      // the point lies in the client area
    bool activeView = true;  // the view is the active one
};

struct MouseEvent {
    enum class Kind { Down, Drag, Up, Hover };
    Kind kind = Kind::Hover;
    Point window;         // after the axis lock
    unsigned flags = 0;   // buttons held, and kCtrlKey
    bool operator==(const MouseEvent&) const = default;
};

// The few events one input makes (a move can make a down or up and a drag).
class MouseEvents {
public:
    void push(const MouseEvent& e) {
        if (count_ < int(list_.size())) list_[size_t(count_++)] = e;
    }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const MouseEvent& operator[](int i) const { return list_[size_t(i)]; }
    const MouseEvent* begin() const { return list_.data(); }
    const MouseEvent* end() const { return list_.data() + count_; }

private:
    std::array<MouseEvent, 4> list_{};
    int count_ = 0;
};

// Plain moves seen since a view was activated with a painting tool; one
// count for all views. The program starts as if two had passed.
struct ActivationCount {
    int moves = 2;
};

class MouseProtocol {
public:
    explicit MouseProtocol(ActivationCount& activation) : activation_(activation) {}

    // button is kLeftButton or kRightButton.
    MouseEvents press(unsigned button, const MouseInput& in);
    MouseEvents release(unsigned button, const MouseInput& in);
    MouseEvents move(const MouseInput& in);

    // The view became the active one; a tool that guards the activation
    // click makes the next two plain moves count first.
    void activated(bool guardsActivationClick);
    // Escape: the rest of the held button's stroke (its drags and its up)
    // reaches no tool.
    void cancelStroke();
    // Called by the still timer: true when a button is tracked and the
    // cursor has not moved since the previous call.
    bool stillDue();

    bool tracking() const { return leftDown_ || rightDown_; }
    int activationMoves() const { return activation_.moves; }

private:
    void down(unsigned button, const MouseInput& in, MouseEvents& out);
    void up(unsigned button, const MouseInput& in, MouseEvents& out);
    Point axisLock(Point p, bool shift);
    static unsigned flagsOf(unsigned held, bool ctrl) { return (held & kAnyButton) | (ctrl ? kCtrlKey : 0u); }

    ActivationCount& activation_;
    bool leftDown_ = false, rightDown_ = false;
    bool cancelled_ = false;
    bool mouseInside_ = false;
    bool movedSinceStill_ = false;
    int axisLock_ = 0;  // 0 none, 1 horizontal, 2 vertical
    Point anchor_;
};

}  // namespace pixmara
