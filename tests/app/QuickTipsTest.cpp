/*
 * Tests the quick-tip list and QuickTipState, which carries a tip number between openings through
 * the settings store. open() reads "Current Tip Number" and shows the next tip; numbers 0 to 28
 * advance by one, while an absent, negative or out-of-range number starts over at tip 0. next()
 * and previous() wrap at both ends. close() writes the shown number and the "Show At Start" box,
 * and nothing is written before it. quickTipAtStartup decides at program start, writing a
 * first-time flag on its first call.
 */
#include <gtest/gtest.h>

#include "app/QuickTips.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// Each TipStore has its own temporary settings file, so cases never share stored values.
struct TipStore {
    test::TempFolder folder;
    SettingsStore settings{folder.file("myConfig.ini")};
};

}  // namespace

TEST(QuickTips, ThirtyTipsBeforeTheTerminator) {
    const auto& list = quickTipList();
    // Thirty tips are counted before the "<END>" terminator, which is the last element of the
    // list.
    EXPECT_EQ(countQuickTips(list), 30);
    EXPECT_EQ(list.back(), "<END>");
    EXPECT_EQ(list[0], "Hover on any tool button for it's description");
    EXPECT_EQ(list[18],
              "You can rotate your whole image by 90 degrees by pressing Shift+N. See the 'Shortcut Keys' section of "
              "the Help for more useful shortcut keys.");
    EXPECT_EQ(list[29], "You can hold Ctrl and press 'A' to select the whole image into the brush.");
    // Counting stops at the terminator, wherever it is.
    EXPECT_EQ(countQuickTips({"a", "b", "<END>", "c"}), 2);
    // An empty list, which has no terminator at all, counts as 0.
    EXPECT_EQ(countQuickTips({}), 0);
}

// The tip an opening shows for each stored "Current Tip Number".
TEST(QuickTips, OpeningShowsTheTipAfterTheStoredOne) {
    struct Case {
        const char* stored;  // nullptr: absent
        int shown;
    };
    // "28" shows 29, the last tip; "29" and anything higher wrap to 0; "junk" shows tip 1, the
    // same as "0".
    const Case cases[] = {{nullptr, 0}, {"-1", 0}, {"0", 1}, {"5", 6}, {"28", 29},
                          {"29", 0},    {"30", 0}, {"500", 0}, {"-7", 0}, {"junk", 1}};
    for (const Case& c : cases) {
        TipStore store;
        // The value is written as a string so that non-numeric text can be stored.
        if (c.stored) store.settings.putString("Quick Tip", "Current Tip Number", c.stored);
        QuickTipState state;
        state.open(store.settings);
        EXPECT_EQ(state.tipNumber(), c.shown) << (c.stored ? c.stored : "absent");
        // text() is the list entry at the shown number.
        EXPECT_EQ(state.text(), quickTipList()[size_t(c.shown)]);
    }
}

TEST(QuickTips, ButtonsWrapAtBothEnds) {
    TipStore store;
    store.settings.putInt("Quick Tip", "Current Tip Number", 29);
    QuickTipState state;
    state.open(store.settings);
    // Opening after the last tip wraps round to the first.
    EXPECT_EQ(state.tipNumber(), 0);
    state.previous();
    // previous() from tip 0 wraps to tip 29.
    EXPECT_EQ(state.tipNumber(), 29);
    state.next();
    EXPECT_EQ(state.tipNumber(), 0);
    state.next();
    EXPECT_EQ(state.tipNumber(), 1);
    EXPECT_EQ(state.text(), quickTipList()[1]);
}

TEST(QuickTips, CloseWritesTheBoxAndTheTipShown) {
    TipStore store;
    QuickTipState state;
    state.open(store.settings);
    EXPECT_TRUE(state.showAtStart());  // default 1
    state.next();
    state.next();
    state.setShowAtStart(false);
    // Nothing is written before Close.
    EXPECT_EQ(store.settings.getInt("Quick Tip", "Show At Start", -5), -5);
    state.close(store.settings);
    EXPECT_EQ(store.settings.getInt("Quick Tip", "Show At Start", -5), 0);
    // Two next() calls from tip 0 leave tip 2, which close() stores; the next opening then shows
    // tip 3.
    EXPECT_EQ(store.settings.getInt("Quick Tip", "Current Tip Number", -5), 2);

    // The next opening goes on from there with the box clear.
    QuickTipState again;
    again.open(store.settings);
    EXPECT_EQ(again.tipNumber(), 3);
    EXPECT_FALSE(again.showAtStart());
}

TEST(QuickTips, StartUpRule) {
    TipStore store;
    // First run: no tip, and the flag is written.
    EXPECT_FALSE(quickTipAtStartup(store.settings));
    EXPECT_EQ(store.settings.getInt("Quick Tip", "First Time Flag", 0), 1);
    // Later runs: shown while "Show At Start" is 1 (its default).
    EXPECT_TRUE(quickTipAtStartup(store.settings));
    store.settings.putInt("Quick Tip", "Show At Start", 0);
    EXPECT_FALSE(quickTipAtStartup(store.settings));
    store.settings.putInt("Quick Tip", "Show At Start", 2);
    // Only the value 1 shows a tip at start; 2 counts as off.
    EXPECT_FALSE(quickTipAtStartup(store.settings));
    store.settings.putInt("Quick Tip", "Show At Start", 1);
    EXPECT_TRUE(quickTipAtStartup(store.settings));
}
