/*
 * Drives a whole script through a ScriptSession and gets the script's text from a file or from
 * standard input. runScript reads and checks the text first; if the reader reports any error, it
 * prints every error and returns kScriptBadUsage without running a line. Otherwise it runs the
 * lines in order and prints each failure as "SOURCE: line N: message". It stops at a failure
 * unless the session keeps going, and a prepared answer still unused at the end counts as one more
 * failure. readScriptText fills the caller's string and returns only a reason when reading fails.
 */
#include "batch/ScriptRunner.h"

#include <cstdio>

#include "platform/FileIO.h"

namespace pixmara::batch {

ScriptRunSummary runScript(std::string_view text, const std::string& source, ScriptSession& session,
                           ScriptPrompter& prompter, std::ostream& err) {
    ScriptRunSummary summary;
    const ScriptRead read = readScript(text);
    if (!read.ok()) {
        for (const ScriptError& error : read.errors) err << source << ": " << error.text() << '\n';
        summary.exitCode = kScriptBadUsage;
        return summary;
    }
    // linesRun counts every line that was attempted, including the failed line that stops the run.
    for (const ScriptLine& line : read.lines) {
        ++summary.linesRun;
        const std::optional<std::string> error = session.run(line);
        if (!error) continue;
        ++summary.linesFailed;
        err << source << ": " << ScriptError{line.number, *error}.text() << '\n';
        // keepGoing is asked after each failure, so an earlier "set keep-going" line, which the
        // session handles like any other line, decides whether the loop goes on.
        if (!session.keepGoing()) break;
    }
    // An answer at the end of the script that nothing asked for.
    if (prompter.hasPreparedAnswers() && !read.lines.empty()) {
        // An empty begin/end pair lets the prompter report a prepared answer that no line used.
        // The reason is charged to the script's last line, which is why an empty line list is
        // ruled out before back() is used.
        prompter.beginLine();
        if (const auto unused = prompter.endLine()) {
            ++summary.linesFailed;
            err << source << ": " << ScriptError{read.lines.back().number, *unused}.text() << '\n';
        }
    }
    // Any failure, the leftover answer included, gives kScriptFailed; for example, 5 lines run
    // with 1 failed exits with 1.
    summary.exitCode = summary.linesFailed ? kScriptFailed : kScriptOk;
    return summary;
}

std::optional<std::string> readScriptText(const std::string& pathOrDash, std::string& text) {
    text.clear();
    if (pathOrDash == "-") {
        // Standard input is read in 64 KiB chunks until fread returns 0. The size is checked after
        // each chunk, so the text can pass kMaxReadBytes by at most one chunk before the read
        // gives up.
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            text.append(buffer, n);
            if (text.size() > platform::kMaxReadBytes) return std::string("standard input is too long for a script");
        }
        // A read error on standard input is not told apart from the end of input; whatever was
        // read stands as the script.
        return std::nullopt;
    }
    // The folder check comes before the read so that a folder gets its own reason instead of the
    // generic read description.
    if (platform::folderExists(pathOrDash)) return "cannot read the script '" + pathOrDash + "': it is a folder";
    platform::ReadFault fault{};
    const auto bytes = platform::readWholeFile(pathOrDash, &fault);
    if (!bytes)
        return "cannot read the script '" + pathOrDash + "': " + platform::describeReadFault(fault);
    // The file's bytes are copied into the text as they are, with no decoding.
    text.assign(bytes->begin(), bytes->end());
    return std::nullopt;
}

// The exit status sentence matches the values of kScriptOk (0), kScriptFailed (1) and
// kScriptBadUsage (2).
const char* scriptLanguageHelp() {
    return "A script is plain text, one command a line; # starts a comment at the start of a word;\n"
           "\"double quotes\" hold words with spaces. Coordinates are image pixels of the current frame.\n"
           "  open FILE                          open a picture or animation to work on\n"
           "  new image W H COLOURS [layers]     COLOURS: 2, 16, 256 or true\n"
           "  new animation W H COLOURS FRAMES\n"
           "  frame N                            work on frame N (counted from 1)\n"
           "  tool NAME                          a tool by its button: paint, line, curve, fill, spray, ...\n"
           "  brush NAME                         a built-in brush (\"Diam 3\", \"5 x 5\"), single-pixel, restore\n"
           "  colour foreground|background N     a palette index, or #rrggbb (quoted) on true colour\n"
           "  drag [left|right] X,Y X,Y [X,Y...] press, move through the points, release\n"
           "  click [left|right] X,Y\n"
           "  keys KEY                           a key as the menus show it: shift+c, ctrl+z, a\n"
           "  command \"MENU TEXT\" | command ID   a menu command, e.g. command \"Negative\"\n"
           "  answer yes|no|ok|cancel            the answer to the next question\n"
           "  answer dialog \"NAME\" KEY=VALUE... the values of the next dialog, e.g.\n"
           "                                     answer dialog \"Resize/Crop\" size=50% filter=standard\n"
           "  answer dialog \"NAME\" cancel\n"
           "  save FILE                          Save As this name, in the format of its extension\n"
           "  set keep-going [on|off]            go on after a line fails\n"
           "Every message box is printed to standard error as \"caption: text\" and fails its line;\n"
           "a question without a prepared answer takes its default button and says so.\n"
           "Exit status: 0 every line ran, 1 a line failed, 2 the script could not be read or has faults.\n";
}

}  // namespace pixmara::batch
