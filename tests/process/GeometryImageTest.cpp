// Pixel arithmetic of the geometry operations: sizes, anchors, crop and
// pad, the three scaling filters, rotation and flips.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <tuple>
#include <set>

#include "image/AnimFrame.h"
#include "image/Palette.h"
#include "process/GeometryCrop.h"
#include "process/GeometryTurn.h"
#include "process/Resample.h"
#include "process/ResizeFrame.h"
#include "process/ResizeSettings.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// 24-bit image whose pixel (x, y) is (x, y, 7) as blue, green, red.
COXDIB positions(int w, int h) {
    // These tests call the geometry functions directly, with no document or command: newFrameSize
    // and anchorOffset arithmetic, loading and storing ResizeSettings, resizeFrame cropping,
    // padding and scaling a frame with its layers and alpha channel, resampleImage with the three
    // filters on 24-bit and palette images, and rotation and flips. positions fills each pixel
    // with its own coordinates, so every output pixel can be traced back to the source pixel it
    // came from. Palette cases also check that palette entries and index ranges survive.
    COXDIB image;
    image.Create(24, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Row(y) + x * 3;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
        }
    return image;
}

// The byte offset is x times bytes per pixel, so this helper is used only with 8-bit and 24-bit
// images.
const uint8_t* pixel(const COXDIB& image, int x, int y) { return image.Row(y) + x * image.GetBitCount() / 8; }

// Writes three bytes per pixel in blue, green, red order, so the image must be 24-bit.
void fillColour(COXDIB& image, uint8_t b, uint8_t g, uint8_t r) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            uint8_t* p = image.Row(y) + x * 3;
            p[0] = b, p[1] = g, p[2] = r;
        }
}

// The frame's depth, width and height fields are set to match the image, as resizeFrame and the
// rotation read them; the result of Create is not checked here.
AnimFrame frameOf(int bits, int w, int h) {
    AnimFrame f;
    f.image.Create(bits, w, h);
    f.depth = uint8_t(bits);
    f.width = w;
    f.height = h;
    return f;
}

}  // namespace

// 101 at 50% truncates to 50, 1% of 10 is raised to the minimum of 1, 33% of 7 is 2.31 and
// truncates to 2, and pixel sizes of 0 and -4 are each raised to 1 while the old size is ignored.
TEST(GeometrySize, PercentageAndPixelSizesPerFrame) {
    struct Case {
        int type, percentage, sizeX, sizeY, oldW, oldH, w, h;
    } cases[] = {
        {ResizeSettings::Percentage, 50, 0, 0, 101, 101, 50, 50},
        {ResizeSettings::Percentage, 50, 0, 0, 40, 40, 20, 20},
        {ResizeSettings::Percentage, 1, 0, 0, 10, 10, 1, 1},
        {ResizeSettings::Percentage, 200, 0, 0, 3, 5, 6, 10},
        {ResizeSettings::Percentage, 33, 0, 0, 100, 7, 33, 2},
        {ResizeSettings::Pixels, 50, 120, 80, 10, 10, 120, 80},
        {ResizeSettings::Pixels, 50, 0, -4, 10, 10, 1, 1},
    };
    for (const auto& c : cases) {
        ResizeSettings s;
        s.type = c.type;
        s.percentage = c.percentage;
        s.sizeX = c.sizeX;
        s.sizeY = c.sizeY;
        const FrameSize size = newFrameSize(s, c.oldW, c.oldH);
        EXPECT_EQ(size.width, c.w) << c.percentage << "% of " << c.oldW;
        EXPECT_EQ(size.height, c.h) << c.percentage << "% of " << c.oldH;
    }
}

// An offset is where the new image's top-left falls in the old image; a negative value means the
// new image reaches beyond the old one and is padded. Bottom-right of 50x30 in 200x100 is (200 -
// 50, 100 - 30) = (150, 70); CentreRight of 4x2 in 9x5 is (9 - 4, 5 / 2 - 2 / 2) = (5, 1).
TEST(GeometrySize, AnchorsSetTheCropOffset) {
    struct Case {
        CropAnchor anchor;
        int oldW, oldH, w, h, x, y;
    } cases[] = {
        {CropAnchor::Centre, 200, 100, 100, 100, 50, 0},
        {CropAnchor::Centre, 200, 200, 300, 300, -50, -50},
        {CropAnchor::TopLeft, 200, 200, 300, 300, 0, 0},
        {CropAnchor::BottomRight, 200, 100, 50, 30, 150, 70},
        {CropAnchor::TopCentre, 7, 7, 2, 2, 2, 0},  // 7 / 2 - 2 / 2: each halving on its own
        {CropAnchor::CentreRight, 9, 5, 4, 2, 5, 1},
        {CropAnchor::BottomLeft, 9, 5, 4, 8, 0, -3},
    };
    for (const auto& c : cases) {
        const CropOffset o = anchorOffset(c.anchor, c.oldW, c.oldH, c.w, c.h);
        EXPECT_EQ(o.x, c.x) << int(c.anchor);
        EXPECT_EQ(o.y, c.y) << int(c.anchor);
    }
}

TEST(GeometrySize, SettingsNamesIgnoreCaseAndDefaultsHold) {
    test::TempFolder dir;
    const std::string path = dir.file("myConfig.ini");
    // The file is written before the store opens it, with keys in lower and upper case so that
    // matching must ignore case.
    std::ofstream(path) << "[Resize]\nresize image=0\nPERCENTAGE=25\nresize filter type=9\n";
    SettingsStore store(path);
    ResizeSettings s = loadResizeSettings(store);
    EXPECT_FALSE(s.resizeImage);
    EXPECT_EQ(s.percentage, 25);
    // A stored filter value of 9 is out of range and falls back to Standard; keys absent from the
    // file keep the defaults checked below.
    EXPECT_EQ(s.filter, ResampleFilter::Standard);  // out-of-range value
    EXPECT_EQ(s.sizeX, 640);
    EXPECT_EQ(s.sizeY, 480);
    EXPECT_TRUE(s.aspectRatio);
    s.filter = ResampleFilter::Alternative;
    s.offsetX = -12;
    storeResizeSettings(store, s);
    // Alternative is stored as 2, and the names come back in their stored case when read with any
    // case.
    EXPECT_EQ(store.getInt("Resize", "Resize Filter Type", -1), 2);
    EXPECT_EQ(store.getInt("Resize", "Offset X", 0), -12);
    EXPECT_EQ(store.getInt("Resize", "Resize Image", -1), 0);
}

// Centring 200x200 in 300x300 gives an offset of -50, so the source lands on columns and rows 50
// to 249 and everything else takes the background colour.
TEST(GeometryCrop, LargerCentredCropPadsWithBackgroundAllRound) {
    AnimFrame f = frameOf(24, 200, 200);
    fillColour(f.image, 10, 20, 30);
    ResizeSettings s;
    s.resizeImage = false;
    s.sizeX = s.sizeY = 300;
    const CropOffset o = anchorOffset(CropAnchor::Centre, 200, 200, 300, 300);
    s.offsetX = o.x;
    s.offsetY = o.y;
    // makeColour takes red, green and blue, so the padding bytes read back in blue, green, red
    // order as 3, 2, 1.
    const uint32_t bg = makeColour(1, 2, 3);
    ASSERT_TRUE(resizeFrame(f, s, 0, bg));
    ASSERT_EQ(f.width, 300);
    ASSERT_EQ(f.image.Height(), 300);
    // The six sample points are the first and last columns inside the copy, the columns just
    // outside it on each side, and the rows just above and below it.
    for (const auto& [x, y, inside] : {std::tuple{49, 150, false}, std::tuple{50, 150, true}, std::tuple{249, 249, true},
                                       std::tuple{250, 10, false}, std::tuple{150, 49, false}, std::tuple{150, 250, false}}) {
        const uint8_t* p = pixel(f.image, x, y);
        if (inside) EXPECT_EQ((std::array{p[0], p[1], p[2]}), (std::array<uint8_t, 3>{10, 20, 30})) << x << "," << y;
        else EXPECT_EQ((std::array{p[0], p[1], p[2]}), (std::array<uint8_t, 3>{3, 2, 1})) << x << "," << y;
    }
}

// Centring 100x100 in 200x100 gives an offset of (50, 0), so new column 0 is old column 50 and new
// column 99 is old column 149, with rows unchanged.
TEST(GeometryCrop, CentredCropKeepsTheMiddle) {
    AnimFrame f = frameOf(24, 200, 100);
    f.image = positions(200, 100);
    ResizeSettings s;
    s.resizeImage = false;
    s.sizeX = s.sizeY = 100;
    const CropOffset o = anchorOffset(CropAnchor::Centre, 200, 100, 100, 100);
    s.offsetX = o.x;
    s.offsetY = o.y;
    ASSERT_TRUE(resizeFrame(f, s, 0, 0));
    EXPECT_EQ(pixel(f.image, 0, 0)[0], 50);
    EXPECT_EQ(pixel(f.image, 99, 99)[0], 149);
    EXPECT_EQ(pixel(f.image, 99, 99)[1], 99);
}

// Each size exercises a different path: 7x5 shrinks both ways, 33x40 enlarges both, 3x19 shrinks
// the width and enlarges the height, and 1x1 collapses everything. A flat colour must come out
// exactly, with no rounding drift.
TEST(GeometryResample, EveryFilterKeepsAFlatColourFlat) {
    for (ResampleFilter filter : {ResampleFilter::None, ResampleFilter::Standard, ResampleFilter::Alternative}) {
        for (const auto& [w, h] : {std::pair{7, 5}, std::pair{33, 40}, std::pair{3, 19}, std::pair{1, 1}}) {
            COXDIB source;
            ASSERT_TRUE(source.Create(24, 13, 11));
            fillColour(source, 200, 1, 99);
            COXDIB out;
            ASSERT_TRUE(resampleImage(source, w, h, filter, 256, out));
            ASSERT_EQ(out.Width(), w);
            ASSERT_EQ(out.Height(), h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = pixel(out, x, y);
                    ASSERT_EQ((std::array{p[0], p[1], p[2]}), (std::array<uint8_t, 3>{200, 1, 99}))
                        << int(filter) << " " << w << "x" << h << " at " << x << "," << y;
                }
        }
    }
}

// On a 5x3 source scaled to 3x7, columns map to trunc(x * 5 / 3) = 0, 1, 3 and rows to trunc(y * 3
// / 7) = 0, 0, 0, 1, 1, 2, 2.
TEST(GeometryResample, NoFilterTakesThePixelAtTheTruncatedPosition) {
    const COXDIB source = positions(5, 3);
    COXDIB out;
    ASSERT_TRUE(resampleImage(source, 3, 7, ResampleFilter::None, 256, out));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(pixel(out, x, y)[0], int(x * 5.0 / 3)) << x;
            EXPECT_EQ(pixel(out, x, y)[1], int(y * 3.0 / 7)) << y;
        }
}

TEST(GeometryResample, StandardShrinkAveragesTheCoveredPixels) {
    // Halving: each new pixel is the mean of its 2 x 2 block.
    COXDIB source;
    ASSERT_TRUE(source.Create(24, 4, 2));
    // Only the blue bytes are set; green and red stay as Create left them in both images.
    const uint8_t blues[2][4] = {{0, 100, 10, 11}, {200, 40, 12, 13}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source.Row(y)[x * 3] = blues[y][x];
    COXDIB out;
    // Width 4 to 2 and height 2 to 1 both shrink, so Standard averages whole 2x2 blocks.
    ASSERT_TRUE(resampleImage(source, 2, 1, ResampleFilter::Standard, 256, out));
    EXPECT_EQ(pixel(out, 0, 0)[0], 85);  // (0 + 100 + 200 + 40) / 4
    EXPECT_EQ(pixel(out, 1, 0)[0], 12);  // 11.5 rounds to 12

    // A third of the width: one and a half source pixels per new pixel.
    COXDIB row;
    ASSERT_TRUE(row.Create(24, 3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) row.Row(y)[x * 3] = uint8_t(x == 1 ? 90 : 0);
    ASSERT_TRUE(resampleImage(row, 2, 1, ResampleFilter::Standard, 256, out));
    EXPECT_EQ(pixel(out, 0, 0)[0], 30);  // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(pixel(out, 1, 0)[0], 30);
}

TEST(GeometryResample, StandardEnlargementInterpolatesBetweenNeighbours) {
    COXDIB source;
    ASSERT_TRUE(source.Create(24, 2, 1));
    source.Row(0)[0] = 0;
    source.Row(0)[3] = 200;
    COXDIB out;
    // Doubling 2 pixels to 4: the middle pixels sit a quarter and three quarters of the way from 0
    // to 200, giving 50 and 150.
    ASSERT_TRUE(resampleImage(source, 4, 1, ResampleFilter::Standard, 256, out));
    // Centres at -0.25, 0.25, 0.75, 1.25 of the source: clamped at the ends.
    EXPECT_EQ(pixel(out, 0, 0)[0], 0);
    EXPECT_EQ(pixel(out, 1, 0)[0], 50);
    EXPECT_EQ(pixel(out, 2, 0)[0], 150);
    EXPECT_EQ(pixel(out, 3, 0)[0], 200);
    // Shrinking one side only still interpolates (no averaging).
    COXDIB tall = positions(4, 4);
    // 4x4 to 8x2 doubles the width and halves the height; this call only has to succeed with the
    // right size.
    ASSERT_TRUE(resampleImage(tall, 8, 2, ResampleFilter::Standard, 256, out));
    EXPECT_EQ(out.Width(), 8);
}

// A hard step from 0 to 240 is doubled to 8 pixels. The output must mirror around the middle
// (pairs summing to 240 within 1), never fall from left to right, and leave both middle pixels
// strictly between the two levels.
TEST(GeometryResample, AlternativeFilterSmoothsAnEdgeSymmetrically) {
    COXDIB source;
    ASSERT_TRUE(source.Create(24, 4, 1));
    for (int x = 0; x < 4; ++x) source.Row(0)[x * 3] = x < 2 ? 0 : 240;
    COXDIB out;
    ASSERT_TRUE(resampleImage(source, 8, 1, ResampleFilter::Alternative, 256, out));
    for (int x = 0; x < 8; ++x) {
        EXPECT_NEAR(int(pixel(out, x, 0)[0]) + int(pixel(out, 7 - x, 0)[0]), 240, 1) << x;
        if (x > 0) {
            EXPECT_GE(pixel(out, x, 0)[0], pixel(out, x - 1, 0)[0]);
        }
    }
    EXPECT_GT(pixel(out, 3, 0)[0], 0);
    EXPECT_LT(pixel(out, 4, 0)[0], 240);
}

TEST(GeometryResample, PaletteImagesStayOnTheirPalette) {
    // Black and white stripes with a grey entry beyond the 2-entry palette.
    COXDIB source;
    ASSERT_TRUE(source.Create(8, 8, 8));
    // Every entry is black except 1 (white), 2 (grey) and 77 (near black), so a wrong index or a
    // lost palette shows up.
    for (int i = 0; i < 256; ++i) source.SetPaletteEntry(i, makeColour(0, 0, 0));
    source.SetPaletteEntry(1, makeColour(255, 255, 255));
    source.SetPaletteEntry(2, makeColour(128, 128, 128));
    source.SetPaletteEntry(77, makeColour(9, 9, 9));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) source.Row(y)[x] = uint8_t(x % 2);
    for (ResampleFilter filter : {ResampleFilter::Standard, ResampleFilter::Alternative}) {
        // A palette size of 2 limits the output to indices 0 and 1; with 256 the averaged grey of
        // the stripes can map to entry 2.
        for (int paletteSize : {2, 256}) {
            COXDIB out;
            ASSERT_TRUE(resampleImage(source, 3, 3, filter, paletteSize, out));
            ASSERT_EQ(out.GetBitCount(), 8);
            // The source palette is carried over whole, even entries that no pixel uses.
            EXPECT_EQ(out.GetPaletteEntry(77), makeColour(9, 9, 9));
            std::set<int> used;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) used.insert(out.Row(y)[x]);
            for (int index : used) EXPECT_LT(index, paletteSize);
            // With the whole palette the averaged grey is there to be chosen.
            if (paletteSize == 256) {
                EXPECT_TRUE(used.count(2)) << int(filter);
            }
        }
    }
    COXDIB out;
    // Doubling the width with no filter repeats each column, so the stripes become two pixels
    // wide: (x / 2) % 2.
    ASSERT_TRUE(resampleImage(source, 16, 8, ResampleFilter::None, 256, out));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(out.Row(3)[x], (x / 2) % 2);
}

// Each call returns false: a width of 70000, a width of 0, and a source that was never created.
TEST(GeometryResample, RefusesSizesBeyondTheLimits) {
    const COXDIB source = positions(4, 4);
    COXDIB out;
    EXPECT_FALSE(resampleImage(source, 70000, 1, ResampleFilter::Standard, 256, out));
    EXPECT_FALSE(resampleImage(source, 0, 5, ResampleFilter::None, 256, out));
    EXPECT_FALSE(resampleImage(COXDIB{}, 5, 5, ResampleFilter::None, 256, out));
}

// One resizeFrame call scales the main image, every layer and the alpha channel to the same new
// size, and the alpha channel stays 8-bit.
TEST(GeometryResample, FrameImagesAreResizedTogether) {
    AnimFrame f = frameOf(24, 40, 20);
    f.layers.resize(2);
    for (auto& layer : f.layers) layer.image = positions(40, 20);
    f.alpha = std::make_unique<COXDIB>();
    f.alpha->Create(8, 40, 20);
    f.hasAlpha = true;
    ResizeSettings s;
    s.type = ResizeSettings::Percentage;
    s.percentage = 50;
    ASSERT_TRUE(resizeFrame(f, s, 0, 0));
    EXPECT_EQ(f.width, 20);
    EXPECT_EQ(f.height, 10);
    for (const auto& layer : f.layers) EXPECT_EQ(layer.image.Width(), 20);
    EXPECT_EQ(f.alpha->Height(), 10);
    EXPECT_EQ(f.alpha->GetBitCount(), 8);

    // An alpha channel without pixels is dropped.
    AnimFrame g = frameOf(24, 4, 4);
    g.alpha = std::make_unique<COXDIB>();
    g.hasAlpha = true;
    ASSERT_TRUE(resizeFrame(g, s, 0, 0));
    EXPECT_FALSE(g.alpha);
    EXPECT_FALSE(g.hasAlpha);
}

TEST(GeometryResample, TheAlphaChannelOfA1Or4BitFrameKeepsItsLevels) {
    // Opaque and clear pixels in a checkerboard, halved with averaging: the
    // alpha channel's 256 grey levels give half-covered pixels near 128,
    // whatever the depth of the picture beside it.
    for (const int depth : {1, 4}) {
        SCOPED_TRACE(depth);
        AnimFrame f = frameOf(8, 8, 8);
        f.depth = uint8_t(depth);
        f.alpha = std::make_unique<COXDIB>();
        ASSERT_TRUE(f.alpha->Create(8, 8, 8));
        // A grey ramp palette makes each index equal its level, so the index read back is the
        // alpha level.
        for (int i = 0; i < 256; ++i) f.alpha->SetPaletteEntry(i, uint32_t(i) * 0x010101u);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) f.alpha->Row(y)[x] = (x + y) % 2 ? 255 : 0;
        f.hasAlpha = true;
        ResizeSettings s;
        s.type = ResizeSettings::Percentage;
        s.percentage = 50;
        s.filter = ResampleFilter::Standard;
        ASSERT_TRUE(resizeFrame(f, s, 0, 0));
        ASSERT_EQ(f.alpha->Width(), 4);
        // Each output pixel averages two 0 and two 255 entries, 127.5, so values from 120 to 136
        // are accepted; pixel (1, 1) is away from the edges.
        const int level = f.alpha->Row(1)[1];
        EXPECT_GE(level, 120);
        EXPECT_LE(level, 136);
    }
}

// A 3x2 frame turned clockwise becomes 2x3, and new pixel (x, y) is old pixel (y, 1 - x), with 1
// being the old height minus one; old (0, 1), the bottom-left, comes out at (0, 0).
TEST(GeometryTurn, RotationPutsTheOldBottomLeftPixelTopLeft) {
    for (int bits : {8, 24}) {
        AnimFrame f = frameOf(bits, 3, 2);
        if (bits == 24) f.image = positions(3, 2);
        else
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) f.image.Row(y)[x] = uint8_t(10 * x + y);
        f.image.SetPaletteEntry(200, 0x123456);
        const COXDIB old = f.image;
        ASSERT_TRUE(rotateFrameClockwise(f));
        ASSERT_EQ(f.width, 2);
        ASSERT_EQ(f.height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(std::memcmp(pixel(f.image, x, y), pixel(old, y, 1 - x), size_t(bits / 8)), 0)
                    << bits << " bits at " << x << "," << y;
        // Rotation must keep the palette of an 8-bit image; entry 200 is checked because no pixel
        // uses it.
        if (bits == 8) {
            EXPECT_EQ(f.image.GetPaletteEntry(200), 0x123456u);
        }
    }
}

TEST(GeometryTurn, FlipsMirrorRowsAndColumns) {
    // A 1x1 image must map onto itself; 5x3 and 4x4 cover odd and even widths and heights.
    for (const auto& [w, h] : {std::pair{5, 3}, std::pair{4, 4}, std::pair{1, 1}}) {
        const COXDIB old = positions(w, h);
        COXDIB horizontal = old, vertical = old;
        flipImageHorizontally(horizontal);
        flipImageVertically(vertical);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(std::memcmp(pixel(horizontal, x, y), pixel(old, w - 1 - x, y), 3), 0);
                EXPECT_EQ(std::memcmp(pixel(vertical, x, y), pixel(old, x, h - 1 - y), 3), 0);
            }
    }
    // An 8-bit row 1, 2, 3 checks that horizontal flipping moves single-byte pixels, not
    // three-byte groups.
    COXDIB indices;
    ASSERT_TRUE(indices.Create(8, 3, 1));
    indices.Row(0)[0] = 1, indices.Row(0)[1] = 2, indices.Row(0)[2] = 3;
    flipImageHorizontally(indices);
    EXPECT_EQ(indices.Row(0)[0], 3);
    EXPECT_EQ(indices.Row(0)[2], 1);
}
