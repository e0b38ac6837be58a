#pragma once
// Movie fixtures made by ffmpeg at test time (once per test program, in a
// temporary folder), frames extracted by ffmpeg as reference pictures, and
// stream facts read back with ffprobe.

#include <map>
#include <set>
#include <string>

#include "image/COXDIB.h"
#include "support/TestFiles.h"

namespace pixmara::test {

// Runs a shell command quietly; true when it exits with status 0.
bool runQuietly(const std::string& command);

// Output of a shell command (standard output only), trailing white space cut.
std::string commandOutput(const std::string& command);

// The movies: all 32 x 24 from ffmpeg's test pattern (a different picture
// every frame) at 25 frames per second.
enum class Movie {
    Raw1000,      // 1,000 full frames (BGR24)
    Mjpeg,        // 60 frames, Motion JPEG
    Ffv1,         // 60 frames, lossless FFV1
    Mpeg4Gop12,   // 600 frames, MPEG-4 part 2, a key frame every 12
    Palette,      // 40 frames of palette indices (PAL8 full frames)
};
const std::string& moviePath(Movie movie);

// Frame `index` of a movie as ffmpeg decodes it, as RGB rows.
RgbImage ffmpegFrame(const std::string& moviePath, int index);
// Several frames in one run of ffmpeg, by index.
std::map<int, RgbImage> ffmpegFrames(const std::string& moviePath, std::set<int> indices);

// Largest difference of any channel between a 24-bit or palette image and
// RGB rows of the same size; -1 when the sizes differ.
int largestDifference(const COXDIB& image, const RgbImage& reference);

// "r_frame_rate", "codec_name", "nb_frames"... of the first video stream.
std::string probeStream(const std::string& path, const std::string& entry);

}  // namespace pixmara::test
