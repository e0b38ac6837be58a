/*
 * Reads script text into lines of words and checks each line against its verb's usage. readScript
 * splits the text at newlines, uses splitScriptLine for the words and checkScriptLine for the
 * shape, and keeps either the line or its numbered error. Blank and comment-only lines are
 * dropped. The integer, point and colour parsers are exposed as well as used by the checks.
 */
#include "batch/ScriptReader.h"

#include <charconv>

namespace pixmara::batch {

std::string ScriptError::text() const { return "line " + std::to_string(line) + ": " + message; }

// Lowers only ASCII A to Z; every other byte, UTF-8 included, is kept, so comparisons through it
// are case-blind for those letters alone.
std::string scriptLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The whole text must be one decimal integer inside minimum and maximum. It is read as long long,
// so a value outside int fails the range test or from_chars rather than wrapping. "5x" fails
// because end stops short, and "" fails at once.
std::optional<int> parseScriptInt(std::string_view text, int minimum, int maximum) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    if (*first == '+') ++first;  // "+5" reads as 5, "+-5" does not
    // from_chars reads a leading '-' but never '+', so the '+' is skipped by hand; what follows it
    // must be neither empty nor a second sign.
    if (first != text.data() && (first == text.data() + text.size() || *first == '-')) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return int(value);
}

// Splits at the first comma, so "1,2,3" fails because "2,3" is not one integer. Each coordinate
// must lie within ±kScriptCoordinateLimit.
std::optional<ScriptPoint> parseScriptPoint(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = parseScriptInt(text.substr(0, comma), -kScriptCoordinateLimit, kScriptCoordinateLimit);
    const auto y = parseScriptInt(text.substr(comma + 1), -kScriptCoordinateLimit, kScriptCoordinateLimit);
    if (!x || !y) return std::nullopt;
    return ScriptPoint{*x, *y};
}

// Takes exactly '#' and six hex digits in either case. The loop builds 0xRRGGBB and the return
// swaps the outer bytes: "#102030" builds 0x102030 and returns 0x302010.
std::optional<uint32_t> parseScriptColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | uint32_t(digit);
    }
    // Red in the low byte, as the image code keeps colours.
    return (rgb >> 16 & 0xff) | (rgb & 0xff00) | (rgb & 0xff) << 16;
}

// Words break at spaces, tabs and carriage returns outside quotes. Quote marks only switch quoting
// and are dropped, so a\"b c\"d is the single word "ab cd". Inside quotes a backslash escapes only
// a quote or a backslash; any other backslash is kept.
std::optional<std::string> splitScriptLine(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    if (line.size() > kScriptLineLimit)
        return "the line is longer than " + std::to_string(kScriptLineLimit) + " characters";
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A word opened by a quote is not a comment, so "#x" in quotes is text, as is a '#' inside
        // a word.
        if (c == '#') break;  // a comment: only at the start of a word
        std::string word;
        bool quoted = false;
        while (i < line.size()) {
            const char d = line[i];
            // Every control byte below 0x20 except tab and CR fails the line, even inside quotes.
            // A newline never reaches here, because readScript splits at it.
            if (static_cast<unsigned char>(d) < 0x20 && d != '\t' && d != '\r')
                return "a control character (code " + std::to_string(int(static_cast<unsigned char>(d))) +
                       ") has no place in a script";
            if (!quoted && (d == ' ' || d == '\t' || d == '\r')) break;
            if (d == '"') {
                quoted = !quoted;
                ++i;
                continue;
            }
            if (quoted && d == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[i + 1];
                i += 2;
                continue;
            }
            word += d;
            ++i;
        }
        // A quote still open at the end of the line is an error. A closed pair "" gives an empty
        // word.
        if (quoted) return std::string("a quote is not closed");
        words.push_back(std::move(word));
    }
    return std::nullopt;
}

namespace {

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// Counts the words after the verb; w must not be empty, because w.size() - 1 would wrap.
std::optional<std::string> needCount(const std::vector<std::string>& w, size_t minimum, size_t maximum,
                                     const char* usage) {
    const size_t n = w.size() - 1;
    if (n < minimum || n > maximum) return std::string("usage: ") + usage;
    return std::nullopt;
}

std::optional<std::string> checkPoint(const std::string& word) {
    if (parseScriptPoint(word)) return std::nullopt;
    return "bad coordinates " + quoted(word) + ": expected X,Y with each between -" +
           std::to_string(kScriptCoordinateLimit) + " and " + std::to_string(kScriptCoordinateLimit);
}

// An image takes five or six words, with "layers" as the only sixth. An animation takes exactly
// six, the last a frame count from 1 to 1000. Colours are matched as text, so "016" is refused.
std::optional<std::string> checkNew(const std::vector<std::string>& w) {
    const char* usage = "new image WIDTH HEIGHT COLOURS [layers] | new animation WIDTH HEIGHT COLOURS FRAMES";
    if (w.size() < 2) return std::string("usage: ") + usage;
    const std::string kind = scriptLower(w[1]);
    if (kind != "image" && kind != "animation") return "unknown kind of document " + quoted(w[1]) + "; " + usage;
    if (kind == "image" && (w.size() < 5 || w.size() > 6)) return std::string("usage: ") + usage;
    if (kind == "animation" && w.size() != 6) return std::string("usage: ") + usage;
    for (int i : {2, 3})
        if (!parseScriptInt(w[size_t(i)], 1, kScriptCoordinateLimit))
            return "bad size " + quoted(w[size_t(i)]) + ": expected 1 to " + std::to_string(kScriptCoordinateLimit);
    const std::string colours = scriptLower(w[4]);
    if (colours != "2" && colours != "16" && colours != "256" && colours != "true")
        return "bad colours " + quoted(w[4]) + ": expected 2, 16, 256 or true";
    if (kind == "image" && w.size() == 6 && scriptLower(w[5]) != "layers")
        return "unknown option " + quoted(w[5]) + ": expected layers";
    if (kind == "animation" && !parseScriptInt(w[5], 1, 1000))
        return "bad frame count " + quoted(w[5]) + ": expected 1 to 1000";
    return std::nullopt;
}

// An optional left or right first word is left out of the count. Then minPoints to maxPoints valid
// X,Y words must follow: "drag left 1,1" has one point and fails the minimum of two.
std::optional<std::string> checkButtonAndPoints(const std::vector<std::string>& w, size_t minPoints,
                                                size_t maxPoints, const char* usage) {
    size_t first = 1;
    if (w.size() > 1) {
        const std::string button = scriptLower(w[1]);
        if (button == "left" || button == "right") first = 2;
    }
    const size_t points = w.size() - first;
    if (points < minPoints || points > maxPoints) return std::string("usage: ") + usage;
    for (size_t i = first; i < w.size(); ++i)
        if (auto error = checkPoint(w[i])) return error;
    return std::nullopt;
}

// Only the shape is checked here; keys and values are judged by fillDialog when the dialog opens.
// A lone "cancel" after the name means cancel. Otherwise each word after the name needs a
// non-empty key before '=', and a name with no settings passes.
std::optional<std::string> checkAnswer(const std::vector<std::string>& w) {
    const char* usage = "answer yes|no|ok|cancel | answer dialog \"NAME\" [KEY=VALUE...] | answer dialog \"NAME\" cancel";
    if (w.size() < 2) return std::string("usage: ") + usage;
    const std::string what = scriptLower(w[1]);
    if (what == "yes" || what == "no" || what == "ok" || what == "cancel") return needCount(w, 1, 1, usage);
    if (what != "dialog") return "unknown answer " + quoted(w[1]) + "; " + usage;
    if (w.size() < 3) return std::string("usage: ") + usage;
    if (w.size() == 4 && scriptLower(w[3]) == "cancel") return std::nullopt;
    for (size_t i = 3; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) return "bad setting " + quoted(w[i]) + ": expected KEY=VALUE";
    }
    return std::nullopt;
}

std::optional<std::string> checkColour(const std::vector<std::string>& w) {
    const char* usage = "colour foreground|background INDEX|#rrggbb";
    if (auto error = needCount(w, 2, 2, usage)) return error;
    const std::string which = scriptLower(w[1]);
    if (which != "foreground" && which != "background") return "expected foreground or background, not " + quoted(w[1]);
    if (!parseScriptInt(w[2], 0, 255) && !parseScriptColour(w[2]))
        return "bad colour " + quoted(w[2]) + ": expected a palette index 0 to 255 or #rrggbb";
    return std::nullopt;
}

}  // namespace

// A blank or comment-only line passes. Verbs are compared lower-cased, and tool, brush, keys,
// open, save and command get only a word count here.
std::optional<std::string> checkScriptLine(const std::vector<std::string>& w) {
    if (w.empty()) return std::nullopt;
    const std::string verb = scriptLower(w[0]);
    if (verb == "open") return needCount(w, 1, 1, "open FILE");
    if (verb == "save") return needCount(w, 1, 1, "save FILE");
    if (verb == "new") return checkNew(w);
    if (verb == "frame") {
        if (auto error = needCount(w, 1, 1, "frame NUMBER")) return error;
        if (!parseScriptInt(w[1], 1, kScriptCoordinateLimit)) return "bad frame number " + quoted(w[1]) + ": counted from 1";
        return std::nullopt;
    }
    if (verb == "tool") return needCount(w, 1, 8, "tool NAME");
    if (verb == "brush") return needCount(w, 1, 8, "brush NAME | brush single-pixel | brush restore");
    if (verb == "colour" || verb == "color") return checkColour(w);
    if (verb == "drag") return checkButtonAndPoints(w, 2, 1024, "drag [left|right] X,Y X,Y [X,Y...]");
    if (verb == "click") return checkButtonAndPoints(w, 1, 1, "click [left|right] X,Y");
    if (verb == "keys") return needCount(w, 1, 1, "keys KEY (as the menus show it, e.g. shift+c)");
    if (verb == "command") return needCount(w, 1, 16, "command \"MENU TEXT\" | command ID");
    if (verb == "answer") return checkAnswer(w);
    if (verb == "set") {
        if (auto error = needCount(w, 1, 2, "set keep-going [on|off]")) return error;
        if (scriptLower(w[1]) != "keep-going") return "unknown setting " + quoted(w[1]) + "; expected keep-going";
        if (w.size() == 3 && scriptLower(w[2]) != "on" && scriptLower(w[2]) != "off")
            return "expected on or off, not " + quoted(w[2]);
        return std::nullopt;
    }
    return "unknown command " + quoted(w[0]);
}

// Lines are numbered from 1, blank lines included. After kScriptErrorLimit errors one notice is
// added and reading stops, so errors can hold one entry more than the limit.
ScriptRead readScript(std::string_view text) {
    ScriptRead read;
    int number = 0;
    size_t start = 0;
    // The <= reads an empty text as one blank line. A text ending in '\n' gives a last empty line,
    // which is dropped as blank.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        const std::string_view line = text.substr(start, end - start);
        ScriptLine parsed;
        parsed.number = number;
        std::optional<std::string> error = splitScriptLine(line, parsed.words);
        if (!error) error = checkScriptLine(parsed.words);
        if (error) {
            read.errors.push_back({number, *error});
            if (int(read.errors.size()) >= kScriptErrorLimit) {
                read.errors.push_back({number, "too many errors; the rest is not checked"});
                break;
            }
        } else if (!parsed.words.empty()) {
            read.lines.push_back(std::move(parsed));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return read;
}

}  // namespace pixmara::batch
