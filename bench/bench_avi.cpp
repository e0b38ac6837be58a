// A 1,000-frame 640 x 480 movie (Motion JPEG unless PIXMARA_BENCH_MOVIE
// names another): opening it as a document
// (time to the first frame shown) and stepping through it frame by frame
// as Advance does. bench/avi_vs_ffmpeg.sh puts the stepping rate beside
// ffmpeg's own decoding of the same file. The movie is made by ffmpeg in
// a temporary folder (PIXMARA_BENCH_MOVIE names an existing one instead).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "anim/AviDocument.h"
#include "formats/DocumentLoad.h"
#include "view/PlaybackView.h"

namespace {

using namespace pixmara;

const std::string& moviePath() {
    static const std::string path = [] {
        if (const char* given = std::getenv("PIXMARA_BENCH_MOVIE")) return std::string(given);
        const std::string made = (std::filesystem::temp_directory_path() / "pixmara-bench-640x480-mjpeg.avi").string();
        if (!std::filesystem::exists(made)) {
            const std::string command = "ffmpeg -nostdin -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 1000 "
                                        "-c:v mjpeg -q:v 3 -pix_fmt yuvj420p '" + made + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) return std::string();
        }
        return made;
    }();
    return path;
}

std::unique_ptr<CAnimDoc> open() {
    platform::NullProgress progress;
    auto read = readDocumentFile(moviePath(), progress);
    return read ? std::move(*read) : nullptr;
}

void BM_OpenMovieToFirstFrame(benchmark::State& state) {
    if (moviePath().empty()) return state.SkipWithError("ffmpeg could not make the movie");
    for (auto _ : state) {
        auto doc = open();
        if (!doc || doc->frames[0]->image.IsEmpty()) return state.SkipWithError("the movie did not open");
        benchmark::DoNotOptimize(doc->frames[0]->image.GetBits());
    }
}
BENCHMARK(BM_OpenMovieToFirstFrame)->Unit(benchmark::kMillisecond);

// Showing every frame in turn, as Advance does; items per second are frames.
void BM_StepThroughMovie(benchmark::State& state) {
    if (moviePath().empty()) return state.SkipWithError("ffmpeg could not make the movie");
    auto doc = open();
    if (!doc) return state.SkipWithError("the movie did not open");
    PlaybackView view(*doc);
    int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < doc->frameCount; ++i) {
            view.showFrame(i);
            // Read as a window reads a shown frame: without asking to write.
            benchmark::DoNotOptimize(std::as_const(doc->frames[size_t(i)]->image).GetBits());
        }
        frames += doc->frameCount;
    }
    // Frames per second of processor time: the machine may be shared.
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_StepThroughMovie)->Unit(benchmark::kMillisecond);

// Jumping to frames far apart (each a seek to a key frame).
void BM_RandomFrames(benchmark::State& state) {
    if (moviePath().empty()) return state.SkipWithError("ffmpeg could not make the movie");
    auto doc = open();
    if (!doc) return state.SkipWithError("the movie did not open");
    PlaybackView view(*doc);
    int i = 0;
    for (auto _ : state) {
        i = (i + 397) % doc->frameCount;
        view.showFrame(i);
    }
}
BENCHMARK(BM_RandomFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
