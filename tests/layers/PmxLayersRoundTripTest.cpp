// A frame with three layers and an alpha channel survives writing and
// reading PMX: layer pixels and fields, the alpha plane with its grey
// palette and marker, and so the compiled image.

#include <gtest/gtest.h>

#include <cstring>

#include "formats/pmx/PmxReader.h"
#include "formats/pmx/PmxWriter.h"
#include "layers/CompiledImage.h"
#include "layers/Compositing.h"
#include "LayerTestSupport.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {
// Compares only the pixel bytes of each row, so any row padding is ignored. For example, the
// 7-wide 24-bit layers compare 21 bytes per row, and the 8-bit plane compares 7.
bool samePixels(const COXDIB& a, const COXDIB& b) {
    // Different width, height or depth counts as different pixels.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.GetBitCount() != b.GetBitCount()) return false;
    const size_t row = size_t(a.Width()) * size_t(a.GetBitCount() / 8);
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), row) != 0) return false;
    return true;
}
}  // namespace

TEST(PmxLayers, ThreeLayersAndAnAlphaChannelRoundTrip) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 7, 5, {0, 0, 0});
    const int opacities[3] = {100, 40, 73};
    const int transparent[3] = {0, 5, 9};
    const bool visible[3] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        // Each layer gets its own opacity, transparent index and visibility, so a field lost or
        // swapped on reading shows up.
        frame.layers.push_back(makeLayer(7, 5, {0, 0, 0}, opacities[i], transparent[i], visible[i]));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) setPixel(frame.layers.back().image, x, y, {x * 30 + i, y * 50, 200 - 60 * i});
    }
    // The picture starts as a copy of layer 0.
    frame.image = frame.layers[0].image;
    // A current layer other than 0 shows that the index itself is stored.
    frame.currentLayer = 2;
    giveAlpha(frame, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) frame.alpha->Row(y)[x] = uint8_t(x * 40 + y);

    ByteWriter out;
    ASSERT_TRUE(writePmx(doc, out));
    CAnimDoc loaded;
    ASSERT_TRUE(readPmx(out.bytes(), loaded));
    ASSERT_EQ(loaded.frames.size(), 1u);
    AnimFrame& back = *loaded.frames[0];

    ASSERT_EQ(back.layers.size(), 3u);
    EXPECT_EQ(back.currentLayer, 2);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(samePixels(back.layers[i].image, frame.layers[i].image)) << "layer " << i;
        EXPECT_EQ(back.layers[i].visible, visible[i]);
        EXPECT_EQ(back.layers[i].opacity, opacities[i]);
        EXPECT_EQ(back.layers[i].transparentIndex, transparent[i]);
    }
    ASSERT_TRUE(back.hasAlpha && back.alpha);
    EXPECT_TRUE(back.alphaShown);
    // `giveAlpha` does not set `editingAlpha`, so it must still read back as `false`.
    EXPECT_FALSE(back.editingAlpha);
    EXPECT_TRUE(samePixels(*back.alpha, *frame.alpha));
    EXPECT_EQ(back.alpha->flags & 0xFF, kAlphaPlaneMarker);
    // Entry 77 samples the grey palette read back with the plane.
    EXPECT_EQ(back.alpha->GetPaletteEntry(77), makeColour(77, 77, 77));

    // The loaded frame is built from its layers and plane.
    ASSERT_TRUE(refreshCompiledImage(loaded, back, LayerServices{}));
    // The original is built whole the same way; equal pixels show the read-back data composes
    // alike.
    BuildCompiledImage(doc, frame, frame.image, true);
    EXPECT_TRUE(samePixels(back.image, frame.image));
}
