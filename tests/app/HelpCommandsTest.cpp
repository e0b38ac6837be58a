/*
 * Tests the help commands through a scripted prompter and temporary folders. OnlineHelp::run asks
 * its question only on its first run and then opens the address through the callback it is given.
 * onlineHelpAddress prefers a stored address over a file URL built from the local manual, and
 * fileUrl percent-encodes what a URL cannot carry. findManualIndex looks for an installed manual
 * before one beside the program.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/HelpCommands.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

TEST(HelpCommands, OnlineHelpAsksOncePerRunWhateverTheAnswer) {
    // Both answers are tried because the question must be asked once whether it was declined or
    // accepted; each pass builds its own prompter and OnlineHelp, so the records start empty.
    for (platform::Answer first : {platform::Answer::No, platform::Answer::Yes}) {
        platform::ScriptedPrompter prompter;
        prompter.answer(first);
        std::vector<std::string> opened;
        OnlineHelp help;
        // The callback records each address it is handed, so `opened` counts how often the page
        // was actually opened.
        help.run(prompter, "https://example.test/manual/", [&](const std::string& a) { opened.push_back(a); });
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].kind, "ask");
        EXPECT_EQ(prompter.records[0].caption, "Online Help");
        EXPECT_EQ(prompter.records[0].text,
                  "The online help is exactly the same as the offline help.\nOnline help is available to people "
                  "having trouble with offline helpfiles.\nDo you want to continue?");
        // Declining opens nothing and accepting opens the page once.
        EXPECT_EQ(opened.size(), first == platform::Answer::Yes ? 1u : 0u);
        // The second use opens the page without asking.
        help.run(prompter, "https://example.test/manual/", [&](const std::string& a) { opened.push_back(a); });
        // The record count stays at 1, so the second run asked nothing.
        EXPECT_EQ(prompter.records.size(), 1u);
        // Even after a No, the second run opens the page, so `opened` is never empty here.
        EXPECT_EQ(opened.back(), "https://example.test/manual/");
        EXPECT_TRUE(help.asked());
    }
}

TEST(HelpCommands, AddressComesFromTheSettingsOrTheLocalManual) {
    test::TempFolder folder;
    SettingsStore settings(folder.file("myConfig.ini"));
    EXPECT_EQ(onlineHelpAddress(settings, "/opt/pix mara/share/pixmara/manual/index.html"),
              "file:///opt/pix%20mara/share/pixmara/manual/index.html");
    // With no stored address and no manual path, the address is empty.
    EXPECT_EQ(onlineHelpAddress(settings, ""), "");
    // A stored "Online Help"/"Address" value wins over any manual path.
    settings.putString("Online Help", "Address", "https://pixmara.org/manual/");
    EXPECT_EQ(onlineHelpAddress(settings, "/x/index.html"), "https://pixmara.org/manual/");
}

TEST(HelpCommands, FileUrlEncodesWhatAnAddressCannotCarry) {
    EXPECT_EQ(fileUrl("/a/B_c-d.html"), "file:///a/B_c-d.html");
    // '#' and '%' become %23 and %25 because a URL would read them as a fragment and an escape;
    // per the line above, letters, digits, '_', '-', '.' and '/' pass unchanged.
    EXPECT_EQ(fileUrl("/a#b/100%.html"), "file:///a%23b/100%25.html");
    // Each byte of a multi-byte UTF-8 character is encoded on its own, in uppercase hex.
    EXPECT_EQ(fileUrl("/\xc3\xa9"), "file:///%C3%A9");
}

TEST(HelpCommands, ManualIsFoundInstalledOrBesideTheProgram) {
    test::TempFolder folder;
    const std::string bin = folder.file("bin");
    std::filesystem::create_directories(bin);
    // With no manual anywhere, the result is an empty string.
    EXPECT_EQ(findManualIndex(bin), "");

    // Beside the program (the build tree).
    std::filesystem::create_directories(bin + "/manual");
    std::ofstream(bin + "/manual/index.html") << "<html></html>";
    // The expectation is in weakly_canonical form, so findManualIndex must return that normalised
    // path.
    EXPECT_EQ(findManualIndex(bin), std::filesystem::weakly_canonical(bin + "/manual/index.html").string());

    // An installed tree wins: bin/ beside share/pixmara/manual.
    std::filesystem::create_directories(folder.file("share/pixmara/manual"));
    std::ofstream(folder.file("share/pixmara/manual/index.html")) << "<html></html>";
    // When both exist, share/pixmara/manual beside bin's parent folder is chosen over bin/manual.
    EXPECT_EQ(findManualIndex(bin),
              std::filesystem::weakly_canonical(folder.file("share/pixmara/manual/index.html")).string());

    // A folder named like the page is not a page.
    test::TempFolder other;
    // create_directories makes index.html a directory, so a bare existence check would wrongly
    // accept it.
    std::filesystem::create_directories(other.file("manual/index.html"));
    EXPECT_EQ(findManualIndex(other.path()), "");
}
