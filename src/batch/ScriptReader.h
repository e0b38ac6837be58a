#pragma once
// The script language of `pixmara-convert --script` and `pixmara --script`,
// read into lines of words and checked before anything runs: one command a
// line; words are separated by spaces or tabs; "double quotes" hold a word
// with spaces (\" and \\ inside them stand for " and \); # starts a comment
// only at the start of a word, so "#ff8800" in quotes and 10#3 stay words.
// Every fault found is reported with its line number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmara::batch {

struct ScriptLine {
    int number = 0;                   // 1-based line of the script text
    std::vector<std::string> words;   // the command word first
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string text() const;  // "line 3: unknown command 'paitn'"
};

struct ScriptRead {
    std::vector<ScriptLine> lines;  // the non-empty lines, in order
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

// Limits of what a script may say.
inline constexpr int kScriptCoordinateLimit = 65535;  // |x|, |y| of a point
inline constexpr size_t kScriptLineLimit = 4096;       // characters in one line
inline constexpr int kScriptErrorLimit = 20;           // faults reported before giving up

// Splits and checks a whole script.
ScriptRead readScript(std::string_view text);

// Splits one line into words (no checking of the command); an error for an
// unclosed quote or a character that has no place in a script.
std::optional<std::string> splitScriptLine(std::string_view line, std::vector<std::string>& words);

// Checks one line's command and arguments; the reason when it is wrong.
std::optional<std::string> checkScriptLine(const std::vector<std::string>& words);

// ---- Values, shared with the session that runs the lines.
struct ScriptPoint {
    int x = 0, y = 0;
};
// "12,-4": two integers within the coordinate limit.
std::optional<ScriptPoint> parseScriptPoint(std::string_view text);
// A whole decimal integer within minimum..maximum.
std::optional<int> parseScriptInt(std::string_view text, int minimum, int maximum);
// "#rrggbb": the colour as red in the low byte (Palette.h's makeColour).
std::optional<uint32_t> parseScriptColour(std::string_view text);
// Lower case, ASCII only.
std::string scriptLower(std::string_view text);

}  // namespace pixmara::batch
