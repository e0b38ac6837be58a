// Movies as encoders make them, read frame by frame: every frame stepped
// forward, random jumps and backward steps give what ffmpeg decodes from
// the same file, B-frames, changing palettes and all containers alike.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "image/COXDIB.h"
#include "platform/Video.h"
#include "support/MovieFiles.h"

using namespace pixmara;

namespace {

// Each frame is 96 × 64 RGB, so one raw rgb24 frame from ffmpeg takes 96 * 64 * 3 = 18432 bytes,
// and 60 frames at 25 per second make a movie of 2.4 seconds.
constexpr int kWidth = 96, kHeight = 64, kFrames = 60;

struct MovieCase {
    const char* name;     // file name; its extension picks the container
    const char* encoder;  // must be in this ffmpeg build, else the case is skipped
    const char* options;
    // The largest per-channel difference that check accepts against ffmpeg's frame; it also sets
    // the neighbour-frame threshold 4 * tolerance + 20, which is 68 for tolerance 12 and 20 for
    // tolerance 0.
    int tolerance;        // lossy codecs: colour conversion may round apart
    bool bFrames;         // the movie must hold B-frames for the case to mean anything
};

// Each case encodes the same generated test source with its own options, so the reader is checked
// against many codec and container pairs on identical content.
const MovieCase kMovies[] = {
    {"mjpeg.avi", "mjpeg", "-c:v mjpeg -q:v 3 -pix_fmt yuvj420p", 12, false},
    {"raw-bgr24.avi", "rawvideo", "-c:v rawvideo -pix_fmt bgr24", 0, false},
    // A palette of its own for every frame, written as palette changes.
    {"pal8-changing.avi", "rawvideo",
     "-vf 'split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1' -c:v rawvideo -pix_fmt pal8", 0, false},
    {"huffyuv.avi", "huffyuv", "-c:v huffyuv -pix_fmt rgb24", 0, false},
    {"ffv1.avi", "ffv1", "-c:v ffv1 -pix_fmt bgr0", 0, false},
    {"mpeg4-bframes.avi", "mpeg4", "-c:v mpeg4 -g 12 -bf 2 -q:v 4", 12, true},
    {"h264-bframes.avi", "libx264", "-c:v libx264 -g 12 -bf 3 -pix_fmt yuv420p", 12, true},
    {"h264-bframes.mp4", "libx264", "-c:v libx264 -g 12 -bf 3 -pix_fmt yuv420p", 12, true},
    {"h264-open-gop.mp4", "libx264", "-c:v libx264 -g 12 -bf 3 -x264-params open-gop=1 -pix_fmt yuv420p", 12, true},
    {"h264-bframes.mkv", "libx264", "-c:v libx264 -g 12 -bf 3 -pix_fmt yuv420p", 12, true},
    {"mpeg4-bframes.mov", "mpeg4", "-c:v mpeg4 -g 12 -bf 2 -q:v 4", 12, true},
    {"vp9.webm", "libvpx-vp9", "-c:v libvpx-vp9 -g 12 -b:v 300k -deadline realtime", 12, false},
};

// The trailing space in the grep pattern makes the encoder name match only as a whole word on
// ffmpeg's "Encoder <name> " header line, not as the start of a longer name.
bool encoderAvailable(const std::string& name) {
    return test::runQuietly("ffmpeg -hide_banner -h encoder=" + name + " | grep -q 'Encoder " + name + " '");
}

// Every frame of the movie as ffmpeg's decoder gives them, one after the
// other from the start, as RGB rows.
std::vector<test::RgbImage> ffmpegDecode(const std::string& movie, const std::string& rawPath) {
    std::vector<test::RgbImage> frames;
    // Passthrough keeps every decoded frame once, without duplicating or dropping frames to fit a
    // rate, so the raw file lines up frame for frame with the reader's positions. If ffmpeg fails,
    // the empty vector makes the caller's count assertion fail.
    if (!test::runQuietly("ffmpeg -nostdin -y -i '" + movie + "' -vsync passthrough -f rawvideo -pix_fmt rgb24 '" +
                          rawPath + "'"))
        return frames;
    std::ifstream in(rawPath, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frameBytes = size_t(kWidth) * kHeight * 3;
    // Only whole frames are taken and trailing partial bytes are ignored. For example, 60 frames
    // give 1,105,920 bytes, which is exactly 60 slices of 18432.
    for (size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        frames.push_back({kWidth, kHeight, std::vector<uint8_t>(bytes.begin() + ptrdiff_t(at),
                                                                bytes.begin() + ptrdiff_t(at + frameBytes))});
    return frames;
}

// The target is 8-bit when the movie reports a palette and 24-bit otherwise. The reader writes
// from Row(0), stepping by minus the stride, and fills colours only when a palette is asked for. A
// failed read returns an empty COXDIB instead of a partly written one.
COXDIB readFrame(platform::VideoReader& reader, int64_t position) {
    const auto& info = reader.info();
    COXDIB image;
    image.Create(info.palette ? 8 : 24, info.width, info.height);
    // Zeroed so that entries the reader does not set read as black. Each entry holds red in bits
    // 16–23, green in bits 8–15 and blue in bits 0–7, as the shifts below unpack them.
    uint32_t colours[256] = {};
    if (!reader.readFrame(position, {image.Row(0), -ptrdiff_t(image.Stride()), info.palette ? colours : nullptr}))
        return {};
    if (info.palette)
        for (int i = 0; i < 256; ++i)
            image.SetPaletteEntry(i, makeColour(uint8_t(colours[i] >> 16), uint8_t(colours[i] >> 8), uint8_t(colours[i])));
    return image;
}

// Assumes both images have the same size, because it walks a's bytes and indexes b with the same
// offsets.
int largestRgbDifference(const test::RgbImage& a, const test::RgbImage& b) {
    int largest = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) largest = std::max(largest, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
    return largest;
}

}  // namespace

TEST(VideoReader, EveryFrameInAnyOrderIsTheFrameFfmpegDecodes) {
    test::TempFolder folder;
    for (const MovieCase& movie : kMovies) {
        SCOPED_TRACE(movie.name);
        if (!encoderAvailable(movie.encoder)) {
            std::printf("[   NOTE   ] %s: this ffmpeg has no %s encoder\n", movie.name, movie.encoder);
            continue;
        }
        const std::string path = folder.file(movie.name);
        // The lavfi testsrc pattern is rotated in hue by 47 degrees more on each frame n, so
        // consecutive frames differ clearly in colour even where the pattern barely moves.
        ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i 'testsrc=size=" + std::to_string(kWidth) + "x" +
                                     std::to_string(kHeight) + ":rate=25,hue=h=n*47' -frames:v " + std::to_string(kFrames) +
                                     " " + movie.options + " '" + path + "'"));
        // ffprobe prints one picture type per frame; requiring a 'B' among them proves that the
        // B-frame cases really contain B-frames.
        if (movie.bFrames) {
            ASSERT_NE(test::commandOutput("ffprobe -v error -select_streams v:0 -show_entries frame=pict_type "
                                          "-of csv=p=0 '" + path + "'").find('B'),
                      std::string::npos);
        }
        const std::vector<test::RgbImage> expected = ffmpegDecode(path, folder.file("frames.rgb"));
        ASSERT_EQ(expected.size(), size_t(kFrames));
        // Neighbouring frames differ by far more than the tolerance, so a
        // frame one off cannot pass.
        for (size_t i = 1; i < expected.size(); ++i)
            ASSERT_GT(largestRgbDifference(expected[i - 1], expected[i]), 4 * movie.tolerance + 20) << i;

        auto reader = platform::openVideoReader(path);
        ASSERT_TRUE(reader);
        ASSERT_EQ(reader->info().frameCount, kFrames);
        // Both bounds are checked: a difference below zero fails as well as one above the
        // tolerance.
        auto check = [&](int64_t position, const char* how) {
            const COXDIB image = readFrame(*reader, position);
            const int difference = test::largestDifference(image, expected[size_t(position)]);
            EXPECT_GE(difference, 0) << how << " frame " << position;
            EXPECT_LE(difference, movie.tolerance) << how << " frame " << position;
        };
        for (int i = 0; i < kFrames; ++i) check(i, "stepping forward to");
        // The fixed seed 7 makes the 50 jumps the same on every run, so a failing position can be
        // reproduced.
        std::mt19937 random(7);
        for (int jump = 0; jump < 50; ++jump) check(int64_t(random() % kFrames), "jumping to");
        // Stepping back from frame 59 to 0 forces a backward seek before almost every frame.
        for (int i = kFrames - 1; i >= 0; --i) check(i, "stepping back to");

        // A second reader shares what the first learnt and decodes alone.
        auto another = reader->openAnother();
        ASSERT_TRUE(another);
        EXPECT_EQ(another->info().frameCount, kFrames);
        EXPECT_LE(test::largestDifference(readFrame(*another, 31), expected[31]), movie.tolerance);
        // Checks that the first reader still returns correct frames after the second one has
        // decoded.
        check(30, "after another reader, back to");
    }
}

TEST(VideoReader, FilesThatAreNoMovieSayWhy) {
    test::TempFolder folder;
    const std::string sound = folder.file("sound.avi");
    // A one-second sine tone in PCM gives an AVI with audio only, which must be reported as having
    // no video stream.
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i sine=duration=1 -c:a pcm_s16le '" + sound + "'"));
    const std::string text = folder.file("text.avi");
    std::ofstream(text) << "not a movie at all\n";
    struct Case {
        std::string path;
        platform::VideoOpenFault fault;
    };
    for (const Case& c : {Case{sound, platform::VideoOpenFault::NoVideoStream},
                          Case{text, platform::VideoOpenFault::NotAMovie},
                          Case{folder.file("missing.avi"), platform::VideoOpenFault::NotAMovie}}) {
        SCOPED_TRACE(c.path);
        // Starts at a fault that none of the cases expects, so each comparison shows the call
        // really wrote the fault.
        platform::VideoOpenFault fault = platform::VideoOpenFault::NoDecodableFrame;
        EXPECT_FALSE(platform::openVideoReader(c.path, &fault));
        EXPECT_EQ(int(fault), int(c.fault));
    }
}
