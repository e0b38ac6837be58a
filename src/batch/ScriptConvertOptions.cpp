/*
 * Lets pixmara-convert run a windowless script instead of converting files. wantsScript spots
 * --script anywhere on the command line. runScriptCommandLine then requires it to be the only
 * option, reads the script, and builds a session over fresh settings and a fixed-seed random
 * source. It returns the runner's exit code.
 */
#include "batch/ScriptConvertOptions.h"

#include <iostream>
#include <string>

#include "batch/ScriptHeadlessHost.h"
#include "batch/ScriptRunner.h"
#include "settings/SettingsStore.h"

namespace pixmara::batch {

bool wantsScript(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--script") return true;
    return false;
}

int runScriptCommandLine(int argc, char** argv, const CommandTable& commands) {
    // Only the form "program --script FILE" is accepted. Any extra argument, even beside a
    // --script that wantsScript found, ends in the usage message.
    if (argc != 3 || std::string(argv[1]) != "--script") {
        std::cerr << "usage: pixmara-convert --script FILE   (FILE may be - for standard input; no other option)\n";
        return kScriptBadUsage;
    }
    const std::string path = argv[2];
    std::string text;
    if (const auto error = readScriptText(path, text)) {
        std::cerr << "pixmara-convert: " << *error << '\n';
        return kScriptBadUsage;
    }
    // The remembered dialog values start from their defaults in every run,
    // so a script does the same wherever it runs.
    SettingsStore settings;
    // The fixed seed 1 in every run makes random-driven commands repeat from run to run.
    platform::LcgRandom random(1);
    ScriptPrompter prompter(std::cerr);
    ScriptHeadlessHost host(prompter, settings, random);
    ScriptSession session(host, prompter, commands);
    const std::string source = path == "-" ? "<stdin>" : path;
    return runScript(text, source, session, prompter, std::cerr).exitCode;
}

void printScriptHelp(std::FILE* to) {
    std::fprintf(to,
                 "\nusage: pixmara-convert --script FILE|-\n"
                 "Runs the editor's commands and mouse strokes from a script with no window\n"
                 "(- reads the script from standard input).\n%s",
                 scriptLanguageHelp());
}

}  // namespace pixmara::batch
