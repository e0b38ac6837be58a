// pixmara-convert --script run as a program: a script from a file and from
// standard input, its messages and errors on standard error, its exit
// status, and the option in --help.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileIO.h"
#include "support/ConvertProgram.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

using test::ProgramRun;

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(ScriptConvert, RunsAScriptFromAFileAndFromStandardInput) {
    test::TempFolder temp;
    writeText(temp.file("sprite.txt"),
              "# a sprite\nnew image 16 16 16\ntool \"filled square\"\ncolour foreground 4\n"
              "drag 2,2 9,9\nsave sprite.bmp\n");
    ProgramRun run = test::runConverter(temp, "--script sprite.txt", true);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(platform::fileExists(temp.file("sprite.bmp")));

    writeText(temp.file("piped.txt"), "new image 8 8 2\nsave piped.png\n");
    run = test::runConverter(temp, "--script - < piped.txt", true);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(platform::fileExists(temp.file("piped.png")));
}

TEST(ScriptConvert, ExitStatusAndErrorsOnStandardError) {
    test::TempFolder temp;
    const struct {
        std::string script;
        std::string arguments;
        int status;
        std::string expected;
    } cases[] = {
        {"new image 8 8 256\ncommand \"Blur\"\n", "--script s.txt", 1,
         "Not True Colour Image: "},  // the message box, as "caption: text"
        {"new image 8 8 256\ncommand \"Blur\"\n", "--script s.txt", 1, "s.txt: line 2: refused: Not True Colour Image"},
        {"new image 8 8 256\n\nopen nowhere.png\n", "--script s.txt", 1, "s.txt: line 3: cannot open 'nowhere.png': no such file"},
        {"new image 8 8 256\ndrag 1,1 1,99999\n", "--script s.txt", 2, "s.txt: line 2: bad coordinates '1,99999'"},
        {"", "--script missing.txt", 2, "cannot read the script 'missing.txt'"},
        {"", "--script s.txt --to png", 2, "usage: pixmara-convert --script FILE"},
        {"", "--script", 2, "usage: pixmara-convert --script FILE"},
        // A dialog that would open again for ever ("No Text", then the Text
        // Options again) is cancelled the second time: the line fails.
        {"new image 32 32 true\ntool text\n", "--script s.txt", 1,
         "Text Options: opened again: Cancel\ns.txt: line 2: refused: No Text: Please input some text."},
        // A command whose menu text holds an & is found by that text.
        {"new image 8 8 256\ncommand \"Group R, G & B\"\nsave grouped.bmp\n", "--script s.txt", 0, ""},
        // A damaged picture: the reason the reader gave.
        {"open broken.png\n", "--script s.txt", 1,
         "s.txt: line 1: cannot read 'broken.png': bad header field (PNG: no PNG signature)"},
    };
    writeText(temp.file("broken.png"), "not a picture");
    for (const auto& c : cases) {
        writeText(temp.file("s.txt"), c.script);
        const ProgramRun run = test::runConverter(temp, c.arguments, true);
        EXPECT_EQ(run.status, c.status) << c.script << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.script << "\n" << run.err;
    }
}

TEST(ScriptConvert, HelpDescribesTheLanguage) {
    test::TempFolder temp;
    const ProgramRun run = test::runConverter(temp, "--help");
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"pixmara-convert --script FILE|-", "drag [left|right] X,Y X,Y", "answer dialog \"NAME\"",
                             "set keep-going", "Exit status: 0"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace pixmara
