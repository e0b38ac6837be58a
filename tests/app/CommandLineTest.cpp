#include <gtest/gtest.h>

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
    for (const auto& c : cases) EXPECT_EQ(commandLinePath(c.args, "/home/me"), c.expected);
    EXPECT_EQ(commandLinePath({"p", "a.bmp"}, "/"), "/a.bmp");
}
