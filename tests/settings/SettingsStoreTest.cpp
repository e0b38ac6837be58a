/*
 * These tests cover a settings store for INI-style text kept as a list of lines. Reads fall back
 * to the caller's default. Writes edit the line list in memory until save writes it back, and
 * saveAtExit reports a failed save through a prompter. Header and key lookups ignore letter case
 * and surrounding spaces, and only the first matching header block is searched.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {
// Always writes myConfig.ini, so each test uses one file per folder. Binary mode keeps CRLF and LF
// endings exactly as given.
std::string writeFile(const test::TempFolder& dir, const std::string& text) {
    const std::string path = dir.file("myConfig.ini");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(SettingsStore, LookupsIgnoreLetterCaseAndSurroundingSpace) {
    test::TempFolder dir;
    // The stored headers "resize" and "Anim Brush" match the differently cased and padded names
    // asked for.
    SettingsStore store(writeFile(dir, "[resize]\r\nResize image=0\r\n[Anim Brush]\r\nRequested Size=12\r\n"));
    EXPECT_EQ(store.getInt("Resize", "Resize Image", 1), 0);
    EXPECT_EQ(store.getInt("  Anim Brush ", " Requested size", 0), 12);
    EXPECT_EQ(store.getString("Missing", "X", "dflt"), "dflt");
}

TEST(SettingsStore, EntryBeforeAnyHeaderIsNeverFound) {
    test::TempFolder dir;
    // Width sits before any header, so it belongs to no section.
    SettingsStore store(writeFile(dir, "Width=5\n[New Document]\nHeight=7\n"));
    EXPECT_EQ(store.getString("New Document", "Width", "none"), "none");
    EXPECT_EQ(store.getString("New Document", "Height", ""), "7");  // LF-only lines read too
}

TEST(SettingsStore, EntryLookupStopsAtTheNextHeader) {
    test::TempFolder dir;
    SettingsStore store(writeFile(dir, "[A]\nx=1\n[B]\ny=2\n"));
    EXPECT_EQ(store.getInt("A", "y", -1), -1);
    EXPECT_EQ(store.getInt("B", "y", -1), 2);
}

TEST(SettingsStore, NewEntryUnderOtherCaseHeaderGoesToANewHeaderButReadsUseTheFirst) {
    test::TempFolder dir;
    SettingsStore store(writeFile(dir, "[preferences]\r\nSpray Size=10\r\n"));
    store.putInt("Preferences", "Spray Density", 999);
    const auto& lines = store.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "[Preferences]");
    EXPECT_EQ(lines[3], "Spray Density=999");
    // Reads look only in the first block, so the new entry is not seen.
    EXPECT_EQ(store.getInt("Preferences", "Spray Density", 750), 750);
    EXPECT_EQ(store.getInt("Preferences", "Spray Size", 0), 10);
}

TEST(SettingsStore, PutInsertsAfterExactHeaderReplacesAndDeletes) {
    test::TempFolder dir;
    SettingsStore store(writeFile(dir, "[Quick Tip]\r\nShow At Start=1\r\n[Other]\r\n"));
    store.putInt("Quick Tip", "First Time Flag", 1);
    EXPECT_EQ(store.lines()[1], "First Time Flag=1");
    store.putString("quick tip", " show at start ", "0");
    EXPECT_EQ(store.lines()[2], "show at start=0");  // the caller's spelling replaces the line
    store.putString("Quick Tip", "Show At Start", "");
    EXPECT_EQ(store.getInt("Quick Tip", "Show At Start", 5), 5);
    store.putString("Quick Tip", "Never There", "");
    EXPECT_EQ(store.lines().size(), 3u);
}

TEST(SettingsStore, ValuesKeepEverythingAfterTheFirstEqualsSign) {
    test::TempFolder dir;
    // The key ends at the first '='. The value is not trimmed and keeps later '=' signs.
    SettingsStore store(writeFile(dir, "[S]\nPath= /a=b \n"));
    EXPECT_EQ(store.getString("S", "Path", ""), " /a=b ");
}

TEST(SettingsStore, NumbersUseTheStandardConversion) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading space and a sign are accepted, and trailing junk is ignored. Text with no digits
    // gives 0, and values out of range saturate to INT_MAX or INT_MIN.
    for (const Case c : {Case{"42", 42}, Case{"  -7x", -7}, Case{"+3", 3}, Case{"abc", 0}, Case{"", 0},
                         Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}}) {
        EXPECT_EQ(textToInt(c.text), c.value) << c.text;
    }
    test::TempFolder dir;
    SettingsStore store(writeFile(dir, "[S]\nN=abc\n"));
    EXPECT_EQ(store.getInt("S", "N", 5), 0);  // not a number reads as 0, not the default
}

TEST(SettingsStore, MissingFileGivesDefaultsAndIsRetriedUntilRead) {
    test::TempFolder dir;
    // A missing file is not marked as read, so the next lookup tries again.
    SettingsStore store(dir.file("myConfig.ini"));
    EXPECT_EQ(store.getInt("Run Record", "First Start", 0), 0);
    std::ofstream(dir.file("myConfig.ini")) << "[Run Record]\nFirst Start=1\n";
    EXPECT_EQ(store.getInt("Run Record", "First Start", 0), 1);
    // Once read, the file is never read again.
    std::ofstream(dir.file("myConfig.ini")) << "[Run Record]\nFirst Start=2\n";
    EXPECT_EQ(store.getInt("Run Record", "First Start", 0), 1);
}

TEST(SettingsStore, SaveWritesCrLfLinesAndReplacesTheFile) {
    test::TempFolder dir;
    const std::string path = writeFile(dir, "[A]\nx=1\n");
    SettingsStore store(path);
    store.putInt("Run Record", "First Start", 1);
    ASSERT_TRUE(store.save());
    // Every line is written with CRLF, even those read with LF alone, and a new section is
    // appended after the existing ones.
    EXPECT_EQ(readText(path), "[A]\r\nx=1\r\n[Run Record]\r\nFirst Start=1\r\n");
}

// A fresh account has no ~/.config: the whole folder path is made.
TEST(SettingsStore, SaveCreatesTheMissingFolders) {
    test::TempFolder dir;
    const std::string path = dir.file(".config/pixmara/myConfig.ini");
    SettingsStore store(path);
    store.putInt("Run Record", "First Start", 1);
    ASSERT_TRUE(store.save());
    SettingsStore again(path);
    EXPECT_EQ(again.getInt("Run Record", "First Start", 0), 1);
}

// When the file cannot be written at all, the exit says so, once a run.
TEST(SettingsStore, UnwritableFileIsReportedOnceAtExit) {
    test::TempFolder dir;
    // The plain file myConfig.ini blocks the folder that the store's path needs, so the folders
    // cannot be made.
    writeFile(dir, "x");  // a file where the folder would have to be
    SettingsStore store(dir.file("myConfig.ini/pixmara/myConfig.ini"));
    store.putInt("A", "b", 1);
    platform::ScriptedPrompter prompter;
    EXPECT_FALSE(store.saveAtExit(prompter));
    // A second failing save still returns false but shows no second message.
    EXPECT_FALSE(store.saveAtExit(prompter));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Settings Not Saved");
    EXPECT_NE(prompter.messages()[0].text.find(store.filePath()), std::string::npos);

    // A store with nothing changed still saves successfully and adds no message.
    SettingsStore good(dir.file("ok/myConfig.ini"));
    EXPECT_TRUE(good.saveAtExit(prompter));
    EXPECT_EQ(prompter.messages().size(), 1u);
}

// myConfig.ini goes through the same safe save as pictures: a link to a
// settings file kept elsewhere stays a link, and a file the user may not
// write is left alone.
TEST(SettingsStore, SaveWritesThroughLinksAndLeavesReadOnlyFiles) {
    test::TempFolder dir;
    const std::string real = writeFile(dir, "[A]\r\nx=1\r\n");
    const std::string link = dir.file("linked.ini");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    SettingsStore store(link);
    store.putInt("A", "x", 2);
    // The save writes into the link's target while the link itself stays a symlink.
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readText(real), "[A]\r\nx=2\r\n");

    // For this scope, the write-access check answers false for every path, so the save fails and
    // the file keeps its earlier contents.
    platform::ScopedWriteAccessCheck readOnly([](const std::string&) { return false; });
    store.putInt("A", "x", 3);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(readText(real), "[A]\r\nx=2\r\n");
}

TEST(SettingsStore, BinaryGarbageIsReadWithoutHarm) {
    test::TempFolder dir;
    std::string junk;
    // 131 is odd, so i * 131 mod 256 runs through all 256 byte values. The trailing newline puts
    // the header on a line of its own.
    for (int i = 0; i < 4096; ++i) junk += char((i * 131) & 0xff);
    SettingsStore store(writeFile(dir, junk + "\n[S]\nK=3\n"));
    EXPECT_EQ(store.getInt("S", "K", 0), 3);
    store.putInt("S", "K", 4);
    EXPECT_TRUE(store.save());
}
