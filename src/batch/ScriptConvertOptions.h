#pragma once
// pixmara-convert --script FILE (or - for standard input): runs a script
// with no window instead of converting files. It takes no other option.

#include <cstdio>

#include "platform/CommandTable.h"

namespace pixmara::batch {

// True when the command line asks for a script.
bool wantsScript(int argc, char** argv);
// Runs it with the program's commands; the exit status (ScriptRunner.h's
// codes).
int runScriptCommandLine(int argc, char** argv, const CommandTable& commands);
// The --help lines of the option and the language.
void printScriptHelp(std::FILE* to);

}  // namespace pixmara::batch
