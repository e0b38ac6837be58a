#pragma once
// The converter's command-line options, each described once. Two kinds:
// settings (--dither, --seed, --filter...) are gathered from the whole
// command line first; steps (--colours, --apply, --resize...) then run on
// every loaded document in the order they appear on the command line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "platform/Random.h"
#include "platform/Video.h"

namespace pixmara {

class CAnimDoc;

namespace batch {

// Values every step may read. A setting option fills one of them.
struct ConvertSettings {
    std::string dither = "none";        // none | 2 | fs
    bool refinePalette = false;         // --refine: k-means passes over the octree palette
    std::optional<uint32_t> seed;       // noise and jitter repeatable when set
    std::string filter = "standard";    // none | standard | alternative (resampling)
    platform::VideoCodec aviCodec = platform::VideoCodec::Raw;  // --codec, for --to avi
    int aviQuality = 75;                                         // --quality 1-100
    bool stripMetadata = false;  // --strip: no EXIF block or colour profile in the files written
    bool qualityGiven = false;  // --quality was given: it is for JPEG or a lossy AVI codec
};

// What a step sees while it runs on one document.
struct ConvertContext {
    platform::Prompter& prompter;
    platform::Random& random;
    std::string error;  // set by a failing step: the reason shown after the input's name
};

// One operation on a loaded document. Returns false (with context.error
// set) when the document cannot take it; the converter then reports the
// input as failed and goes on with the next one.
using ConvertStep = std::function<bool(CAnimDoc&, ConvertContext&)>;

struct ConvertOption {
    const char* name;       // "--apply"
    const char* valueName;  // "OP[=VALUE]"; nullptr for an option without a value
    const char* help;       // one line (or several, separated by '\n') for --help
    // A setting: stores its value; returns false with `error` set for a bad value.
    std::function<bool(const std::string& value, ConvertSettings&, std::string& error)> set;
    // A step: builds the operation from its value and the settings of the
    // whole command line; std::nullopt with `error` set for a bad value.
    std::function<std::optional<ConvertStep>(const std::string& value, const ConvertSettings&,
                                             std::string& error)>
        step;
};

// Every option, in the order --help lists them.
const std::vector<ConvertOption>& convertOptions();
const ConvertOption* findConvertOption(const std::string& name);

// Each area appends its own options (one file each, so areas stay apart).
void appendColourOptions(std::vector<ConvertOption>& options);
void appendPaletteOptions(std::vector<ConvertOption>& options);
void appendProcessOptions(std::vector<ConvertOption>& options);
void appendGeometryOptions(std::vector<ConvertOption>& options);
void appendAviOptions(std::vector<ConvertOption>& options);
void appendSaveOptions(std::vector<ConvertOption>& options);

}  // namespace batch
}  // namespace pixmara
