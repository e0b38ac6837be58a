#pragma once
// Runs a whole script: reads and checks every line first (a script with a
// fault runs nothing), then runs the lines in order. A failed line stops
// the script unless `set keep-going` was given; every fault is printed as
// "SOURCE: line N: message".

#include <ostream>
#include <string>
#include <string_view>

#include "batch/ScriptSession.h"

namespace pixmara::batch {

// Exit codes of the programs that run scripts.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptFailed = 1;    // a line failed
inline constexpr int kScriptBadUsage = 2;  // the script could not be read, or has faults

struct ScriptRunSummary {
    int exitCode = kScriptOk;
    int linesRun = 0;
    int linesFailed = 0;
};

ScriptRunSummary runScript(std::string_view text, const std::string& source, ScriptSession& session,
                           ScriptPrompter& prompter, std::ostream& err);

// The script's text from a file, or from standard input for "-"; the
// reason when it cannot be read.
std::optional<std::string> readScriptText(const std::string& pathOrDash, std::string& text);

// The language, for --help and the editor's help.
const char* scriptLanguageHelp();

}  // namespace pixmara::batch
