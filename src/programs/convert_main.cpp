// pixmara-convert: the headless batch converter. Each input is loaded
// through the same loader as the editor's Open and written through the
// same code as its Save: the first frame, or every frame where the target
// format holds several (GIF, ICO, CUR, TIFF, PMX). The formats are those of
// the format table that Save As offers and this program can write.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "batch/ConvertOptions.h"
#include "batch/ConvertRun.h"
#include "app/Commands.h"
#include "batch/ScriptConvertOptions.h"
#include "formats/FileFormats.h"
#include "formats/GifSaveOptions.h"
#include "platform/ChildProcesses.h"
#include "platform/FileIO.h"
#include "platform/Prompter.h"

using namespace pixmara;

namespace {

// Messages go to standard error; dialogs keep their values, except that
// animated GIFs loop forever as most sources do.
class ConsolePrompter final : public platform::Prompter {
public:
    // Newlines become spaces so that each message stays on one line of standard error, behind its
    // caption.
    void message(const std::string& caption, const std::string& text, platform::Icon) override {
        std::string oneLine = text;
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "  %s: %s\n", caption.c_str(), oneLine.c_str());
    }
    // Every question gets No, so no question asked during loading or saving waits for an answer.
    platform::Answer ask(const std::string&, const std::string&, platform::Buttons, platform::Icon) override {
        return platform::Answer::No;
    }
    // Each dialog is accepted with its current values. The GIF save options dialog is the only one
    // changed first.
    bool run(platform::HumbleDialog& dialog) override {
        if (auto* gif = dynamic_cast<GifSaveOptionsDialog*>(&dialog)) gif->loopForever = true;
        return true;
    }
};

// A target format: one Save As offers and this program writes.
const FileFormat* targetFormat(const std::string& extension) {
    // The result is null for an unknown extension, for a format that is neither writable nor AVI,
    // and for a format with a negative saveAsChoice.
    const FileFormat* format = formatForExtension(extension);
    // AVI files are written by the movie writer, outside the codec table.
    const bool writable = format && (format->writable() || format->id == FormatId::Avi);
    return writable && format->saveAsChoice() >= 0 ? format : nullptr;
}

// Joins the first extension of each target format with spaces, in table order, for the FORMAT line
// of the help text.
std::string targetNames() {
    std::string names;
    for (const FileFormat& format : fileFormats())
        if (targetFormat(format.extensions[0])) names += std::string(names.empty() ? "" : " ") + format.extensions[0];
    return names;
}

void printHelp(std::FILE* to) {
    std::fprintf(to,
                 "usage: pixmara-convert INPUT... --to FORMAT [--out DIR] [OPTION...]\n"
                 "Loads each INPUT and writes it as FORMAT beside it (or into DIR).\n"
                 "INPUT: any of the FORMATs, .tm2, or a movie (.mp4 .m4v .mkv .webm .mov)\n"
                 "FORMAT: %s\n\n"
                 "Options that change the picture run in the order they are given.\n"
                 "  --to FORMAT         the format to write\n"
                 "  --out DIR           write into DIR instead of beside each input\n"
                 "  --name BASE         write a numbered sequence BASE0001.FORMAT, BASE0002...\n"
                 "                      (into DIR, or the current folder)\n"
                 "  --start N           the first number of --name or --frames (default 1)\n"
                 "  --frames            write every frame to its own numbered file\n"
                 "  --sheet [COLUMNS]   write all frames into one sprite sheet (a grid COLUMNS wide,\n"
                 "                      default the square root of the frame count rounded up)\n"
                 "                      and a JSON file beside it with each frame's rectangle and duration\n"
                 "  --overwrite         replace outputs that exist (otherwise they are skipped)\n"
                 "  --jobs N            convert N files at once (default: the number of processors);\n"
                 "                      outputs, messages and exit status are those of one at a time\n"
                 "  --help              show this text\n",
                 targetNames().c_str());
    // Each option's help text may hold newlines. Its first line follows the option name and value
    // name, padded to 19 columns, and each later line follows blank padding. Help text that ends
    // in a newline therefore prints a last empty line.
    for (const batch::ConvertOption& option : batch::convertOptions()) {
        std::string head = std::string(option.name) + (option.valueName ? std::string(" ") + option.valueName : "");
        std::string help = option.help;
        std::string::size_type start = 0;
        bool first = true;
        // The test uses <= so that an empty help text still prints one line holding the option's
        // name.
        while (start <= help.size()) {
            const auto end = help.find('\n', start);
            const std::string line = help.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::fprintf(to, "  %-19s %s\n", first ? head.c_str() : "", line.c_str());
            first = false;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    batch::printScriptHelp(to);
}

// Exit status 2 marks a command-line error; the same code is returned by badValue and by the
// missing-folder check.
int usage() {
    printHelp(stderr);
    return 2;
}

int badValue(const std::string& option, const std::string& error) {
    std::fprintf(stderr, "pixmara-convert: %s: %s\n", option.c_str(), error.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A script command line is handled completely by the script runner, and none of the options
    // below are parsed for it.
    if (batch::wantsScript(argc, argv)) return batch::runScriptCommandLine(argc, argv, commandTable());
    std::vector<std::string> inputs;
    std::string target, folder;
    batch::ConvertJob job;
    batch::ConvertSettings settingsOfRun;
    // Steps are built after every setting is known, so "--colours 16
    // --dither fs" and "--dither fs --colours 16" mean the same.
    std::vector<std::pair<const batch::ConvertOption*, std::string>> stepArgs;
    std::vector<std::string> settingsGiven;  // the setting options on the command line
    bool startGiven = false;
    // An option that needs a value takes it only when another argument follows. Without one it
    // falls through to the later branches, and these may report it as unknown.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            return 0;
        }
        // The format is lowercased here, so "--to PNG" and "--to png" choose the same format.
        if (arg == "--to" && i + 1 < argc) target = platform::toLowerAscii(argv[++i]);
        else if (arg == "--out" && i + 1 < argc) folder = argv[++i];
        else if (arg == "--name" && i + 1 < argc) job.baseName = argv[++i];
        else if (arg == "--start" && i + 1 < argc) {
            startGiven = true;
            const std::string value = argv[++i];
            // The whole argument must be a number of 0 or more. "12x" and "-1" are both refused.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), job.start);
            if (ec != std::errc() || end != value.data() + value.size() || job.start < 0)
                return badValue(arg, "expected a number of 0 or more");
        } else if (arg == "--sheet") {
            // The column count is optional: a number right after it.
            job.sheetColumns = 0;
            if (i + 1 < argc) {
                const std::string value = argv[i + 1];
                int columns = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), columns);
                // The next argument is taken only when all of it is a number. "--sheet a.png"
                // keeps a.png as an input, "--sheet 4" takes 4, and "--sheet -3" parses fully and
                // so is refused.
                if (ec == std::errc() && end == value.data() + value.size()) {
                    if (columns < 1) return badValue(arg, "expected a column count of 1 or more");
                    job.sheetColumns = columns;
                    ++i;
                }
            }
        } else if (arg == "--jobs") {
            // A missing value becomes an empty string, which from_chars rejects, so it gets the
            // same error as a value outside 1 to 256.
            const std::string value = i + 1 < argc ? argv[++i] : "";
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), job.jobs);
            if (ec != std::errc() || end != value.data() + value.size() || job.jobs < 1 || job.jobs > 256)
                return badValue(arg, "expected a number of files at once, 1 to 256");
            job.jobsGiven = true;
        } else if (arg == "--frames") job.everyFrame = true;
        else if (arg == "--overwrite") job.overwrite = true;
        else if (const batch::ConvertOption* option = batch::findConvertOption(arg)) {
            std::string value;
            if (option->valueName) {
                if (i + 1 >= argc) return badValue(arg, std::string("needs a value: ") + option->valueName);
                value = argv[++i];
            }
            if (option->set) {
                std::string error;
                if (!option->set(value, settingsOfRun, error)) return badValue(arg, error);
                settingsGiven.push_back(option->name);
            } else {
                stepArgs.emplace_back(option, value);
            }
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr, "pixmara-convert: unknown option '%s'\n", arg.c_str());
            return usage();
        } else {
            inputs.push_back(arg);
        }
    }
    // Steps are built only here, so each step sees every setting, whatever its position on the
    // command line.
    std::vector<batch::ConvertStep> steps;
    for (const auto& [option, value] : stepArgs) {
        std::string error;
        std::optional<batch::ConvertStep> step = option->step(value, settingsOfRun, error);
        if (!step) return badValue(option->name, error);
        steps.push_back(std::move(*step));
    }
    // One leading dot is dropped, so "--to .png" and "--to png" are the same.
    if (!target.empty() && target.front() == '.') target.erase(0, 1);
    if (inputs.empty() || target.empty()) return usage();
    const FileFormat* format = targetFormat(target);
    if (!format) {
        std::fprintf(stderr, "pixmara-convert: unknown format '%s'\n", target.c_str());
        return usage();
    }
    // The output folder must already exist, because it is not created here.
    if (!folder.empty() && !platform::folderExists(folder)) {
        std::fprintf(stderr, "pixmara-convert: no such folder '%s'\n", folder.c_str());
        return 2;
    }

    // With --quality, only JPEG, or AVI with the MJPEG or MPEG-4 codec, passes, and --sheet is
    // refused.
    if (settingsOfRun.qualityGiven) {
        // A quality is for the lossy writers only: never accepted and ignored.
        const bool lossyAvi = format->id == FormatId::Avi && (settingsOfRun.aviCodec == platform::VideoCodec::Mjpeg ||
                                                             settingsOfRun.aviCodec == platform::VideoCodec::Mpeg4);
        if (format->id != FormatId::Jpeg && !lossyAvi)
            return badValue("--quality", "applies to --to jpg and to --to avi with --codec mjpeg or mpeg4");
        if (job.sheetColumns >= 0) return badValue("--quality", "cannot be combined with --sheet");
    }
    // A setting that nothing on the command line uses is refused, never
    // accepted and ignored.
    auto given = [&settingsGiven](const char* name) {
        return std::find(settingsGiven.begin(), settingsGiven.end(), name) != settingsGiven.end();
    };
    // The value is compared by prefix, and the default empty prefix matches any value of that
    // option.
    auto stepGiven = [&stepArgs](const char* name, const char* valuePrefix = "") {
        for (const auto& [option, value] : stepArgs)
            if (std::string(option->name) == name && value.rfind(valuePrefix, 0) == 0) return true;
        return false;
    };
    if (given("--dither") && !stepGiven("--colours") && !stepGiven("--palette"))
        return badValue("--dither", "has no effect without --colours or --palette");
    // The prefix "2" matches both "2" and "256", so this one test covers two of the three counts
    // named in the message.
    if (given("--refine") && !stepGiven("--colours", "2") && !stepGiven("--colours", "16"))
        return badValue("--refine", "has no effect without --colours 2, 16 or 256");
    if (given("--filter") && !stepGiven("--resize")) return badValue("--filter", "has no effect without --resize");
    if (given("--seed") && !stepGiven("--apply", "noise") && !stepGiven("--apply", "jitter"))
        return badValue("--seed", "has no effect without --apply noise or --apply jitter");
    // A setting is refused when the chosen format or the other options leave it nothing to act on,
    // instead of being ignored without a word.
    if (given("--strip") && format->id != FormatId::Jpeg && format->id != FormatId::Png)
        return badValue("--strip", "applies to --to jpg and --to png, the formats that keep a photo's metadata");
    if (given("--codec") && format->id != FormatId::Avi) return badValue("--codec", "applies to --to avi");
    // --start numbers only --name and --frames outputs, so without either of them it is an error.
    if (startGiven && job.baseName.empty() && !job.everyFrame)
        return badValue("--start", "has no effect without --name or --frames");
    // The name is joined to the output folder, so a slash in it is refused.
    if (job.baseName.find('/') != std::string::npos) return badValue("--name", "a name without folders");
    // --sheet writes all frames into one file and --frames writes one file per frame, so the two
    // cannot be combined. --strip is refused with --sheet because a sheet keeps no photo metadata.
    if (job.sheetColumns >= 0 && job.everyFrame) return badValue("--sheet", "cannot be combined with --frames");
    if (job.sheetColumns >= 0 && given("--strip"))
        return badValue("--strip", "cannot be combined with --sheet: a sprite sheet keeps no photo metadata");

    ConsolePrompter prompter;
    // Without --seed, noise and jitter differ from run to run.
    platform::LcgRandom random(settingsOfRun.seed.value_or(uint32_t(std::time(nullptr))));
    job.inputs = inputs;
    job.format = format;
    job.extension = target;
    job.folder = folder;
    job.steps = std::move(steps);
    // These flags record which kinds of step were queued, so runConversion does not have to search
    // the steps again.
    job.coloursChosen = stepGiven("--colours") || stepGiven("--palette");
    job.usesRandom = stepGiven("--apply", "noise") || stepGiven("--apply", "jitter");
    // Without --jobs, one file is converted at a time for each processor.
    if (!job.jobsGiven) job.jobs = platform::processorCount();
    job.settings = settingsOfRun;
    batch::ConvertOutput output;
    // The progress line is drawn only when standard error is a terminal, so redirected output gets
    // only the messages.
    output.progressLine = isatty(fileno(stderr)) != 0;
    // The exit status is 1 when runConversion returns true, and 0 otherwise. All the errors above
    // return 2 before this point.
    return batch::runConversion(job, prompter, random, output) ? 1 : 0;
}
