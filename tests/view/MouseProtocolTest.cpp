// The edit view's mouse protocol as a table: each case is a sequence of
// window-system inputs and the tool events it must make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/MouseProtocol.h"

namespace pixmara {
namespace {

using Kind = MouseEvent::Kind;

// One input of a sequence.
struct Step {
    // Press and Release use button. A Move ignores it and reads the held mask from the input.
    enum Action { Press, Release, Move } action;
    unsigned button = 0;  // Press / Release
    MouseInput in;
    std::vector<MouseEvent> expected;
};

// Builds a focused input at a window point with the given held-button mask. The three helpers
// below each turn on one modifier or mark the point as outside the view.
MouseInput at(int x, int y, unsigned held = 0) {
    MouseInput in;
    in.window = {x, y};
    in.held = held;
    in.focus = true;
    return in;
}
MouseInput shifted(MouseInput in) {
    in.shift = true;
    return in;
}
MouseInput ctrl(MouseInput in) {
    in.ctrl = true;
    return in;
}
MouseInput outside(MouseInput in) {
    in.inside = false;
    return in;
}

Step press(unsigned button, MouseInput in, std::vector<MouseEvent> expected) {
    return {Step::Press, button, in, std::move(expected)};
}
Step release(unsigned button, MouseInput in, std::vector<MouseEvent> expected) {
    return {Step::Release, button, in, std::move(expected)};
}
Step move(MouseInput in, std::vector<MouseEvent> expected) { return {Step::Move, 0, in, std::move(expected)}; }

// The button masks serve both as the button pressed and as the flags expected on events.
constexpr unsigned L = kLeftButton, R = kRightButton;

struct Case {
    std::string name;
    // With 0 the view was just activated. With 2 the left button's first press goes through.
    int activationMoves;  // the shared count before the sequence
    std::vector<Step> steps;
};

std::string describe(const MouseEvent& e) {
    // Indexing assumes Kind lists Down, Drag, Up and Hover in that order.
    const char* kinds[] = {"Down", "Drag", "Up", "Hover"};
    return std::string(kinds[int(e.kind)]) + "(" + std::to_string(e.window.x) + "," + std::to_string(e.window.y) +
           " flags " + std::to_string(e.flags) + ")";
}

std::string describe(const std::vector<MouseEvent>& events) {
    std::string s;
    for (const MouseEvent& e : events) s += describe(e) + " ";
    // An empty list prints as "nothing", so a missing event is readable in the failure message.
    return s.empty() ? "nothing" : s;
}

TEST(MouseProtocol, EventSequences) {
    // Rules the cases pin down: a press of a second button during a stroke is ignored, and so is
    // its release. A button changed outside the view is caught up at the next move with a made-up
    // Down and Drag, or Up and Hover. Shift keeps the locked coordinate: from (10, 10) a vertical
    // drag to (17, 20) comes out as (10, 20), and an unshifted release or move reports the real
    // point.
    const std::vector<Case> cases = {
        {"a plain stroke: down, drag, up",
         2,
         {press(L, at(5, 5, L), {{Kind::Down, {5, 5}, L}}),
          move(at(9, 7, L), {{Kind::Drag, {9, 7}, L}}),
          release(L, at(9, 7), {{Kind::Up, {9, 7}, 0}}),
          move(at(10, 7), {{Kind::Hover, {10, 7}, 0}})}},
        {"the right button paints the same way",
         2,
         {press(R, at(3, 3, R), {{Kind::Down, {3, 3}, R}}), release(R, at(3, 3), {{Kind::Up, {3, 3}, 0}})}},
        {"a press while the other button is held or tracked is ignored",
         2,
         {press(L, at(5, 5, L), {{Kind::Down, {5, 5}, L}}),
          press(R, at(5, 5, L | R), {}),
          release(R, at(5, 5, L), {}),
          release(L, at(6, 5), {{Kind::Up, {6, 5}, 0}})}},
        {"the click that activated the view waits for two plain moves",
         0,
         {press(L, at(5, 5, L), {}),
          release(L, at(5, 5), {}),
          move(at(6, 5), {{Kind::Hover, {6, 5}, 0}}),
          press(L, at(6, 5, L), {}),
          release(L, at(6, 5), {}),
          move(at(7, 5), {{Kind::Hover, {7, 5}, 0}}),
          press(L, at(7, 5, L), {{Kind::Down, {7, 5}, L}})}},
        {"the right button is not held back by activation",
         0,
         {press(R, at(5, 5, R), {{Kind::Down, {5, 5}, R}})}},
        {"a button that went down elsewhere starts a stroke at the next move",
         2,
         {move(at(4, 4), {{Kind::Hover, {4, 4}, 0}}),
          move(at(5, 4, L), {{Kind::Down, {5, 4}, L}, {Kind::Drag, {5, 4}, L}})}},
        {"a button released elsewhere ends the stroke at the next move",
         2,
         {press(L, at(5, 5, L), {{Kind::Down, {5, 5}, L}}),
          move(at(8, 8), {{Kind::Up, {8, 8}, 0}, {Kind::Hover, {8, 8}, 0}})}},
        {"a held button coming back into the view continues the stroke",
         2,
         {press(L, at(5, 5, L), {{Kind::Down, {5, 5}, L}}),
          move(outside(at(-3, 5, L)), {{Kind::Drag, {-3, 5}, L}}),
          move(at(2, 5, L), {{Kind::Drag, {2, 5}, L}}),
          release(L, at(2, 5), {{Kind::Up, {2, 5}, 0}})}},
        {"a button going up outside and down again before it comes back starts anew",
         2,
         {press(L, at(5, 5, L), {{Kind::Down, {5, 5}, L}}),
          move(outside(at(-3, 5)), {{Kind::Up, {-3, 5}, 0}, {Kind::Hover, {-3, 5}, 0}}),
          move(at(2, 5, L), {{Kind::Down, {2, 5}, L}, {Kind::Drag, {2, 5}, L}})}},
        {"Shift locks a vertical drag to its column",
         2,
         {move(at(10, 10), {{Kind::Hover, {10, 10}, 0}}),
          press(L, shifted(at(10, 10, L)), {{Kind::Down, {10, 10}, L}}),
          move(shifted(at(10, 14, L)), {{Kind::Drag, {10, 14}, L}}),
          move(shifted(at(17, 20, L)), {{Kind::Drag, {10, 20}, L}}),
          release(L, at(17, 20), {{Kind::Up, {17, 20}, 0}})}},
        {"Shift locks a horizontal drag to its row",
         2,
         {move(at(10, 10), {{Kind::Hover, {10, 10}, 0}}),
          move(shifted(at(12, 13)), {{Kind::Hover, {12, 10}, 0}}),
          move(shifted(at(20, 30)), {{Kind::Hover, {20, 10}, 0}}),
          move(at(20, 30), {{Kind::Hover, {20, 30}, 0}})}},
        {"Ctrl travels with the events",
         2,
         {press(L, ctrl(at(1, 1, L)), {{Kind::Down, {1, 1}, L | kCtrlKey}}),
          move(ctrl(at(2, 1, L)), {{Kind::Drag, {2, 1}, L | kCtrlKey}}),
          release(L, ctrl(at(2, 1)), {{Kind::Up, {2, 1}, kCtrlKey}})}},
    };
    for (const Case& c : cases) {
        // Each case gets its own count and protocol, so no state carries from one case to the
        // next.
        ActivationCount activation{c.activationMoves};
        MouseProtocol protocol(activation);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            MouseEvents got;
            switch (s.action) {
            case Step::Press: got = protocol.press(s.button, s.in); break;
            case Step::Release: got = protocol.release(s.button, s.in); break;
            case Step::Move: got = protocol.move(s.in); break;
            }
            // Turned into a vector to compare with the expected events. The failure names the case
            // and the 1-based step.
            const std::vector<MouseEvent> events(got.begin(), got.end());
            EXPECT_EQ(events, s.expected) << c.name << ", step " << i + 1 << ": got " << describe(events)
                                          << ", expected " << describe(s.expected);
        }
    }
}

TEST(MouseProtocol, ActivationCountsPlainMovesWithFocusOnly) {
    ActivationCount activation;
    MouseProtocol protocol(activation);
    // A tool that does not guard sets the count to 2, so its first left press goes through.
    protocol.activated(false);
    EXPECT_EQ(activation.moves, 2) << "a tool that does not guard keeps the count";
    // Activation for a guarding tool resets the count to 0.
    protocol.activated(true);
    EXPECT_EQ(activation.moves, 0);
    MouseInput unfocused = at(1, 1);
    unfocused.focus = false;
    protocol.move(unfocused);
    protocol.move(at(2, 2, R));
    EXPECT_EQ(activation.moves, 0) << "moves without focus or with a button held do not count";
    protocol.release(R, at(2, 2));
    // Only plain moves with focus and no button held count, and the count stops at 2.
    protocol.move(at(3, 3));
    protocol.move(at(4, 4));
    protocol.move(at(5, 5));
    EXPECT_EQ(activation.moves, 2) << "the count stops at two";

    // The count is shared: a second view sees the same one.
    MouseProtocol other(activation);
    // The second view's activation resets the shared count, so the first view's left press is held
    // back again.
    other.activated(true);
    EXPECT_TRUE(protocol.press(L, at(5, 5, L)).empty());
}

TEST(MouseProtocol, EscapeSwallowsTheRestOfTheStroke) {
    ActivationCount activation;
    MouseProtocol protocol(activation);
    EXPECT_EQ(protocol.press(L, at(5, 5, L)).size(), 1);
    // After a cancel, the held button's drag, still tick and release all produce nothing, and
    // tracking ends.
    protocol.cancelStroke();
    EXPECT_TRUE(protocol.move(at(9, 9, L)).empty()) << "no drag after the cancel";
    EXPECT_FALSE(protocol.stillDue());
    EXPECT_TRUE(protocol.release(L, at(9, 9)).empty()) << "and no up";
    EXPECT_FALSE(protocol.tracking());
    const MouseEvents next = protocol.press(L, at(1, 1, L));
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].kind, Kind::Down) << "the next stroke is a normal one";
    // A cancel followed by a move with no button held, the button released elsewhere, also ends
    // tracking. The move after that gives a single event, as for a plain hover.
    protocol.cancelStroke();
    protocol.move(at(2, 2));  // released elsewhere
    EXPECT_FALSE(protocol.tracking());
    EXPECT_EQ(protocol.move(at(3, 3)).size(), 1);
}

// stillDue is true while a button is held and the cursor has not moved since the last check. Each
// call counts as that check.
TEST(MouseProtocol, StillIsDueWhenTheCursorRestsWithAButtonHeld) {
    ActivationCount activation;
    MouseProtocol protocol(activation);
    EXPECT_FALSE(protocol.stillDue()) << "no button held";
    protocol.press(L, at(5, 5, L));
    EXPECT_TRUE(protocol.stillDue()) << "no move since the press";
    protocol.move(at(6, 5, L));
    // The move since the press makes this call false, and the call itself resets it, so the next
    // call with no move between reads true.
    EXPECT_FALSE(protocol.stillDue()) << "the cursor moved since the last tick";
    EXPECT_TRUE(protocol.stillDue());
    protocol.release(L, at(6, 5));
    // Once the button is up, no still tick is due.
    EXPECT_FALSE(protocol.stillDue());
}

}  // namespace
}  // namespace pixmara
