// The image browser on a folder of 500 photographs of 1024 x 768 (JPEG,
// made once under the temporary folder): how long "Browse Files" takes to
// show its first screen of thumbnails (5 x 3 cells), and how long the
// user-interface thread is ever kept from handling input meanwhile
// (max_ui_stall_ms, the longest turn of the event loop). A second case
// scrolls to the end row by row while thumbnails are still being made;
// a third makes one thumbnail alone.
// Run: build/bench/bench_gui_browser (offscreen; no display needed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>

#include "batch/ui/ImageBrowserWindow.h"
#include "batch/ui/ThumbnailLoader.h"
#include "formats/FileFormats.h"
#include "platform/FileIO.h"
#include "platform/qt/QtPrompter.h"
#include "settings/SettingsStore.h"

using namespace pixmara;

namespace {

constexpr int kFiles = 500;

// A photograph-like picture: smooth gradients with some texture, so the
// JPEGs have the size and decoding cost of real photos.
std::vector<uint8_t> photoJpeg(int seed) {
    CodecFile file;
    CodecImage image;
    image.pixels.Create(24, 1024, 768);
    for (int y = 0; y < 768; ++y) {
        uint8_t* row = image.pixels.Row(y);
        for (int x = 0; x < 1024; ++x) {
            const int texture = int(40 * std::sin((x + seed * 13) * 0.05) * std::cos(y * 0.07));
            row[x * 3] = uint8_t(std::clamp(x / 5 + texture + seed, 0, 255));
            row[x * 3 + 1] = uint8_t(std::clamp(y / 4 - texture, 0, 255));
            row[x * 3 + 2] = uint8_t(std::clamp((x + y) / 8 + seed * 3 % 128, 0, 255));
        }
    }
    file.images.push_back(std::move(image));
    file.jpegQuality = 90;
    ByteWriter out;
    encodeWithCodec(FormatId::Jpeg, file, out);
    return out.bytes();
}

QString photoFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int i = 0; i < kFiles; ++i) {
            const auto bytes = photoJpeg(i % 37);
            char name[32];
            std::snprintf(name, sizeof name, "/photo%04d.jpg", i);
            platform::writeFileAtomically(dir.path().toStdString() + name, bytes);
        }
        return true;
    }();
    (void)made;
    return dir.path();
}

// Runs the event loop until `done`, returning the longest single turn.
template <class Done>
double runUntil(Done done, QElapsedTimer& clock, double limitMs = 60000) {
    double longest = 0;
    while (!done() && clock.elapsed() < limitMs) {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, turn.nsecsElapsed() / 1e6);
    }
    return longest;
}

struct Browser {
    QTemporaryDir config;
    SettingsStore settings{config.path().toStdString() + "/myConfig.ini"};
    ui::QtPrompter prompter;
    std::unique_ptr<ui::ImageBrowserWindow> window;

    Browser() {
        settings.putString("Browse", "Path", photoFolder().toStdString());
        window = std::make_unique<ui::ImageBrowserWindow>(nullptr, settings, prompter);
        window->resize(760, 680);
        window->show();
    }
};

}  // namespace

static void BrowserFirstScreen(benchmark::State& state) {
    double stall = 0, firstScreen = 0;
    int workers = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Browser b;
        const double longest = runUntil([&] { return b.window->screenComplete(); }, clock);
        const double elapsed = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(elapsed / 1000);
        firstScreen = std::max(firstScreen, elapsed);
        stall = std::max(stall, longest);
        workers = b.window->loader().workerCount();
        state.PauseTiming();
        b.window.reset();
        state.ResumeTiming();
    }
    state.counters["first_screen_ms"] = firstScreen;
    state.counters["max_ui_stall_ms"] = stall;
    state.counters["workers"] = workers;
}
BENCHMARK(BrowserFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

static void BrowserScrollToEndWhileLoading(benchmark::State& state) {
    double stall = 0, lastScreen = 0;
    for (auto _ : state) {
        Browser b;
        QElapsedTimer clock;
        clock.start();
        auto* bar = b.window->findChild<QScrollBar*>("scroll1724");
        // A row every 10 ms, as a held-down arrow would.
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + 1);
            QElapsedTimer step;
            step.start();
            stall = std::max(stall, runUntil([&] { return step.elapsed() >= 10; }, clock));
        }
        stall = std::max(stall, runUntil([&] { return b.window->screenComplete(); }, clock));
        const double elapsed = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(elapsed / 1000);
        lastScreen = std::max(lastScreen, elapsed);
        state.PauseTiming();
        runUntil([&] { return b.window->loader().idle(); }, clock);
        b.window.reset();
        state.ResumeTiming();
    }
    state.counters["scroll_and_last_screen_ms"] = lastScreen;
    state.counters["max_ui_stall_ms"] = stall;
}
BENCHMARK(BrowserScrollToEndWhileLoading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

static void OneThumbnail(benchmark::State& state) {
    const QString path = photoFolder() + "/photo0001.jpg";
    for (auto _ : state) benchmark::DoNotOptimize(ui::makeThumbnail(path, QSize(128, 104)).image.constBits());
}
BENCHMARK(OneThumbnail)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    photoFolder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
