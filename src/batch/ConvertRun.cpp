/*
 * Runs a conversion job over its inputs. Each input is loaded as a document and put through the
 * job's steps in order. It is then fitted to the target format's colour depth and written as one
 * file, one file per frame, or a sprite sheet. Converter handles one input at a time, counts
 * failures, and uses ProgressLine to keep a status line that is rewritten in place on the error
 * stream. runConversion can instead spread the inputs over child processes and replay their output
 * in input order, unless oneAtATimeReason gives a reason not to.
 */
#include "batch/ConvertRun.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "anim/AviDocument.h"
#include "batch/SpriteSheet.h"
#include "formats/DocumentLoad.h"
#include "formats/FileFormats.h"
#include "formats/SaveDocument.h"
#include "image/CAnimDoc.h"
#include "platform/ChildProcesses.h"
#include "platform/FileIO.h"
#include "platform/Progress.h"
#include "settings/SettingsStore.h"

namespace pixmara::batch {

namespace {

// Drops only the last extension and keeps a leading dot: ".hidden" stays whole and "a.tar.gz"
// gives "a.tar".
std::string stemOf(const std::string& path) {
    std::string name = platform::fileNameOf(path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// An empty folder leaves the bare name, so the output is relative to the current folder.
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The progress line on a terminal: rewritten in place, cleared at the end.
class ProgressLine {
public:
    // Shown only when asked for and when there is more than one file; a single file never gets a
    // progress line.
    ProgressLine(std::FILE* to, bool shown, size_t total) : to_(to), shown_(shown && total > 1), total_(total) {}
    ~ProgressLine() { clear(); }
    void show(size_t index, const std::string& input) {
        if (!shown_) return;
        clear();
        std::fprintf(to_, "file %zu of %zu: %s", index + 1, total_, platform::fileNameOf(input).c_str());
        std::fflush(to_);
        dirty_ = true;
    }
    // Before any other text goes to the terminal.
    void clear() {
        if (!dirty_) return;
        // A carriage return and the erase-to-end-of-line escape wipe the line in place.
        std::fprintf(to_, "\r\033[K");
        std::fflush(to_);
        dirty_ = false;
    }

private:
    std::FILE* to_;
    bool shown_;
    size_t total_;
    bool dirty_ = false;
};

class Converter {
public:
    Converter(const ConvertJob& job, platform::Prompter& prompter, platform::Random& random,
              const ConvertOutput& output)
        : job_(job), prompter_(prompter), random_(random), output_(output), number_(job.start),
          line_(output.err, output.progressLine, job.inputs.size()) {}

    // Returns the number of failed inputs; a failure never stops the inputs after it.
    int run() {
        for (size_t i = 0; i < job_.inputs.size(); ++i) {
            line_.show(i, job_.inputs[i]);
            if (!convert(job_.inputs[i])) ++failures_;
        }
        line_.clear();
        return failures_;
    }

private:
    void report(std::FILE* to, const std::string& text) {
        line_.clear();
        std::fprintf(to, "%s\n", text.c_str());
    }

    bool convert(const std::string& input) {
        platform::NullProgress quiet;
        Decoded<std::unique_ptr<CAnimDoc>> loaded = readDocumentFile(input, quiet);
        if (!loaded) {
            report(output_.err, input + ": " + loaded.error().describe());
            // A failed input still uses up its --name number, so later inputs keep the names they
            // would have had.
            skipNumbers(1);
            return false;
        }
        CAnimDoc& doc = **loaded;
        // A movie's frames stay in its file while they are only copied into
        // another movie; anything else works on all of them in memory.
        if ((!job_.steps.empty() || job_.format->id != FormatId::Avi) && !loadAllAviFrames(doc)) {
            report(output_.err, input + ": a frame of the movie cannot be decoded");
            skipNumbers(1);
            return false;
        }
        ConvertContext context{prompter_, random_, {}};
        for (const ConvertStep& step : job_.steps)
            if (!step(doc, context)) {
                report(output_.err, input + ": " + context.error);
                // With --frames each frame would have taken a number, so that many are skipped.
                skipNumbers(job_.everyFrame ? int(doc.frames.size()) : 1);
                return false;
            }
        if (!fitDepthToFormat(input, doc, context)) {
            skipNumbers(job_.everyFrame ? int(doc.frames.size()) : 1);
            return false;
        }
        // Any sheetColumns of 0 or more writes a sheet, ahead of --frames.
        if (job_.sheetColumns >= 0) return writeSheet(input, doc, nextName(input, -1));
        if (!job_.everyFrame) return write(input, doc, nextName(input, -1), -1);
        bool ok = true;
        // Writing comes before && ok, so every frame is still written after one fails, and ok
        // stays false once any write has failed.
        for (int f = 0; f < int(doc.frames.size()); ++f) ok = write(input, doc, nextName(input, f), f) && ok;
        return ok;
    }

    // A true-colour picture for a format that holds palette images only is
    // reduced with the octree palette and the --dither method, as other
    // converters do (GIF to 256 colours, WBMP to its 2), and the user is told. When
    // the user chose the colours (--colours, --palette) and the picture is
    // still true colour, it is refused with what to do.
    bool fitDepthToFormat(const std::string& input, CAnimDoc& doc, ConvertContext& context) {
        // WBMP holds two colours only; the other palette formats 256.
        const bool twoColours = job_.format->id == FormatId::Wbmp;
        // A lambda so the check can be run again after reducing; a frame has too many colours when
        // it is 24-bit or, for WBMP, deeper than 1 bit.
        const auto tooMany = [&doc, twoColours] {
            return std::any_of(doc.frames.begin(), doc.frames.end(), [twoColours](const auto& f) {
                return f->image.GetBitCount() == 24 || (twoColours && f->depth > 1);
            });
        };
        // A format that holds true colour takes the document as it is.
        if (!tooMany() || job_.format->holds[kCapTrueColour]) return true;
        const std::string name = job_.format->name;
        const std::string colours = twoColours ? "2" : "256";
        const std::string kind = twoColours ? "two-colour" : "palette";
        // The user's own colour choice is not overridden; the input fails with a hint.
        if (job_.coloursChosen) {
            report(output_.err, input + ": " + name + " holds " + kind + " images only; this picture has more colours "
                                    "(--colours " + colours + " reduces it)");
            return false;
        }
        std::string error;
        const ConvertOption* option = findConvertOption("--colours");
        // The same --colours step the command line would build, with the job's settings, so
        // --dither and --refine apply.
        std::optional<ConvertStep> reduce = option ? option->step(colours, job_.settings, error) : std::nullopt;
        // Still too many colours after reducing counts as failure; the step's own error is
        // preferred to the option's build error.
        if (!reduce || !(*reduce)(doc, context) || tooMany()) {
            report(output_.err, input + ": " + name + " holds " + kind + " images only, and the picture could not be "
                                "reduced to " + colours + " colours: " + (context.error.empty() ? error : context.error));
            return false;
        }
        report(output_.err, input + ": " + name + " holds " + kind + " images only; reduced to " + colours +
                                " colours (octree palette; --colours or --palette chooses the colours)");
        return true;
    }

    // The output path of the input (frame -1: the whole document).
    std::string nextName(const std::string& input, int frame) {
        // With --name every output takes the next number from the shared counter: base "shot",
        // start 7 and extension "png" give shot0007.png, then shot0008.png.
        if (!job_.baseName.empty()) return inFolder(job_.folder, sequenceName(job_.baseName, number_++, job_.extension));
        const std::string folder = job_.folder.empty() ? platform::folderOf(input) : job_.folder;
        // Without --name the input's stem is kept, in its own folder unless one was given:
        // /in/a.gif to png gives /in/a.png.
        if (frame < 0) return inFolder(folder, stemOf(input) + "." + job_.extension);
        // Per-frame names count from the job's start number again for each input.
        return inFolder(folder, sequenceName(stemOf(input), job_.start + frame, job_.extension));
    }

    void skipNumbers(int count) {
        if (!job_.baseName.empty()) number_ += count;
    }

    bool write(const std::string& input, CAnimDoc& doc, const std::string& path, int frame) {
        if (platform::fileExists(path) && !job_.overwrite) {
            report(output_.err, input + ": " + path + " exists; skipped (--overwrite replaces it)");
            // A skipped existing file is not counted as a failure.
            return true;
        }
        SaveDocumentRequest request;
        request.showProgress = false;
        request.batchRunning = true;
        request.aviCompression = AviCompression{job_.settings.aviCodec, job_.settings.aviQuality};
        // --quality is shared with the AVI codec; JPEG gets it only when it was given.
        if (job_.settings.qualityGiven) request.jpegQuality = job_.settings.aviQuality;
        request.keepPhotoMetadata = !job_.settings.stripMetadata;
        if (frame < 0) {
            request.everyFrameItHolds = true;
        } else {
            request.frame = frame;
            request.single = true;
        }
        platform::NullProgress quiet;
        // Cleared before saving, so anything written while saving starts on a clean line.
        line_.clear();
        if (!saveDocument(doc, path, request, prompter_, quiet, settings_)) {
            report(output_.err, input + ": could not write " + path);
            return false;
        }
        // A format of one picture takes the first frame of an animation.
        const bool whole = frame < 0 && (job_.format->savesAllFrames || job_.format->multiImage);
        const size_t frames = whole ? doc.frames.size() : 1;
        std::string count = std::to_string(frames) + " frame" + (frames == 1 ? "" : "s");
        // E.g. a 10-frame animation saved whole to a single-picture format reports "the first of
        // 10 frames".
        if (frame < 0 && !whole && doc.frames.size() > 1)
            count = "the first of " + std::to_string(doc.frames.size()) + " frames; --frames writes each";
        report(output_.out, input + " -> " + path + " (" + count + ")");
        return true;
    }

    bool writeSheet(const std::string& input, CAnimDoc& doc, const std::string& path) {
        if (platform::fileExists(path) && !job_.overwrite) {
            report(output_.err, input + ": " + path + " exists; skipped (--overwrite replaces it)");
            return true;
        }
        line_.clear();
        std::string error;
        if (!writeSpriteSheet(doc, job_.sheetColumns, path, prompter_, settings_, error)) {
            report(output_.err, input + ": " + error);
            return false;
        }
        report(output_.out, input + " -> " + path + " + " + platform::fileNameOf(spriteSheetJsonPath(path)) + " (" +
                                std::to_string(doc.frames.size()) + " frames in one sheet)");
        return true;
    }

    const ConvertJob& job_;
    platform::Prompter& prompter_;
    platform::Random& random_;
    ConvertOutput output_;
    SettingsStore settings_;  // in memory: the converter remembers nothing
    // The next --name number; it starts at the job's start and runs on across inputs.
    int number_;
    int failures_ = 0;
    ProgressLine line_;
};

}  // namespace

std::string sequenceName(const std::string& base, int number, const std::string& extension) {
    char digits[16];
    // At least four digits, zero-padded: 7 gives "0007", 12345 stays "12345" and -7 gives "-007".
    std::snprintf(digits, sizeof digits, "%04d", number);
    return base + digits + "." + extension;
}

// Empty when the inputs may run in separate processes; otherwise the reason they must not.
std::string oneAtATimeReason(const ConvertJob& job) {
    if (job.usesRandom) return "noise and jitter draw their random numbers file after file";
    // Each input's frame count decides where the next input's numbers start, and a child running
    // one input cannot know that.
    if (!job.baseName.empty() && job.everyFrame) return "--frames numbers a --name sequence by the frames before";
    if (job.baseName.empty()) {
        std::set<std::string> outputs;
        for (const std::string& input : job.inputs) {
            const std::string folder = job.folder.empty() ? platform::folderOf(input) : job.folder;
            // The same folder and stem mean the same output whatever the extension: a.gif and
            // a.bmp in one folder clash.
            if (!outputs.insert(inFolder(folder, stemOf(input))).second)
                return "two inputs named " + stemOf(input) + " write the same output";
        }
    }
    return {};
}

int runConversion(const ConvertJob& job, platform::Prompter& prompter, platform::Random& random,
                  const ConvertOutput& output) {
    // A reason is looked for only when running in parallel is possible at all.
    const std::string reason = job.jobs > 1 && job.inputs.size() > 1 ? oneAtATimeReason(job) : std::string();
    if (job.jobs <= 1 || job.inputs.size() < 2 || !reason.empty()) {
        // Printed only when --jobs was given; a default job count falls back without a word.
        if (job.jobsGiven && job.jobs > 1 && !reason.empty())
            std::fprintf(output.err, "pixmara-convert: --jobs: %s; converting one file at a time\n", reason.c_str());
        return Converter(job, prompter, random, output).run();
    }

    // Each file in a process of its own, its output passed on in the order
    // of the inputs, so the streams read as with one file at a time.
    int failures = 0;
    ProgressLine line(output.err, output.progressLine, job.inputs.size());
    // The line shows the first input before any child starts and moves on as each result is
    // replayed.
    line.show(0, job.inputs[0]);
    platform::runInChildren(
        job.inputs.size(), job.jobs,
        [&](size_t i) {
            ConvertJob one = job;
            one.inputs = {job.inputs[i]};
            // With --name the i-th input takes number start + i, one number per input.
            if (!job.baseName.empty()) one.start = job.start + int(i);
            // The child writes straight to its standard streams with no progress line; the parent
            // collects and replays what it wrote.
            ConvertOutput direct{stdout, stderr, false};
            // The child's status is 1 when its input failed and 0 otherwise.
            return Converter(one, prompter, random, direct).run() > 0 ? 1 : 0;
        },
        [&](size_t i, const platform::ChildResult& result) {
            line.clear();
            // Each stream whole before the other, so lines never split
            // where both go to one place.
            std::fwrite(result.out.data(), 1, result.out.size(), output.out);
            std::fflush(output.out);
            std::fwrite(result.err.data(), 1, result.err.size(), output.err);
            // A negative status means the child ended abnormally; like any non-zero status it
            // counts as a failure below.
            if (result.status < 0) std::fprintf(output.err, "%s: the conversion stopped unexpectedly\n",
                                                job.inputs[i].c_str());
            std::fflush(output.err);
            if (result.status != 0) ++failures;
            if (i + 1 < job.inputs.size()) line.show(i + 1, job.inputs[i + 1]);
        });
    line.clear();
    return failures;
}

}  // namespace pixmara::batch
