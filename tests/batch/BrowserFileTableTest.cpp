/*
 * Checks how the browser lists the picture files of a folder: which entries are kept, how they are
 * sorted, how a count limit chooses among them, and how paths are joined and extensions
 * recognised. readBrowserFolder runs on temporary folders filled with files made by touchFile, and
 * the tests compare the names it returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "batch/BrowserFileTable.h"
#include "batch/BrowserTestFiles.h"
#include "support/TestFiles.h"

using namespace pixmara;
using pixmara::test::TempFolder;
using pixmara::test::touchFile;

namespace {

// Reduces entries to names so a whole ordering can be compared in one check.
std::vector<std::string> namesOf(const std::vector<BrowserEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

}  // namespace

// Names sort by byte value, not by number and not ignoring case: '1' < '9' < 'B' < 'Z' < '_' <
// 'a', so 10.gif comes before 9.gif and _x.png falls between the upper-case and lower-case names.
TEST(BrowserFileTable, UpperCaseNamesSortBeforeLowerCase) {
    TempFolder folder;
    for (const char* name : {"a.bmp", "B.bmp", "_x.png", "Z.png", "b.bmp", "10.gif", "9.gif"})
        touchFile(folder.file(name));
    EXPECT_EQ(namesOf(readBrowserFolder(folder.path())),
              (std::vector<std::string>{"10.gif", "9.gif", "B.bmp", "Z.png", "_x.png", "a.bmp", "b.bmp"}));
}

// Extensions match in any case. Directories and FIFOs with a picture extension, the backup file, a
// bare "bmp", a name without an extension, and a name whose last extension is txt are all left
// out.
TEST(BrowserFileTable, ListsOnlyRegularFilesOfThePatternsInAnyCase) {
    TempFolder folder;
    for (const char* name : {"photo.JPG", "scan.TiFf", "icon.ico", "cursor.cur", "logo.wbmp", "doc.pmx", "old.pcx",
                             "art.tga", "p.jpeg", "t.tif", "notes.txt", "_backup_.bak", "bmp", "noext", "x.bmp.txt"})
        touchFile(folder.file(name));
    ::mkdir(folder.file("folder.png").c_str(), 0755);
    ::mkfifo(folder.file("pipe.gif").c_str(), 0644);
    EXPECT_EQ(namesOf(readBrowserFolder(folder.path())),
              (std::vector<std::string>{"art.tga", "cursor.cur", "doc.pmx", "icon.ico", "logo.wbmp", "old.pcx",
                                        "p.jpeg", "photo.JPG", "scan.TiFf", "t.tif"}));
}

TEST(BrowserFileTable, TheLimitKeepsTheEarlierPatternsFirst) {
    TempFolder folder;
    // Patterns run bmp, jpg, jpeg, ... pmx: with room for four entries the
    // BMPs and JPGs come first, whatever their names.
    for (const char* name : {"a.pmx", "b.png", "z.bmp", "y.jpg", "x.jpg", "c.jpeg"}) touchFile(folder.file(name));
    // Entries are gathered pattern by pattern up to the limit and then sorted by name: z.bmp,
    // y.jpg, x.jpg and c.jpeg are kept, and c.jpeg sorts first.
    EXPECT_EQ(namesOf(readBrowserFolder(folder.path(), 4)),
              (std::vector<std::string>{"c.jpeg", "x.jpg", "y.jpg", "z.bmp"}));
    EXPECT_EQ(readBrowserFolder(folder.path(), 0).size(), 0u);
}

TEST(BrowserFileTable, HoldsAtMostFiveThousandFiles) {
    TempFolder folder;
    for (int i = 0; i < 5003; ++i) touchFile(folder.file("f" + std::to_string(i) + ".png"));
    touchFile(folder.file("first.bmp"));
    const auto entries = readBrowserFolder(folder.path());
    // first.bmp sorts last because after the shared 'f', 'i' comes after every digit in f0.png
    // through f5002.png.
    ASSERT_EQ(entries.size(), kBrowserMaxFiles);
    // The BMP pattern comes first, so it is always among those kept.
    EXPECT_EQ(entries.back().name, "first.bmp");
}

TEST(BrowserFileTable, MissingFolderGivesAnEmptyTable) {
    TempFolder folder;
    // A folder that cannot be read gives an empty table rather than an error.
    EXPECT_TRUE(readBrowserFolder(folder.file("gone")).empty());
}

TEST(BrowserFileTable, PathsJoinWithASlashAndKeepTheirCase) {
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/home/Ann/Pictures", "Photo.PNG", "/home/Ann/Pictures/Photo.PNG"},
        {"/", "Root.bmp", "/Root.bmp"},
        {"/tmp/", "a.bmp", "/tmp/a.bmp"},
        {"", "a.bmp", "a.bmp"},
    };
    // Exactly one slash joins the two parts: none is added after a trailing slash, and an empty
    // folder leaves the name alone.
    for (const auto& c : cases) EXPECT_EQ(joinBrowserPath(c.folder, c.name), c.joined) << c.folder;
}

TEST(BrowserFileTable, RecognisesTheBrowsedExtensions) {
    // Only the last extension counts, in any case, so a.b.gif passes and a.gif.bak does not; the
    // movie containers mp4, webm and mkv count, but avi does not.
    for (const char* yes : {"a.bmp", "a.JPEG", "a.Tif", "a.wbmp", "a.pmx", "a.b.gif", "clip.MP4", "a.webm", "a.mkv"})
        EXPECT_TRUE(isBrowserFile(yes)) << yes;
    for (const char* no : {"a.avi", "a.tm2", "a.txt", "gif", "a.gif.bak", "_backup_.bak"}) EXPECT_FALSE(isBrowserFile(no)) << no;
}
