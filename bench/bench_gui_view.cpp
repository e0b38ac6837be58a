// Repainting an edit view: a 4096 x 4096 true-colour frame in a 1280 x 1024
// window at zoom 1/8, 1, 8 and 32, drawn the way the view draws (only the
// visible pixels, sampled straight from the image rows), next to the naive
// way (convert the whole image to a QImage, then let QPainter scale it).
// A 64 x 64 image-pixel dirty rectangle at zoom 8 is measured both ways too.
// Run: build/bench/bench_gui_view (offscreen; no display needed).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include "image/COXDIB.h"
#include "image/ui/DibImage.h"
#include "view/ui/ViewRenderer.h"

using namespace pixmara;

namespace {
constexpr int kSide = 4096;
const QSize kClient(1280, 1024);

const COXDIB& picture() {
    static const COXDIB image = [] {
        COXDIB dib;
        dib.Create(24, kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            uint8_t* row = dib.Row(y);
            for (int x = 0; x < kSide; ++x) {
                row[x * 3] = uint8_t(x);
                row[x * 3 + 1] = uint8_t(y);
                row[x * 3 + 2] = uint8_t(x ^ y);
            }
        }
        return dib;
    }();
    return image;
}

// zoomTimes8: 1 = 1/8, 8 = 1, 64 = 8, 256 = 32. The view looks at the middle of the image.
Viewport viewportFor(int64_t zoomTimes8) {
    Viewport vp;
    vp.zoom = double(zoomTimes8) / 8.0;
    vp.originX = -int(kSide / 2 * vp.zoom - kClient.width() / 2);
    vp.originY = -int(kSide / 2 * vp.zoom - kClient.height() / 2);
    vp.clampAndCentre(kSide, kSide, kClient.width(), kClient.height());
    return vp;
}

// 64 x 64 image pixels in the middle of the image, in window pixels.
QRect dirtyRect(const Viewport& vp) {
    const PixelRect r = vp.imageToWindowRect({kSide / 2, kSide / 2, kSide / 2 + 64, kSide / 2 + 64});
    return QRect(r.left, r.top, r.width(), r.height());
}

void naivePaint(QPainter& p, const QRegion& region, const Viewport& vp) {
    const QImage whole = qt::dibToQImage(picture());
    p.setClipRegion(region);
    p.fillRect(QRect(QPoint(0, 0), kClient), Qt::gray);
    p.drawImage(QRectF(vp.originX, vp.originY, kSide * vp.zoom, kSide * vp.zoom), whole);
}
}  // namespace

static void ViewFullRepaint(benchmark::State& state) {
    Viewport vp = viewportFor(state.range(0));
    ui::ViewRenderer renderer;
    QImage target(kClient, QImage::Format_RGB32);
    const QRegion all(QRect(QPoint(0, 0), kClient));
    for (auto _ : state) {
        QPainter p(&target);
        renderer.paint(p, all, &picture(), vp, kClient);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ViewFullRepaint)->Arg(1)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

static void NaiveFullRepaint(benchmark::State& state) {
    const Viewport vp = viewportFor(state.range(0));
    QImage target(kClient, QImage::Format_RGB32);
    const QRegion all(QRect(QPoint(0, 0), kClient));
    for (auto _ : state) {
        QPainter p(&target);
        naivePaint(p, all, vp);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(NaiveFullRepaint)->Arg(1)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

static void ViewDirtyRepaintZoom8(benchmark::State& state) {
    Viewport vp = viewportFor(64);
    ui::ViewRenderer renderer;
    QImage target(kClient, QImage::Format_RGB32);
    {
        QPainter p(&target);
        renderer.paint(p, QRegion(QRect(QPoint(0, 0), kClient)), &picture(), vp, kClient);
    }
    const QRegion dirty(dirtyRect(vp));
    for (auto _ : state) {
        QPainter p(&target);
        renderer.paint(p, dirty, &picture(), vp, kClient);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ViewDirtyRepaintZoom8)->Unit(benchmark::kMicrosecond);

static void NaiveDirtyRepaintZoom8(benchmark::State& state) {
    const Viewport vp = viewportFor(64);
    QImage target(kClient, QImage::Format_RGB32);
    const QRegion dirty(dirtyRect(vp));
    for (auto _ : state) {
        QPainter p(&target);
        naivePaint(p, dirty, vp);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(NaiveDirtyRepaintZoom8)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    picture();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
