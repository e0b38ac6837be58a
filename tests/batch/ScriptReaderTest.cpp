// The script reader: words, quotes and comments, the checks of each
// command's arguments, and the line numbers of the faults it reports.

#include <gtest/gtest.h>

#include "batch/ScriptReader.h"

namespace pixmara::batch {
namespace {

// Splits a line through splitScriptLine, which fills out and returns an optional message. A
// message fails the current test, so every line given to this helper must split cleanly, and the
// words gathered are returned either way.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    const auto error = splitScriptLine(line, out);
    EXPECT_FALSE(error) << line << ": " << error.value_or("");
    return out;
}

using Words = std::vector<std::string>;

// The cases pin the splitting rules. Spaces and tabs separate words, and # starts a comment only
// at the start of a word. Quoted parts join the unquoted text next to them: pre"fix and"post gives
// "prefix andpost". A backslash escapes a quote or a backslash, an empty pair of quotes still
// makes an empty word, and a trailing carriage return is dropped.
TEST(ScriptReader, SplitsWordsQuotesAndComments) {
    const struct {
        const char* line;
        Words expected;
    } cases[] = {
        {"drag 10,10 40,30", {"drag", "10,10", "40,30"}},
        {"  \tbrush   \"Diam 3\"  ", {"brush", "Diam 3"}},
        {"open art/walk.gif            # a comment", {"open", "art/walk.gif"}},
        {"# only a comment", {}},
        {"", {}},
        {"colour foreground #ff8800", {"colour", "foreground"}},  // # at a word start is a comment
        {"colour foreground \"#ff8800\"", {"colour", "foreground", "#ff8800"}},
        {"open a#b.png", {"open", "a#b.png"}},  // inside a word it is not
        {"command \"Say \\\"hi\\\" \\\\ there\"", {"command", "Say \"hi\" \\ there"}},
        {"open \"\"", {"open", ""}},
        {"open pre\"fix and\"post", {"open", "prefix andpost"}},
        {"save out.png\r", {"save", "out.png"}},
    };
    for (const auto& c : cases) EXPECT_EQ(words(c.line), c.expected) << c.line;
}

// Each refusal comes back as a message in the optional. Only the unclosed quote's text is checked
// word for word; the other cases only need some message.
TEST(ScriptReader, RefusesUnclosedQuotesControlCharactersAndLongLines) {
    Words out;
    EXPECT_EQ(splitScriptLine("brush \"Diam 3", out).value_or(""), "a quote is not closed");
    // The explicit length of 8 keeps the embedded NUL inside the view; built from the literal
    // alone, the string_view would end at the NUL.
    EXPECT_TRUE(splitScriptLine(std::string_view("open a\0b", 8), out));
    // The escape byte that starts a terminal colour sequence counts as a control character too.
    EXPECT_TRUE(splitScriptLine("open \x1b[31m", out));
    // The limit is inclusive: a line of exactly kScriptLineLimit characters passes, and one
    // character more is refused.
    EXPECT_TRUE(splitScriptLine(std::string(kScriptLineLimit + 1, 'x'), out));
    EXPECT_FALSE(splitScriptLine(std::string(kScriptLineLimit, 'x'), out));
}

// A point is two signed decimal integers joined by one comma, each within -65535..65535. A single
// leading plus is allowed. Spaces, decimals, doubled signs, a missing half and a number too long
// for any integer are all refused.
TEST(ScriptReader, ParsesPointsWithinTheLimit) {
    EXPECT_EQ(parseScriptPoint("12,-4")->x, 12);
    EXPECT_EQ(parseScriptPoint("12,-4")->y, -4);
    EXPECT_EQ(parseScriptPoint("+3,65535")->x, 3);
    EXPECT_EQ(parseScriptPoint("-65535,0")->x, -65535);
    for (const char* bad : {"65536,0", "0,-65536", "1,2,3", "1;2", "1,", ",2", "a,b", "1.5,2", "+-1,2", "+,2",
                            "99999999999999999999,1", "", " 1,2"})
        EXPECT_FALSE(parseScriptPoint(bad)) << bad;
}

// A colour is # and exactly six hex digits in either case, packed with red in the low byte. So
// #ff8800 gives 0x0088ff: ff in bits 0-7, 88 in bits 8-15, 00 in bits 16-23.
TEST(ScriptReader, ParsesColours) {
    EXPECT_EQ(parseScriptColour("#ff8800"), 0x0088ffu);  // red in the low byte
    EXPECT_EQ(parseScriptColour("#0000Fe"), 0xfe0000u);
    for (const char* bad : {"ff8800", "#ff880", "#ff88000", "#gg8800", "#"}) EXPECT_FALSE(parseScriptColour(bad)) << bad;
}

// checkScriptLine gets words that are already split and reports each command's argument rules.
// Sizes run 1..65535, depths 256, 16 and true pass while 17 does not, and animation frame counts
// run 1..1000. Frames count from 1, palette indexes stop at 255, and "color" is accepted as a
// spelling of "colour".
TEST(ScriptReader, ChecksEachCommand) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"open art/walk.gif", true},
        {"open", false},
        {"open a b", false},
        {"new image 64 48 256", true},
        {"new image 64 48 true layers", true},
        {"new image 64 48 true shadows", false},
        {"new image 64 48 17", false},
        {"new image 0 48 256", false},
        {"new image 65536 48 256", false},
        {"new animation 64 48 true 8", true},
        {"new animation 64 48 true", false},
        {"new animation 64 48 16 0", false},
        {"new animation 64 48 16 1001", false},
        {"new sound 1 2 3", false},
        {"frame 2", true},
        {"frame 0", false},
        {"frame two", false},
        {"tool line", true},
        {"tool \"pick up a colour\"", true},
        {"tool", false},
        {"brush \"Diam 3\"", true},
        {"brush single-pixel", true},
        {"colour foreground 12", true},
        {"colour background \"#ff8800\"", true},
        {"colour foreground 256", false},
        {"colour middle 3", false},
        {"color background 0", true},
        {"drag 10,10 40,30", true},
        {"drag right 10,10 40,30 50,50", true},
        {"drag 10,10", false},
        {"drag left 10,10", false},
        {"drag 10,10 70000,3", false},
        {"drag 10,10 x,3", false},
        {"click 5,5", true},
        {"click right 5,5", true},
        {"click 5,5 6,6", false},
        {"keys shift+c", true},
        {"keys", false},
        {"command \"Negative\"", true},
        {"command 33527", true},
        {"command Rotate 90° Clockwise", true},
        {"command", false},
        {"answer yes", true},
        {"answer maybe", false},
        {"answer yes no", false},
        {"answer dialog \"Resize/Crop\" size=50% filter=standard", true},
        {"answer dialog \"Resize/Crop\" cancel", true},
        {"answer dialog \"Resize/Crop\" size", false},
        {"answer dialog \"Resize/Crop\" =3", false},
        {"answer dialog", false},
        {"save out/walk.png", true},
        {"save", false},
        {"set keep-going", true},
        {"set keep-going off", true},
        {"set keep-going maybe", false},
        {"set verbose", false},
        {"paitn 1,1", false},
    };
    // Only the command check decides ok here; every line must first split without error through
    // the helper.
    for (const auto& c : cases) {
        const auto error = checkScriptLine(words(c.line));
        EXPECT_EQ(!error, c.ok) << c.line << " -> " << error.value_or("accepted");
    }
}

TEST(ScriptReader, ReportsFaultsWithTheirLineNumbers) {
    const ScriptRead read = readScript(
        "# a walk cycle\n"
        "new image 8 8 256\n"
        "\n"
        "paitn 1,1\n"
        "drag 1,1 2,99999\n"
        "brush \"Diam 3\n"
        "click 3,3\n");
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_EQ(read.errors[0].text(), "line 4: unknown command 'paitn'");
    EXPECT_EQ(read.errors[1].line, 5);
    EXPECT_NE(read.errors[1].message.find("bad coordinates '2,99999'"), std::string::npos);
    EXPECT_EQ(read.errors[2].text(), "line 6: a quote is not closed");
    ASSERT_EQ(read.lines.size(), 2u);  // the good lines keep their numbers
    EXPECT_EQ(read.lines[0].number, 2);
    EXPECT_EQ(read.lines[1].number, 7);
}

// CRLF counts as one line break, and text after the last newline still forms a line. The lines are
// click, blank and click, so the second command is number 3.
TEST(ScriptReader, KeepsLineNumbersAcrossCrLfAndAMissingLastNewline) {
    const ScriptRead read = readScript("click 1,1\r\n\r\nclick 2,2");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].number, 3);
    EXPECT_EQ(read.lines[1].words, (Words{"click", "2,2"}));
}

// Once kScriptErrorLimit faults are reached, one extra entry says the rest is not checked, so 100
// bad lines give the limit plus one errors.
TEST(ScriptReader, StopsAfterTooManyFaults) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "nonsense\n";
    const ScriptRead read = readScript(text);
    EXPECT_EQ(int(read.errors.size()), kScriptErrorLimit + 1);
    EXPECT_EQ(read.errors.back().message, "too many errors; the rest is not checked");
}

}  // namespace
}  // namespace pixmara::batch
