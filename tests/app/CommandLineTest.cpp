/*
 * Tests how command-line arguments become absolute file paths, with relative ones resolved against
 * the given folder. commandLinePath joins everything after the program name with spaces, drops
 * surrounding quotes and gives one path. commandLinePaths uses an existence check to choose
 * between each argument as its own file and the joined text as one file, keeping the order.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/CommandLine.h"

using namespace pixmara;

TEST(CommandLine, WholeTextAfterTheProgramNameMadeAbsolute) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{"pixmara"}, ""},
        {{"pixmara", "/abs/pic.png"}, "/abs/pic.png"},
        {{"pixmara", "my", "holiday", "pic.png"}, "/home/me/my holiday pic.png"},
        {{"pixmara", "\"sub/quoted name.bmp\""}, "/home/me/sub/quoted name.bmp"},
    };
    // The unquoted words "my holiday pic.png" join into one name under /home/me, and a quoted
    // relative path loses its quotes.
    for (const auto& c : cases) EXPECT_EQ(commandLinePath(c.args, "/home/me"), c.expected);
    // With the root as folder the result has one slash: "/a.bmp".
    EXPECT_EQ(commandLinePath({"p", "a.bmp"}, "/"), "/a.bmp");
}

TEST(CommandLine, EveryArgumentIsAFileUnlessOnlyTheirJoinedTextExists) {
    const std::set<std::string> files = {"/home/me/a.png", "/home/me/my holiday pic.png", "/abs/b.bmp",
                                         "/home/me/my"};
    const auto exists = [&](const std::string& p) { return files.count(p) > 0; };
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"pixmara"}, {}},
        // Several files each open, in order, a missing one among them too
        // (it gets its message when it is opened).
        {{"pixmara", "a.png", "/abs/b.bmp"}, {"/home/me/a.png", "/abs/b.bmp"}},
        {{"pixmara", "a.png", "gone.png", "/abs/b.bmp"}, {"/home/me/a.png", "/home/me/gone.png", "/abs/b.bmp"}},
        // An unquoted path with spaces split by a launcher.
        {{"pixmara", "holiday", "pic.png"}, {"/home/me/holiday", "/home/me/pic.png"}},
        {{"pixmara", "my", "holiday", "pic.png"}, {"/home/me/my", "/home/me/holiday", "/home/me/pic.png"}},
        {{"pixmara", "\"my", "holiday", "pic.png\""}, {"/home/me/my holiday pic.png"}},
        {{"pixmara", "\"/abs/b.bmp\""}, {"/abs/b.bmp"}},
    };
    // Each argument becomes its own file whether or not it exists, as "gone.png" shows. Arguments
    // opened and closed by quotes join into one path, and "my holiday pic.png" stays split here
    // because "/home/me/my" exists.
    for (const auto& c : cases) EXPECT_EQ(commandLinePaths(c.args, "/home/me", exists), c.expected);

    // Without "/home/me/my" on the disk, the joined text is the one file.
    const std::set<std::string> spaced = {"/home/me/my holiday pic.png"};
    // When only the joined text exists on disk, the three words become that one file.
    EXPECT_EQ(commandLinePaths({"pixmara", "my", "holiday", "pic.png"}, "/home/me",
                               [&](const std::string& p) { return spaced.count(p) > 0; }),
              std::vector<std::string>{"/home/me/my holiday pic.png"});
}
