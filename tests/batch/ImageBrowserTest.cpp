/*
 * Tests for the image browser against real files in a temporary folder, with a scripted prompter
 * answering its dialogs and questions. Each Fixture writes named files into one folder, keeps its
 * settings file in another and stores the files' folder as Browse/Path, so open() starts there.
 * The tests then drive selection, clicks, scrolling, grid size, search and file operations. They
 * check the entries, selection and status text, and that settings are written back only by
 * openSelected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/BrowserDialogs.h"
#include "batch/BrowserTestFiles.h"
#include "batch/ImageBrowser.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::Answer;
using platform::ScriptedPrompter;
using pixmara::test::pathExists;
using pixmara::test::TempFolder;
using pixmara::test::touchFile;

namespace {

struct Fixture {
    TempFolder config;
    TempFolder folder;
    // Members are initialised in declaration order, so config exists before settings reads its
    // path, and prompter exists before browser takes it.
    SettingsStore settings{config.file("myConfig.ini")};
    ScriptedPrompter prompter;
    ImageBrowser browser{prompter};

    explicit Fixture(std::initializer_list<const char*> names) {
        // Each file holds its own name as text, so no two files have the same contents.
        for (const char* name : names) touchFile(folder.file(name), name);
        settings.putString("Browse", "Path", folder.path());
    }
    int indexOf(const std::string& name) const {
        for (int i = 0; i < browser.entryCount(); ++i)
            if (browser.entries()[size_t(i)].name == name) return i;
        // Returns -1 when no entry has that exact name.
        return -1;
    }
    std::string selectedName() const {
        return browser.selected() < 0 ? "" : browser.entries()[size_t(browser.selected())].name;
    }
};

}  // namespace

TEST(ImageBrowser, OpensOnTheStoredFolderWithItsGrid) {
    Fixture f({"a.bmp", "B.bmp"});
    f.settings.putInt("Browse", "Columns", 30);
    f.settings.putInt("Browse", "Rows", 0);
    f.browser.open(f.settings);
    EXPECT_EQ(f.browser.folder(), f.folder.path());
    ASSERT_EQ(f.browser.entryCount(), 2);
    // Entries are sorted with upper case first, so B.bmp comes before a.bmp.
    EXPECT_EQ(f.browser.entries()[0].name, "B.bmp");
    // The stored 30 columns are held to 25, and 0 rows are raised to 1.
    EXPECT_EQ(f.browser.columns(), 25);
    EXPECT_EQ(f.browser.rows(), 1);
    EXPECT_EQ(f.browser.selected(), -1);
    EXPECT_EQ(f.browser.statusText(), "");
}

TEST(ImageBrowser, AnEmptyOrMissingPathMeansTheCurrentFolder) {
    // Both an empty path and one that does not exist fall back to the process's current folder.
    for (const char* stored : {"", "/no/such/folder/at/all"}) {
        Fixture f{};
        f.settings.putString("Browse", "Path", stored);
        f.browser.open(f.settings);
        EXPECT_EQ(f.browser.folder(), std::filesystem::current_path().string()) << stored;
    }
}

TEST(ImageBrowser, TypedFoldersThatCannotBeShownChangeNothing) {
    Fixture f({"a.bmp"});
    ::mkdir(f.folder.file("Sub").c_str(), 0755);
    touchFile(f.folder.file("Sub/inner.png"));
    f.browser.open(f.settings);
    f.browser.select(0);
    const int fills = f.browser.fillNumber();
    // An empty name, a missing entry and a plain file are each refused without changing the
    // folder, the selection or the fill number.
    for (const char* bad : {"", "missing", "a.bmp"}) {
        EXPECT_FALSE(f.browser.setFolder(bad)) << bad;
        EXPECT_EQ(f.browser.folder(), f.folder.path());
        EXPECT_EQ(f.browser.selected(), 0);
        EXPECT_EQ(f.browser.fillNumber(), fills);
    }
    ASSERT_TRUE(f.browser.setFolder("Sub"));  // relative to the folder shown
    EXPECT_EQ(f.browser.folder(), f.folder.file("Sub"));
    ASSERT_EQ(f.browser.entryCount(), 1);
    EXPECT_EQ(f.browser.entries()[0].name, "inner.png");
    EXPECT_EQ(f.browser.selected(), -1);
    EXPECT_GT(f.browser.fillNumber(), fills);
    // ".." climbs back to the parent of Sub.
    ASSERT_TRUE(f.browser.setFolder(".."));
    EXPECT_EQ(f.browser.folder(), f.folder.path());
}

TEST(ImageBrowser, ClicksSelectAndShowTheSize) {
    Fixture f({"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "g.bmp"});
    f.browser.open(f.settings);  // 5 x 3 over 463 x 343 at 12, 48: cells 92 x 114
    f.browser.setPictureSize(6, 640, 480);
    // The click lands in column 1 of row 1, which is entry 1 * 5 + 1 = 6: the seventh file, g.bmp,
    // whose size was set just above.
    f.browser.clickAt(12 + 92 + 3, 48 + 114 + 3);
    EXPECT_EQ(f.selectedName(), "g.bmp");
    EXPECT_EQ(f.browser.statusText(), "g.bmp    Size: 640x480");
    // Column 3 of row 1 would be entry 8, past the seven files, so the selection is cleared.
    f.browser.clickAt(12 + 3 * 92 + 3, 48 + 114 + 3);  // an empty cell
    EXPECT_EQ(f.browser.selected(), -1);
    EXPECT_EQ(f.browser.statusText(), "");
}

TEST(ImageBrowser, ChangingColumnsSelectsTheFirstEntryShown) {
    Fixture f{};
    for (int i = 0; i < 60; ++i) touchFile(f.folder.file("p" + std::to_string(100 + i) + ".png"));
    f.browser.open(f.settings);
    // Scrolling 4 rows of 5 columns puts entry 20 first.
    f.browser.setScroll(4);
    EXPECT_EQ(f.browser.firstShown(), 20);
    f.browser.setColumns(30);
    EXPECT_EQ(f.browser.columns(), 25);
    // 60 entries in rows of 25 and 3 rows: the bar ends at 0, so the first row shows.
    EXPECT_EQ(f.browser.scroll(), 0);
    EXPECT_EQ(f.browser.selected(), 0);
    // With 2 columns, scrolling 10 rows puts entry 20 first; changing the rows then selects it and
    // shows 2 * 4 = 8 entries.
    f.browser.setColumns(2);
    f.browser.setScroll(10);
    f.browser.setRows(4);
    EXPECT_EQ(f.browser.selected(), 20);
    EXPECT_EQ(f.browser.shownEntries().size(), 8u);
    EXPECT_EQ(f.browser.shownEntries().front(), 20);
}

TEST(ImageBrowser, FindSelectsTheExactNameAndScrollsToItsRow) {
    Fixture f{};
    for (int i = 0; i < 40; ++i) touchFile(f.folder.file("n" + std::to_string(10 + i) + ".bmp"));
    f.browser.open(f.settings);
    f.prompter.onDialog<SearchDialog>([](SearchDialog& d) {
        EXPECT_EQ(d.names.size(), 40u);
        EXPECT_EQ(d.names.front(), "n10.bmp");
        d.text = "n32.bmp";
        return true;
    });
    f.browser.find();
    EXPECT_EQ(f.selectedName(), "n32.bmp");
    // n32.bmp is entry 22, which in rows of 5 falls in row 4, so the view scrolls to 4.
    EXPECT_EQ(f.browser.scroll(), 22 / 5);
    // Not an exact name: nothing changes.
    for (const char* typed : {"N32.bmp", "n32", ""}) {
        f.prompter.onDialog<SearchDialog>([typed](SearchDialog& d) {
            d.text = typed;
            return true;
        });
        f.browser.find();
        EXPECT_EQ(f.selectedName(), "n32.bmp") << typed;
    }
}

TEST(ImageBrowser, OperationsReReadTheTable) {
    Fixture f({"a.bmp", "b.bmp"});
    f.browser.open(f.settings);
    f.browser.select(0);
    f.prompter.onDialog<FileOperationDialog>([](FileOperationDialog& d) {
        d.name = "z.bmp";
        return true;
    });
    // Renaming re-reads the folder, so z.bmp sorts after a.bmp to index 1 and stays selected.
    f.browser.renameSelected();
    ASSERT_EQ(f.browser.entryCount(), 2);
    EXPECT_EQ(f.browser.entries()[1].name, "z.bmp");
    EXPECT_EQ(f.selectedName(), "z.bmp");

    f.prompter.onDialog<FileOperationDialog>([](FileOperationDialog& d) {
        d.name = "c.bmp";
        return true;
    });
    // Copying adds c.bmp; the selection stays on z.bmp, now at index 2.
    f.browser.copySelected();
    EXPECT_EQ(f.browser.entryCount(), 3);
    EXPECT_EQ(f.selectedName(), "z.bmp");

    // Yes answers the delete confirmation.
    f.prompter.answer(Answer::Yes);
    f.browser.deleteSelected();
    EXPECT_EQ(f.browser.entryCount(), 2);  // the backup is not a picture file
    EXPECT_EQ(f.browser.selected(), -1);
    f.prompter.answer(Answer::Yes);
    // Undo, confirmed with Yes, brings z.bmp back after a.bmp and c.bmp.
    f.browser.undo();
    EXPECT_EQ(f.indexOf("z.bmp"), 2);
    // Without a selection the file commands do nothing.
    f.browser.select(-1);
    // No dialog or question is recorded while nothing is selected.
    const size_t asked = f.prompter.records.size();
    f.browser.renameSelected();
    f.browser.copySelected();
    f.browser.deleteSelected();
    EXPECT_EQ(f.prompter.records.size(), asked);
}

TEST(ImageBrowser, OpenStoresTheSettingsAndKeepsTheNamesCase) {
    // The two names differ only in case; Photo.PNG sorts first and is opened with its case kept.
    Fixture f({"Photo.PNG", "photo.png"});
    f.settings.putInt("Browse", "File Type", 7);
    f.browser.open(f.settings);
    f.browser.setColumns(4);
    f.browser.setRows(2);
    f.browser.setShowNames(false);
    // The trailing slash is dropped, as the stored path checked below has none.
    ASSERT_TRUE(f.browser.setFolder(f.folder.path() + "/"));
    f.browser.select(0);
    const auto path = f.browser.openSelected(f.settings);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, f.folder.file("Photo.PNG"));
    // openSelected stores the folder, the grid size and the name display, and leaves the File Type
    // set before opening as it was.
    EXPECT_EQ(f.settings.getString("Browse", "Path", "?"), f.folder.path());
    EXPECT_EQ(f.settings.getInt("Browse", "Columns", 0), 4);
    EXPECT_EQ(f.settings.getInt("Browse", "Rows", 0), 2);
    EXPECT_EQ(f.settings.getInt("Browse", "Names", 1), 0);
    EXPECT_EQ(f.settings.getInt("Browse", "File Type", 0), 7);
}

TEST(ImageBrowser, NothingIsStoredWithoutOpen) {
    Fixture f({"a.bmp"});
    f.browser.open(f.settings);
    f.browser.setColumns(9);
    // Changing the grid alone writes nothing to the settings.
    EXPECT_EQ(f.settings.getInt("Browse", "Columns", 5), 5);
    f.browser.select(-1);
    EXPECT_FALSE(f.browser.openSelected(f.settings));  // no file chosen: nothing to open or store
    EXPECT_EQ(f.settings.getInt("Browse", "Columns", 5), 5);
}
