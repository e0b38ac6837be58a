/*
 * Tests RecentFileList, a most-recent-first list of 16 paths. add() moves a repeated path to the
 * front instead of adding it twice, and a 17th path pushes out the oldest. openSlot() removes a
 * slot whose open callback fails. menuTexts() builds numbered menu labels, abbreviatedPath
 * shortens long paths, and load() and save() use File1 to File16 under "Recent File List".
 */
#include <gtest/gtest.h>

#include "app/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

TEST(RecentFileList, SameFileTwiceKeepsOneSlotAtTheFront) {
    RecentFileList list;
    list.add("/a/one.bmp");
    list.add("/a/two.bmp");
    list.add("/a/one.bmp");
    EXPECT_EQ(list.slot(0), "/a/one.bmp");
    EXPECT_EQ(list.slot(1), "/a/two.bmp");
    // An unused slot reads as an empty string.
    EXPECT_EQ(list.slot(2), "");
}

TEST(RecentFileList, SeventeenthFilePushesOutTheOldest) {
    RecentFileList list;
    for (int i = 1; i <= 17; ++i) list.add("/p/f" + std::to_string(i) + ".png");
    EXPECT_EQ(list.slot(0), "/p/f17.png");
    // Slot 15 is the last one, so f1 has been pushed out.
    EXPECT_EQ(list.slot(15), "/p/f2.png");
    // Comparison is exact: a different letter case is another file.
    list.add("/p/F17.png");
    // The differently cased path is added as a new entry at the front, moving f17 to slot 1.
    EXPECT_EQ(list.slot(1), "/p/f17.png");
}

TEST(RecentFileList, FailedOpenDropsTheSlotAndLaterOnesMoveUp) {
    RecentFileList list;
    for (const char* p : {"/c.bmp", "/b.bmp", "/a.bmp"}) list.add(p);
    // A failed open of slot 1 removes "/b.bmp" and returns false; "/c.bmp" moves up into slot 1.
    EXPECT_FALSE(list.openSlot(1, [](const std::string&) { return false; }));
    EXPECT_EQ(list.slot(0), "/a.bmp");
    EXPECT_EQ(list.slot(1), "/c.bmp");
    EXPECT_EQ(list.slot(2), "");
    EXPECT_FALSE(list.openSlot(0, [](const std::string&) { return false; }));
    EXPECT_EQ(list.slot(0), "/c.bmp");
    std::string opened;
    // A successful open passes the slot's path to the callback and returns true.
    EXPECT_TRUE(list.openSlot(0, [&](const std::string& p) { return opened = p, true; }));
    EXPECT_EQ(opened, "/c.bmp");
}

TEST(RecentFileList, MenuTextsNumberWrapAndDoubleAmpersands) {
    RecentFileList list;
    // Adding 12 down to 1 leaves "1&x.bmp" at the front.
    for (int i = 12; i >= 1; --i) list.add("/w/" + std::to_string(i) + "&x.bmp");
    const auto texts = list.menuTexts("/w");
    ASSERT_EQ(texts.size(), 12u);
    // The access key runs &1 to &9, then &0 for the tenth and &1 again for the eleventh; paths in
    // the given folder show only their name, and '&' is doubled so the menu shows it literally.
    EXPECT_EQ(texts[0], "&1 1&&x.bmp");
    EXPECT_EQ(texts[9], "&0 10&&x.bmp");
    EXPECT_EQ(texts[10], "&1 11&&x.bmp");
}

TEST(RecentFileList, LongPathsAreShortenedKeepingTheName) {
    // A short path outside the given folder is shown whole.
    EXPECT_EQ(abbreviatedPath("/home/me/pic.png", "/elsewhere"), "/home/me/pic.png");
    const std::string shortened = abbreviatedPath("/home/artist/projects/sprites/level1/hero.png", "/x");
    EXPECT_LE(shortened.size(), 30u);
    // Middle folders are replaced by "..." while the first folder, the last folder and the name
    // are kept, within 30 characters.
    EXPECT_EQ(shortened, "/home/.../level1/hero.png");
    const std::string longName = "/a/b/a-very-long-file-name-that-is-too-long.png";
    // When even the name is too long for that, only the name is left.
    EXPECT_EQ(abbreviatedPath(longName, "/x"), "a-very-long-file-name-that-is-too-long.png");
}

TEST(RecentFileList, LoadAndSaveUseFileOneToSixteen) {
    test::TempFolder dir;
    SettingsStore store(dir.file("myConfig.ini"));
    RecentFileList list;
    list.add("/one.bmp");
    list.save(store);
    EXPECT_EQ(store.getString("Recent File List", "File1", ""), "/one.bmp");
    // Only filled slots are written, so File2 stays absent.
    EXPECT_EQ(store.getString("Recent File List", "File2", "absent"), "absent");
    RecentFileList loaded;
    loaded.load(store);
    EXPECT_EQ(loaded.slot(0), "/one.bmp");
}
