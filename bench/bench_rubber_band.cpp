// One stroke of each rubber-band tool (press, three drag steps, release)
// on an 8000 x 8000 true-colour picture with two layers, run as a script
// runs it: through the painter's tool dispatch on a view without a window,
// with undo steps recorded. Crop's release crops the picture, and Magnify's
// release zooms the view, so those two are timed from the press through the
// drag and then cancelled as Escape does. The strokes are short (a few hundred
// pixels); the work that should not grow with the picture is what is measured.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Commands.h"
#include "batch/ScriptHeadlessHost.h"
#include "batch/ScriptRunner.h"
#include "layers/LayerOperations.h"
#include "platform/Random.h"
#include "settings/SettingsStore.h"
#include "view/PainterState.h"

namespace {

using namespace pixmara;
using namespace pixmara::batch;

constexpr int kSide = 8000;

struct LayeredPicture {
    std::ostringstream err;
    SettingsStore settings;
    platform::LcgRandom random{1};
    ScriptPrompter prompter{err};
    ScriptHeadlessHost host{prompter, settings, random};
    ScriptSession session{host, prompter, commandTable()};
    bool ready = false;

    LayeredPicture() {
        const std::string script = "new image " + std::to_string(kSide) + " " + std::to_string(kSide) + " true\n";
        if (runScript(script, "bench", session, prompter, err).exitCode != kScriptOk) return;
        CAnimDoc* doc = host.document();
        AnimFrame* frame = doc ? doc->FrameAt(0) : nullptr;
        if (!frame) return;
        LayerServices services;
        ready = addLayer(*doc, *frame, services) && addLayer(*doc, *frame, services);
        host.showFrame(0);
    }
};

LayeredPicture& picture() {
    static LayeredPicture p;
    return p;
}

void stroke(benchmark::State& state, ToolId tool, bool timeRelease) {
    LayeredPicture& p = picture();
    if (!p.ready) {
        state.SkipWithError(("no layered picture: " + p.err.str()).c_str());
        return;
    }
    PainterState& painter = p.host.painter();
    int row = 1000;
    for (auto _ : state) {
        // The grab tools hand back to the previous tool after their release.
        state.PauseTiming();
        if (painter.currentId() != tool) painter.chooseTool(tool);
        state.ResumeTiming();
        row = row >= 7000 ? 1000 : row + 37;
        painter.tools.down(kLeftButton, 2000, row);
        painter.tools.move(kLeftButton, 2100, row + 60);
        painter.tools.move(kLeftButton, 2200, row + 120);
        painter.tools.move(kLeftButton, 2300, row + 180);
        if (timeRelease) {
            painter.tools.up(0, 2300, row + 180);
        } else {
            // Escape takes the band away without cropping or zooming.
            state.PauseTiming();
            painter.tools.cancel();
            state.ResumeTiming();
        }
    }
}

void BM_LineStroke8000(benchmark::State& s) { stroke(s, ToolId::Line, true); }
void BM_CurveBaseLine8000(benchmark::State& s) { stroke(s, ToolId::Curve, true); }
void BM_UnfilledSquare8000(benchmark::State& s) { stroke(s, ToolId::UnfilledSquare, true); }
void BM_FilledSquare8000(benchmark::State& s) { stroke(s, ToolId::FilledSquare, true); }
void BM_UnfilledCircle8000(benchmark::State& s) { stroke(s, ToolId::UnfilledCircle, true); }
void BM_FilledCircle8000(benchmark::State& s) { stroke(s, ToolId::FilledCircle, true); }
void BM_GrabSquareBrush8000(benchmark::State& s) { stroke(s, ToolId::GrabSquareBrush, true); }
void BM_CustomBrushSize8000(benchmark::State& s) { stroke(s, ToolId::CustomBrushSize, true); }
void BM_GrabShapedBrush8000(benchmark::State& s) { stroke(s, ToolId::GrabShapedBrush, true); }
void BM_CropDrag8000(benchmark::State& s) { stroke(s, ToolId::Crop, false); }
void BM_MagnifyDrag8000(benchmark::State& s) { stroke(s, ToolId::Magnify, false); }

BENCHMARK(BM_LineStroke8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CurveBaseLine8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_UnfilledSquare8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FilledSquare8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_UnfilledCircle8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FilledCircle8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GrabSquareBrush8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CustomBrushSize8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GrabShapedBrush8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CropDrag8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_MagnifyDrag8000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
