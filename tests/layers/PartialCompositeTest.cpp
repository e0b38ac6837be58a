// The compiled image kept up to date rectangle by rectangle: after random
// strokes on random layers (and on the alpha channel), with the changed
// rectangles reported the way the painting host reports them, it equals a
// whole build byte for byte, with every kernel set.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "layers/CompiledImage.h"
#include "layers/Compositing.h"
#include "LayerTestSupport.h"
#include "support/NullViewLink.h"
#include "view/PainterState.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

using compositing::KernelSet;

// What the painting host does with a changed rectangle.
class CompiledImageObserver : public PaintObserver {
public:
    explicit CompiledImageObserver(AnimFrame& f) : frame(f) {}
    void pixelsChanged(const PixelRect& r) override { compiledImageChanged(frame, r.left, r.top, r.right, r.bottom); }
    void toolChanged() override {}
    AnimFrame& frame;
};

Rgb randomColour(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    return {byte(rng), byte(rng), byte(rng)};
}

// A frame of odd size with layers of random colour bands (white holes
// included), opacities, visibility and transparent colours, and sometimes
// a shown alpha channel.
void buildRandomFrame(CAnimDoc& doc, AnimFrame& frame, std::mt19937& rng) {
    std::uniform_int_distribution<int> count(2, 5), opacity(0, 100), coin(0, 3), index(-1, 3);
    const int w = frame.image.Width(), h = frame.image.Height();
    const int layers = count(rng);
    for (int i = 0; i < layers; ++i) {
        Layer layer = makeLayer(w, h, randomColour(rng), i == 0 ? 100 : opacity(rng), index(rng), coin(rng) != 0);
        for (int y = 0; y < h; y += 7)
            for (int x = (y * 3) % 11; x < w; x += 13) setPixel(layer.image, x, y, coin(rng) ? Rgb{255, 255, 255} : randomColour(rng));
        frame.layers.push_back(std::move(layer));
    }
    frame.currentLayer = 0;
    if (coin(rng) == 0) {
        giveAlpha(frame, 200);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) frame.alpha->Row(y)[x] = uint8_t((x * 5 + y * 3) & 0xFF);
    }
    doc.trueColourTable[1] = makeColour(10, 20, 30);
    frame.compositeBuilt = false;
}

class PartialComposite : public test::EachKernelTest {};

}  // namespace

TEST_P(PartialComposite, RandomStrokesOnRandomLayersGiveTheWholeBuild) {
    int partialRefreshes = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(uint32_t(seed) * 7919u);
        CAnimDoc doc;
        AnimFrame& frame = addTrueColourFrame(doc, 97 + seed * 13, 61 + seed * 7, {40, 80, 120});
        buildRandomFrame(doc, frame, rng);
        LayerServices services;
        ASSERT_TRUE(refreshCompiledImage(doc, frame, services));

        NullViewLink view;
        view.clientW = view.clientH = 400;
        CompiledImageObserver observer(frame);
        PainterState painter;
        painter.observer = &observer;
        painter.bind(&doc, &frame, &view);
        painter.chooseTool(ToolId::Paint);
        const int shapes[] = {1037, 1031, 1300};  // Diam 31, Diam 5, one pixel
        std::uniform_int_distribution<int> anyX(-20, frame.image.Width() + 20), anyY(-20, frame.image.Height() + 20);
        std::uniform_int_distribution<int> pick(0, 1000);

        for (int stroke = 0; stroke < 25; ++stroke) {
            // A random layer or the alpha channel, a random brush, effects sometimes.
            const int target = pick(rng) % (int(frame.layers.size()) + (frame.alpha ? 1 : 0));
            frame.editingAlpha = target == int(frame.layers.size());
            if (!frame.editingAlpha) frame.currentLayer = target;
            painter.bind(&doc, &frame, &view);
            painter.chooseShape(shapes[pick(rng) % 3]);
            painter.settings.brushEffectsOn = pick(rng) % 3 == 0;
            painter.settings.effects.fxType = kFxTransparency;
            doc.foreground = uint8_t(1 + pick(rng) % 255);
            const Rgb c = randomColour(rng);
            doc.trueColourTable[doc.foreground] = makeColour(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
            painter.coloursChanged();
            Point p{anyX(rng), anyY(rng)};
            painter.tools.down(kLeftButton, p.x, p.y);
            for (int step = 0; step < 4; ++step) {
                p = {anyX(rng), anyY(rng)};
                painter.tools.move(kLeftButton, p.x, p.y);
            }
            painter.tools.up(0, p.x, p.y);
            // Hover moves draw the brush preview, as between strokes.
            painter.tools.move(0, anyX(rng), anyY(rng));

            if (frame.compositeBuilt && frame.staleLeft < frame.staleRight) ++partialRefreshes;
            refreshCompiledImage(doc, frame, services);
            COXDIB whole;
            BuildCompiledImage(doc, frame, whole, true);
            ASSERT_EQ(whole.ImageSize(), frame.image.ImageSize());
            ASSERT_EQ(0, std::memcmp(whole.GetBits(), frame.image.GetBits(), size_t(whole.ImageSize())))
                << "seed " << seed << " stroke " << stroke;
        }
    }
    // Most refreshes composed only the changed rectangle.
    EXPECT_GT(partialRefreshes, 100);
}

TEST_P(PartialComposite, ChangedRectanglesAreComposedAndNothingElse) {
    // Rectangles reach to and past every edge, including empty ones.
    struct Case {
        int left, top, right, bottom;
    };
    const Case cases[] = {{0, 0, 1, 1}, {-5, -5, 3, 200}, {40, 10, 41, 60}, {90, 50, 300, 300}, {20, 20, 20, 30}};
    for (const Case& c : cases) {
        std::mt19937 rng(99);
        CAnimDoc doc;
        AnimFrame& frame = addTrueColourFrame(doc, 101, 67, {0, 0, 0});
        buildRandomFrame(doc, frame, rng);
        LayerServices services;
        refreshCompiledImage(doc, frame, services);
        // Every layer changes everywhere, but only the rectangle is reported.
        for (Layer& layer : frame.layers) fill(layer.image, randomColour(rng));
        const COXDIB before = frame.image;
        compiledImageChanged(frame, c.left, c.top, c.right, c.bottom);
        refreshCompiledImage(doc, frame, services);
        COXDIB whole;
        BuildCompiledImage(doc, frame, whole, true);
        for (int y = 0; y < 67; ++y)
            for (int x = 0; x < 101; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(pixelAt(frame.image, x, y), pixelAt(inside ? whole : before, x, y))
                    << x << "," << y << " inside " << inside;
            }
    }
}

TEST(PartialCompositeRules, AFrameWaitingForAWholeBuildGetsTheWholeBuild) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 30, 20, {0, 0, 0});
    frame.layers.push_back(makeLayer(30, 20, {10, 20, 30}));
    frame.layers.push_back(makeLayer(30, 20, {200, 100, 50}, 50));
    LayerServices services;
    // Never built: a rectangle does not stand in for the whole build.
    compiledImageChanged(frame, 0, 0, 2, 2);
    EXPECT_TRUE(refreshCompiledImage(doc, frame, services));
    COXDIB whole;
    BuildCompiledImage(doc, frame, whole, true);
    EXPECT_EQ(pixelAt(frame.image, 29, 19), pixelAt(whole, 29, 19));
    // Built and nothing changed: nothing to do.
    EXPECT_FALSE(refreshCompiledImage(doc, frame, services));
    // A compiled image of another size than its layers is built whole.
    frame.image.Create(24, 5, 5);
    compiledImageChanged(frame, 0, 0, 1, 1);
    EXPECT_TRUE(refreshCompiledImage(doc, frame, services));
    EXPECT_EQ(frame.image.Width(), 30);
    EXPECT_EQ(pixelAt(frame.image, 29, 19), pixelAt(whole, 29, 19));
}

INSTANTIATE_TEST_SUITE_P(Kernels, PartialComposite,
                         ::testing::Values(KernelSet::Portable, KernelSet::Avx2, KernelSet::Avx512), test::kernelName);
