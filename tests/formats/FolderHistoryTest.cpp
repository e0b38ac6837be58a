/*
 * Checks how FolderHistory reads its folder list from numbered entries in one SettingsStore
 * section, how it reorders the list when a file is confirmed, and how it writes the list back.
 * FakeDisk decides which folders exist, so no test but one touches the disk. The helpers write and
 * read the numbered entries directly, so each test can seed the store before FolderHistory::read
 * and inspect it after write. The entry "Folder" holds the last chosen folder beside the numbered
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "settings/SettingsStore.h"
#include "formats/FolderHistory.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// Every helper reads and writes this section, so it has to be the one FolderHistory itself uses.
const char* kSection = "FolderHistory";

// Folders that "exist" for a test, without touching the disk.
struct FakeDisk {
    std::set<std::string> folders;
    FolderHistory::FolderExists exists() const {
        // The lambda captures this, so the FakeDisk must outlive the history that holds it; each
        // test declares its disk before the history.
        return [this](const std::string& f) { return folders.count(f) > 0; };
    }
};

std::string entry(SettingsStore& store, const std::string& name) { return store.getString(kSection, name, "<none>"); }

void storeList(SettingsStore& store, const std::vector<std::string>& folders) {
    // Positions run from 0 to n-1 with no gap, so read sees the whole list.
    for (size_t i = 0; i < folders.size(); ++i) store.putString(kSection, folderEntryName(int(i)), folders[i]);
}

std::vector<std::string> storedList(SettingsStore& store) {
    std::vector<std::string> out;
    // Stops at the first absent entry, as read does. Reading one position past
    // kLastCleanedPosition also shows a stale entry that write should have deleted.
    for (int i = 0; i <= FolderHistory::kLastCleanedPosition + 1; ++i) {
        const std::string v = entry(store, folderEntryName(i));
        if (v == "<none>") break;
        out.push_back(v);
    }
    return out;
}

}  // namespace

TEST(FolderHistory, FirstUseStoresTheFolderAtPositionZeroAndAsTheLastChosen) {
    SettingsStore store;
    FakeDisk disk;
    FolderHistory history = FolderHistory::read(store, disk.exists());
    EXPECT_TRUE(history.folders().empty());
    EXPECT_EQ(history.boxText(), "");
    EXPECT_EQ(history.lastChosenIndex(), -1);

    history.confirmFile("/home/ann/pictures/cat.png");
    history.write(store);
    EXPECT_EQ(storedList(store), std::vector<std::string>{"/home/ann/pictures"});
    EXPECT_EQ(entry(store, "Folder"), "/home/ann/pictures");
}

TEST(FolderHistory, ConfirmingAListedFolderMovesItToTheTopOnce) {
    SettingsStore store;
    FakeDisk disk{{"/a", "/b", "/c", "/d"}};
    storeList(store, {"/a", "/b", "/c", "/d"});
    store.putString(kSection, "Folder", "/a");

    FolderHistory history = FolderHistory::read(store, disk.exists());
    EXPECT_EQ(history.boxText(), "/a");
    EXPECT_EQ(history.lastChosenIndex(), 0);
    history.confirmFile("/c/picture.bmp");
    EXPECT_EQ(history.boxText(), "/c");
    history.write(store);
    // Only /c moves; the other folders keep their relative order behind it.
    EXPECT_EQ(storedList(store), (std::vector<std::string>{"/c", "/a", "/b", "/d"}));
    EXPECT_EQ(entry(store, "Folder"), "/c");

    // Letter case matters: "/C" is another folder.
    history.confirmFile("/C/x.bmp");
    EXPECT_EQ(history.folders(), (std::vector<std::string>{"/C", "/c", "/a", "/b", "/d"}));
    // A file in the root folder keeps "/" as its folder.
    history.confirmFile("/top.png");
    EXPECT_EQ(history.folders().front(), "/");
}

TEST(FolderHistory, AHundredAndFirstFolderDropsTheOldest) {
    SettingsStore store;
    FakeDisk disk;
    std::vector<std::string> folders;
    for (int i = 0; i < 100; ++i) folders.push_back("/f" + std::to_string(i));
    disk.folders.insert(folders.begin(), folders.end());
    storeList(store, folders);

    FolderHistory history = FolderHistory::read(store, disk.exists());
    ASSERT_EQ(history.folders().size(), 100u);
    history.confirmFile("/new/x.png");
    history.write(store);
    const auto stored = storedList(store);
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored.front(), "/new");
    EXPECT_EQ(stored[1], "/f0");
    // 100 stored folders plus /new make 101, so the oldest, /f99, falls off the end and /f98
    // becomes last.
    EXPECT_EQ(stored.back(), "/f98");
}

TEST(FolderHistory, ReadingStopsAtTheFirstGapOrEmptyEntryOrAfterAHundred) {
    FakeDisk disk{{"/a", "/b", "/c"}};
    {
        SettingsStore store;
        storeList(store, {"/a"});
        store.putString(kSection, "Folder2", "/c");  // after the gap at 1
        EXPECT_EQ(FolderHistory::read(store, disk.exists()).folders(), std::vector<std::string>{"/a"});
    }
    {
        // Missing folders count towards the limit of 100 entries read.
        SettingsStore store;
        // /a sits at position 0 and /gone fills positions 1 to 99, so read has used its 100
        // entries before it reaches /b.
        std::vector<std::string> folders(99, "/gone");
        folders.insert(folders.begin(), "/a");
        folders.push_back("/b");  // position 100: never read
        storeList(store, folders);
        EXPECT_EQ(FolderHistory::read(store, disk.exists()).folders(), std::vector<std::string>{"/a"});
    }
}

TEST(FolderHistory, DeletedFolderIsNotListedAndLeavesTheStoreOnTheNextConfirmation) {
    test::TempFolder temp;
    const std::string kept = temp.file("kept"), gone = temp.file("gone"), third = temp.file("third");
    for (const auto& f : {kept, gone, third}) std::filesystem::create_directory(f);
    SettingsStore store;
    storeList(store, {kept, gone, third});
    std::filesystem::remove(gone);

    // Without an exists function, read checks the real filesystem.
    FolderHistory history = FolderHistory::read(store);  // checks the real disk
    EXPECT_EQ(history.folders(), (std::vector<std::string>{kept, third}));
    // Not written back until a file is confirmed.
    EXPECT_EQ(storedList(store).size(), 3u);

    history.confirmFile(third + "/a.png");
    history.write(store);
    // Two entries now; the old "Folder2" is deleted.
    EXPECT_EQ(storedList(store), (std::vector<std::string>{third, kept}));
    EXPECT_EQ(entry(store, "Folder2"), "<none>");
}

TEST(FolderHistory, StaleEntriesAreDeletedUpToTheFirstAbsentOne) {
    SettingsStore store;
    FakeDisk disk{{"/a"}};
    storeList(store, {"/a", "/x1", "/x2", "/x3"});
    // /x1 to /x3 do not exist, and position 4 is empty. Write deletes Folder1 to Folder4, stops at
    // the first absent entry and leaves Folder5 alone.
    store.putString(kSection, "Folder5", "/beyond");  // after the gap at 4
    FolderHistory history = FolderHistory::read(store, disk.exists());
    history.confirmFile("/a/p.png");
    history.write(store);
    EXPECT_EQ(entry(store, "Folder0"), "/a");
    for (const char* stale : {"Folder1", "Folder2", "Folder3", "Folder4"}) EXPECT_EQ(entry(store, stale), "<none>");
    EXPECT_EQ(entry(store, "Folder5"), "/beyond");
}

TEST(FolderHistory, APathWithoutAFolderChangesNothing) {
    SettingsStore store;
    FakeDisk disk{{"/a"}};
    storeList(store, {"/a"});
    FolderHistory history = FolderHistory::read(store, disk.exists());
    // A name with no folder part adds nothing, and it leaves the list and the box text unchanged.
    history.confirmFile("plain.png");
    EXPECT_EQ(history.folders(), std::vector<std::string>{"/a"});
    EXPECT_EQ(history.boxText(), "/a");
}
