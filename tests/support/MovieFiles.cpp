/*
 * Test helpers that drive the ffmpeg and ffprobe command-line tools through the shell, with paths
 * in single quotes. moviePath makes each recipe's movie once, into a folder shared for the
 * process. ffmpegFrames extracts chosen frames as PPM files. largestDifference then compares a
 * COXDIB against such a frame, and probeStream reads one field of the first video stream.
 */
#include "support/MovieFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace pixmara::test {

// True only when the shell command exits with status 0. All output is discarded.
bool runQuietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string commandOutput(const std::string& command) {
    std::string out;
    // pclose is the deleter, so the pipe is closed on every return. Standard error is discarded.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 256> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}

namespace {

struct MovieRecipe {
    const char* name;
    int frames;
    const char* encode;
};

const MovieRecipe& recipeOf(Movie movie) {
    // Each recipe gives a file name, a frame count and the encoder arguments.
    static const std::map<Movie, MovieRecipe> recipes = {
        {Movie::Raw1000, {"raw.avi", 1000, "-c:v rawvideo -pix_fmt bgr24"}},
        {Movie::Mjpeg, {"mjpeg.avi", 60, "-c:v mjpeg -q:v 3 -pix_fmt yuvj420p"}},
        {Movie::Ffv1, {"ffv1.avi", 60, "-c:v ffv1 -pix_fmt bgr0"}},
        {Movie::Mpeg4Gop12, {"mpeg4.avi", 600, "-c:v mpeg4 -g 12 -bf 0 -q:v 4"}},
        {Movie::Palette, {"pal8.avi", 40, "-c:v rawvideo -pix_fmt pal8"}},
    };
    return recipes.at(movie);
}

TempFolder& movieFolder() {
    // One temporary folder, created on first use and shared by every movie and extracted frame.
    static TempFolder folder;
    return folder;
}

}  // namespace

const std::string& moviePath(Movie movie) {
    // Caches made paths, so each movie is encoded at most once per process. std::map nodes do not
    // move, so returned references stay valid.
    static std::map<Movie, std::string> made;
    auto it = made.find(movie);
    if (it != made.end()) return it->second;
    const MovieRecipe& recipe = recipeOf(movie);
    const std::string path = movieFolder().file(recipe.name);
    // The movies are made from the testsrc pattern at 32 by 24 pixels and 25 frames per second.
    const std::string command = "ffmpeg -nostdin -y -f lavfi -i testsrc=size=32x24:rate=25 -frames:v " +
                                std::to_string(recipe.frames) + " " + recipe.encode + " '" + path + "'";
    // Throws rather than returning a path to a file that does not exist.
    if (!runQuietly(command)) throw std::runtime_error("ffmpeg could not make " + path);
    return made.emplace(movie, path).first->second;
}

RgbImage ffmpegFrame(const std::string& moviePath, int index) {
    auto frames = ffmpegFrames(moviePath, {index});
    // An index ffmpeg did not produce yields an empty RgbImage.
    return frames.count(index) ? frames[index] : RgbImage{};
}

std::map<int, RgbImage> ffmpegFrames(const std::string& moviePath, std::set<int> indices) {
    // The serial gives each call its own file stem, so earlier frames are not overwritten.
    static int serial = 0;
    const std::string stem = movieFolder().file("frames" + std::to_string(serial++) + "-");
    std::string select;
    // Indices {3, 7} give eq(n\,3)+eq(n\,7). The comma is escaped with a backslash for the filter
    // syntax.
    for (int i : indices) select += (select.empty() ? "" : "+") + std::string("eq(n\\,") + std::to_string(i) + ")";
    // The selected frames come out in stream order, numbered from 1.
    const std::string command = "ffmpeg -nostdin -y -threads 1 -i '" + moviePath + "' -vf 'select=" + select +
                                "' -vsync 0 -pix_fmt rgb24 '" + stem + "%d.ppm'";
    std::map<int, RgbImage> frames;
    if (!runQuietly(command)) return frames;
    // std::set iterates in ascending order, matching stream order, so the k-th file belongs to the
    // k-th smallest index.
    int k = 1;
    for (int i : indices) frames[i] = readPpm(stem + std::to_string(k++) + ".ppm");
    return frames;
}

int largestDifference(const COXDIB& image, const RgbImage& reference) {
    // -1 marks an empty image or one whose size differs from the reference.
    if (image.IsEmpty() || image.Width() != reference.width || image.Height() != reference.height) return -1;
    const bool palette = image.GetBitCount() == 8;
    int largest = 0;
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            int r, g, b;
            if (palette) {
                const uint32_t c = image.GetPaletteEntry(row[x]);
                r = colourRed(c), g = colourGreen(c), b = colourBlue(c);
            } else {
                // 24-bit pixels are stored blue, green, red.
                b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
            }
            // Reference pixels are packed RGB triples with no row padding.
            const uint8_t* ref = &reference.rgb[(size_t(y) * size_t(reference.width) + size_t(x)) * 3];
            largest = std::max({largest, std::abs(r - ref[0]), std::abs(g - ref[1]), std::abs(b - ref[2])});
        }
    }
    return largest;
}

std::string probeStream(const std::string& path, const std::string& entry) {
    return commandOutput("ffprobe -v error -select_streams v:0 -show_entries stream=" + entry +
                         " -of default=noprint_wrappers=1:nokey=1 '" + path + "'");
}

}  // namespace pixmara::test
