// Flood fill of a 4096 x 4096 region: an open area (the whole image) and a
// maze of one-pixel corridors that winds through all of it, on 8-bit and
// 24-bit images. Reports megapixels filled per second ("Mpx/s").
//
// With PIXMARA_FILL_PPM_DIR set, the program instead writes the two images
// as open.ppm and maze.ppm into that folder, our 24-bit fill of each with red
// as open_filled.ppm and maze_filled.ppm, and seeds.txt ("name x y region
// pixels" per line), then exits; scripts/bench_fill.sh uses them to run
// ImageMagick's flood fill on the same pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/COXDIB.h"
#include "platform/FileIO.h"
#include "view/shapes/Fill.h"

using namespace pixmara;

namespace {

constexpr int kSide = 4096;
constexpr uint32_t kWhite = makeColour(255, 255, 255);
constexpr uint32_t kRed = makeColour(255, 0, 0);
constexpr uint32_t kBlack = makeColour(0, 0, 0);

struct Scene {
    const char* name;
    COXDIB image;
    int seedX, seedY;
    int64_t region;  // pixels the fill reaches
};

void setPixel(COXDIB& image, int x, int y, uint32_t colour) {
    if (image.GetBitCount() == 8) {
        image.Row(y)[x] = uint8_t(colour == kWhite ? 0 : 1);
        return;
    }
    uint8_t* p = image.Row(y) + size_t(x) * 3;
    p[0] = colourBlue(colour);
    p[1] = colourGreen(colour);
    p[2] = colourRed(colour);
}

Scene openScene(int bits) {
    Scene s{"open", {}, kSide / 2, kSide / 2, int64_t(kSide) * kSide};
    s.image.Create(bits, kSide, kSide);  // white everywhere
    return s;
}

// A perfect maze carved by an iterative depth-first search: cells at odd
// coordinates, walls between them, every cell reachable from every other.
Scene mazeScene(int bits) {
    Scene s{"maze", {}, 1, 1, 0};
    s.image.Create(bits, kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) setPixel(s.image, x, y, kBlack);
    constexpr int kCells = (kSide - 1) / 2;  // cells per side
    std::vector<uint8_t> visited(size_t(kCells) * kCells, 0);
    std::vector<int> stack{0};
    visited[0] = 1;
    setPixel(s.image, 1, 1, kWhite);
    s.region = 1;
    uint32_t rng = 20261212u;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    while (!stack.empty()) {
        const int cell = stack.back();
        const int cx = cell % kCells, cy = cell / kCells;
        int options[4], count = 0;
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dx[d], ny = cy + dy[d];
            if (nx >= 0 && ny >= 0 && nx < kCells && ny < kCells && !visited[size_t(ny) * kCells + nx])
                options[count++] = d;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        rng = rng * 1664525u + 1013904223u;
        const int d = options[(rng >> 16) % uint32_t(count)];
        const int nx = cx + dx[d], ny = cy + dy[d];
        visited[size_t(ny) * kCells + nx] = 1;
        setPixel(s.image, 2 * cx + 1 + dx[d], 2 * cy + 1 + dy[d], kWhite);  // the wall between
        setPixel(s.image, 2 * nx + 1, 2 * ny + 1, kWhite);
        s.region += 2;
        stack.push_back(ny * kCells + nx);
    }
    return s;
}

// Each scene is built once; every benchmark run fills its own copy.
const Scene& cachedScene(bool maze, int bits) {
    static const Scene open8 = openScene(8), open24 = openScene(24);
    static const Scene maze8 = mazeScene(8), maze24 = mazeScene(24);
    if (maze) return bits == 8 ? maze8 : maze24;
    return bits == 8 ? open8 : open24;
}

void fillBenchmark(benchmark::State& state, bool maze, int bits) {
    Scene scene = cachedScene(maze, bits);
    const bool trueColour = scene.image.GetBitCount() == 24;
    const uint32_t colours[2] = {trueColour ? kRed : 2u, trueColour ? kWhite : 0u};
    int turn = 0;
    for (auto _ : state) {
        // Alternating colours refill exactly the same region every time.
        const bool changed = floodFill(scene.image, scene.seedX, scene.seedY, colours[turn]);
        benchmark::DoNotOptimize(changed);
        turn ^= 1;
    }
    state.counters["Mpx/s"] = benchmark::Counter(double(scene.region) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["region_px"] = double(scene.region);
}

bool writePpm(const std::string& path, const COXDIB& image) {
    std::string data = "P6\n" + std::to_string(image.Width()) + " " + std::to_string(image.Height()) + "\n255\n";
    data.reserve(data.size() + size_t(image.Width()) * image.Height() * 3);
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            data.push_back(char(row[x * 3 + 2]));
            data.push_back(char(row[x * 3 + 1]));
            data.push_back(char(row[x * 3]));
        }
    }
    return platform::writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

int writeImagesFor(const std::string& dir) {
    std::string seeds;
    for (Scene scene : {openScene(24), mazeScene(24)}) {
        const std::string base = dir + "/" + scene.name;
        if (!writePpm(base + ".ppm", scene.image)) return 1;
        floodFill(scene.image, scene.seedX, scene.seedY, kRed);
        if (!writePpm(base + "_filled.ppm", scene.image)) return 1;
        seeds += std::string(scene.name) + " " + std::to_string(scene.seedX) + " " + std::to_string(scene.seedY) + " " +
                 std::to_string(scene.region) + "\n";
    }
    const std::span bytes(reinterpret_cast<const uint8_t*>(seeds.data()), seeds.size());
    return platform::writeFileAtomically(dir + "/seeds.txt", bytes) ? 0 : 1;
}

// Runs before the benchmarks are registered and run.
const int kImagesWritten = [] {
    const char* dir = std::getenv("PIXMARA_FILL_PPM_DIR");
    if (!dir || !*dir) return 0;
    std::exit(writeImagesFor(dir));
}();

}  // namespace

BENCHMARK_CAPTURE(fillBenchmark, open_8bit, false, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fillBenchmark, open_24bit, false, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fillBenchmark, maze_8bit, true, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fillBenchmark, maze_24bit, true, 24)->Unit(benchmark::kMillisecond);
