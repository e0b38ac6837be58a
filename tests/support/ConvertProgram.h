#pragma once
// Runs the built pixmara-convert as a user does from a shell: the
// arguments are a shell command line (quote paths), standard output and
// standard error are gathered from files in the temporary folder.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "support/TestFiles.h"

namespace pixmara::test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out, err;
};

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// inFolder: run with the temporary folder as the current folder (for
// outputs named without a folder).
inline ProgramRun runConverter(const TempFolder& temp, const std::string& arguments, bool inFolder = false) {
    const std::string out = temp.file("stdout.txt"), err = temp.file("stderr.txt");
    const std::string command = (inFolder ? "cd '" + temp.path() + "' && " : std::string()) + "'" +
                                convertProgramPath() + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = fileText(out);
    run.err = fileText(err);
    return run;
}

}  // namespace pixmara::test
