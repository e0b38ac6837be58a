#pragma once
// The converter's run over its inputs: load each, apply the steps, write it
// under its own name, a numbered sequence name, or one file per frame; skip
// outputs that exist unless overwriting; report each failure and go on.

#include <cstdio>
#include <string>
#include <vector>

#include "batch/ConvertOptions.h"

namespace pixmara {

struct FileFormat;

namespace batch {

struct ConvertJob {
    std::vector<std::string> inputs;
    const FileFormat* format = nullptr;
    std::string extension;        // of the written files, without the dot
    std::string folder;           // --out; empty: beside each input (a sequence: the current folder)
    std::string baseName;         // --name: numbered sequence BASE0001.EXT, BASE0002.EXT...
    int start = 1;                // --start: the first number
    bool everyFrame = false;      // --frames: each frame to a numbered file of its own
    bool overwrite = false;       // --overwrite: replace outputs that exist
    // --sheet [COLUMNS]: all frames in one sprite sheet with a JSON file
    // beside it; -1 without --sheet, 0 for the default column count.
    int sheetColumns = -1;
    std::vector<ConvertStep> steps;
    // --colours or --palette was given: the user chose the colours, and a
    // true-colour picture is not reduced for a palette-only format.
    bool coloursChosen = false;
    ConvertSettings settings;     // the settings of the whole command line (the AVI codec)
    // --jobs: files converted at once, each in a process of its own. One at
    // a time all the same when the result depends on the order: noise and
    // jitter draw from one random sequence, --frames numbers a --name
    // sequence by the frames before, and inputs of one name write one output.
    int jobs = 1;
    bool jobsGiven = false;
    bool usesRandom = false;      // a step draws random numbers (--apply noise, jitter)
};

// Where the output streams go; progressLine shows "file i of n" on the
// error stream (a terminal) while converting several inputs.
struct ConvertOutput {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool progressLine = false;
};

// "BASE0007.png": the name of number n of a sequence.
std::string sequenceName(const std::string& base, int number, const std::string& extension);

// Why the job's files must be converted one at a time; empty when they
// need not.
std::string oneAtATimeReason(const ConvertJob& job);

// Runs the job; returns the number of inputs that failed.
int runConversion(const ConvertJob& job, platform::Prompter& prompter, platform::Random& random,
                  const ConvertOutput& output);

}  // namespace batch
}  // namespace pixmara
