// The converter's AVI settings: --codec and --quality, used when the
// target is "avi" (no dialog: the command line chooses); --quality is also
// the quality of JPEG files.

#include <algorithm>
#include <charconv>

#include "batch/ConvertOptions.h"

namespace pixmara::batch {

namespace {

// Matches value against each codec's key in turn. A known key whose encoder is missing from
// availableVideoCodecs() fails with its own message. An unknown key falls through to the list of
// accepted names. On any failure the settings are left unchanged.
bool setCodec(const std::string& value, ConvertSettings& settings, std::string& error) {
    for (platform::VideoCodec codec : {platform::VideoCodec::Raw, platform::VideoCodec::Ffv1,
                                       platform::VideoCodec::HuffYuv, platform::VideoCodec::Mjpeg,
                                       platform::VideoCodec::Mpeg4}) {
        if (value != platform::videoCodecKey(codec)) continue;
        const auto available = platform::availableVideoCodecs();
        if (std::find(available.begin(), available.end(), codec) == available.end()) {
            error = "this build has no " + value + " encoder";
            return false;
        }
        settings.aviCodec = codec;
        return true;
    }
    error = "expected raw, ffv1, huffyuv, mjpeg or mpeg4";
    return false;
}

// from_chars must consume the whole string: "75" gives 75, while "75%" stops at '%' and " 75" does
// not parse. Both are rejected, just like 0 or 101.
bool setQuality(const std::string& value, ConvertSettings& settings, std::string& error) {
    int quality = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), quality);
    if (ec != std::errc() || end != value.data() + value.size() || quality < 1 || quality > 100) {
        error = "expected a number from 1 to 100";
        return false;
    }
    settings.aviQuality = quality;
    // Records that a quality came from the command line rather than from a default.
    settings.qualityGiven = true;
    return true;
}

}  // namespace

// Each row pairs a flag, its argument name and its help text with the setter that parses the
// argument; the last field is left null.
void appendAviOptions(std::vector<ConvertOption>& options) {
    options.push_back({"--codec", "CODEC",
                       "with --to avi: raw (default, full frames), ffv1 or huffyuv (lossless),\n"
                       "mjpeg or mpeg4 (lossy, see --quality)",
                       setCodec, nullptr});
    options.push_back({"--quality", "1-100",
                       "with --to jpg (default 90), or --to avi and a lossy codec (default 75):\n"
                       "1 smallest to 100 best",
                       setQuality, nullptr});
}

}  // namespace pixmara::batch
