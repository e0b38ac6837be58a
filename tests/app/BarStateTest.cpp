/*
 * Tests the toolbar layout kept in the settings file: loadBarLayout and saveBarLayout read and
 * write "Tools-" sections through a SettingsStore on a fresh temp file. A load with no
 * "Tools-Version" key v7 replaces what is stored with a built-in layout of nine bars and returns
 * that layout. Later saves rewrite the summary count and the per-bar sections, and a shorter
 * layout clears the sections it no longer uses.
 */
#include <gtest/gtest.h>

#include "app/BarState.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {
// Each test gets its own folder, so every load starts from an empty settings file.
struct BarStateFixture : ::testing::Test {
    test::TempFolder dir;
    SettingsStore settings{dir.file("myConfig.ini")};
};
}  // namespace

TEST_F(BarStateFixture, FirstStartWritesTheBuiltInLayout) {
    const BarLayout layout = loadBarLayout(settings);
    // A first load stores version 1, the nine bars and the screen width of the built-in layout.
    EXPECT_EQ(settings.getInt("Tools-Version", "v7", 0), 1);
    EXPECT_EQ(settings.getInt("Tools-Summary", "Bars", 0), 9);
    EXPECT_EQ(settings.getInt("Tools-Summary", "ScreenCX", 0), 1152);
    // The float positions are stored as decimal text and compared as exact strings.
    EXPECT_EQ(settings.getString("Tools-Bar1", "MRUFloatXPos", ""), "-2147483648");
    EXPECT_EQ(settings.getString("Tools-Bar1", "MRUFloatYPos", ""), "-842150451");
    EXPECT_EQ(settings.getInt("Tools-Bar2", "Bar#2", -1), 133);
    EXPECT_EQ(settings.getInt("Tools-Bar8", "Visible", 1), 0);
    ASSERT_EQ(layout.bars.size(), 9u);
    EXPECT_EQ(layout.dockOf(130), kDockBarLeft);
    int row = -1, order = -1;
    // dockOf can also fill in a row and an order within it; bar 129 sits third on row 0.
    EXPECT_EQ(layout.dockOf(129, &row, &order), kDockBarTop);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(order, 2);  // Standard, Image, Animation
    EXPECT_FALSE(layout.find(136)->visible);
    EXPECT_TRUE(layout.find(kStatusBarId)->visible);
}

TEST_F(BarStateFixture, MissingVersionResetsEvenWhenOtherSectionsExist) {
    settings.putInt("Tools-Summary", "Bars", 1);
    settings.putInt("Tools-Bar0", "BarID", 133);
    settings.putInt("Tools-Bar0", "Visible", 0);
    // Without the version key the stored single hidden bar is discarded and bar 133 is visible
    // again.
    const BarLayout layout = loadBarLayout(settings);
    EXPECT_EQ(layout.bars.size(), 9u);
    EXPECT_TRUE(layout.find(133)->visible);
}

TEST_F(BarStateFixture, HiddenBarIsWrittenAndReadBack) {
    BarLayout layout = loadBarLayout(settings);
    for (auto& bar : layout.bars)
        if (bar.barId == 133) bar.visible = false;
    // The loaded built-in layout is saved with bar 133 hidden; its section is found by BarID,
    // since the section number is not fixed.
    saveBarLayout(settings, layout);
    bool found = false;
    for (int n = 0; n < 9; ++n) {
        const std::string section = "Tools-Bar" + std::to_string(n);
        if (settings.getInt(section, "BarID", 0) == 133) {
            EXPECT_EQ(settings.getString(section, "Visible", ""), "0");
            found = true;
        }
    }
    EXPECT_TRUE(found);
    const BarLayout again = loadBarLayout(settings);
    EXPECT_FALSE(again.find(133)->visible);
    EXPECT_FALSE(again.find(136)->visible);
}

TEST_F(BarStateFixture, PlainDockedBarsAreWrittenButNotCounted) {
    BarLayout layout;
    BarRecord plain;
    plain.barId = 128;
    BarRecord floating;
    floating.barId = 129;
    floating.floating = true;
    floating.xPos = 10, floating.yPos = 20;
    layout.bars = {plain, floating};
    settings.putInt("Tools-Version", "v7", 1);
    saveBarLayout(settings, layout);
    // The summary counts only the floating bar, yet Tools-Bar0 is still written for the plain
    // docked one, and loading returns both.
    EXPECT_EQ(settings.getInt("Tools-Summary", "Bars", -1), 1);
    EXPECT_EQ(settings.getInt("Tools-Bar0", "BarID", 0), 128);
    EXPECT_EQ(settings.getInt("Tools-Bar1", "Floating", 0), 1);
    const BarLayout back = loadBarLayout(settings);
    ASSERT_EQ(back.bars.size(), 2u);
    EXPECT_TRUE(back.find(129)->floating);
    EXPECT_EQ(back.find(129)->xPos, 10);
}

TEST_F(BarStateFixture, ShorterLayoutLeavesNoStaleRecords) {
    loadBarLayout(settings);  // nine records
    BarLayout small;
    BarRecord one;
    one.barId = 128;
    one.visible = false;
    small.bars = {one};
    saveBarLayout(settings, small);
    // Sections past the new length are emptied, so the next load finds one bar instead of nine.
    EXPECT_EQ(settings.getInt("Tools-Bar1", "BarID", 0), 0);
    EXPECT_EQ(loadBarLayout(settings).bars.size(), 1u);
}
