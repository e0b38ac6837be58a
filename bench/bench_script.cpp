// A script of 10,000 drag commands on a 1024 x 1024 true-colour picture,
// run without a window: reading and checking the text, then each drag
// through the tool dispatch (press, one move, release, with its undo step).
// Three brushes and tools: Paint with the Single Pixel brush, Paint with
// "Diam 3", and Line with "Diam 3".

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Commands.h"
#include "batch/ScriptHeadlessHost.h"
#include "batch/ScriptRunner.h"
#include "platform/Random.h"
#include "settings/SettingsStore.h"

namespace {

using namespace pixmara;
using namespace pixmara::batch;

std::string dragScript(const char* setup, int drags) {
    std::string script = "new image 1024 1024 true\n";
    script += setup;
    platform::LcgRandom random(7);
    for (int i = 0; i < drags; ++i) {
        // Strokes of up to 64 pixels anywhere on the picture.
        const int x = random.next() % 1024, y = random.next() % 1024;
        const int dx = random.next() % 129 - 64, dy = random.next() % 129 - 64;
        script += "drag " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(x + dx) + "," +
                  std::to_string(y + dy) + "\n";
    }
    return script;
}

void runDrags(benchmark::State& state, const char* setup) {
    const std::string script = dragScript(setup, 10000);
    for (auto _ : state) {
        std::ostringstream err;
        SettingsStore settings;
        platform::LcgRandom random(1);
        ScriptPrompter prompter(err);
        ScriptHeadlessHost host(prompter, settings, random);
        ScriptSession session(host, prompter, commandTable());
        const ScriptRunSummary summary = runScript(script, "bench", session, prompter, err);
        if (summary.exitCode != kScriptOk) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}

void BM_Script10000DragsPaintSinglePixel(benchmark::State& state) { runDrags(state, "tool paint\n"); }
void BM_Script10000DragsPaintDiam3(benchmark::State& state) { runDrags(state, "tool paint\nbrush \"Diam 3\"\n"); }
void BM_Script10000DragsLineDiam3(benchmark::State& state) { runDrags(state, "tool line\nbrush \"Diam 3\"\n"); }

BENCHMARK(BM_Script10000DragsPaintSinglePixel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Script10000DragsPaintDiam3)->Unit(benchmark::kMillisecond)->Iterations(3);
// Each Line press copies the whole frame for its rubber band, and each
// release records a whole-frame undo step: far slower than Paint.
BENCHMARK(BM_Script10000DragsLineDiam3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
