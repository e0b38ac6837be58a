/*
 * Checks the rubber band that the shape tools draw while a button is held. The first test works on
 * tiny 24-bit and 8-bit images: bright pixels get black or the palette's darkest index, dark
 * pixels get white or the brightest index, and erase shows the original again. The parameterised
 * test drags each band-drawing tool along a fixed path over noise. After every move it compares
 * the band's picture with a copy of the image taken at the press, drawn over with only the current
 * outline, and checks that the image itself is untouched. It then repeats the stroke with one
 * move, requires the same pixels and undo counts, and checks that Undo restores the picture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "support/PaintHarness.h"
#include "view/RubberBand.h"
#include "view/StrokeWalk.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {
namespace {

TEST(RubberBand, ContrastPixelsAndErase) {
    COXDIB tc;
    ASSERT_TRUE(tc.Create(24, 4, 1));
    uint8_t* row = tc.Row(0);
    // Bytes 3 to 5 are the second pixel; the first pixel keeps its initial bytes.
    row[3] = row[4] = row[5] = 20;     // pixel 1 dark
    row[6] = 200, row[7] = 100, row[8] = 80;  // pixel 2: (80 + 100 + 200) / 3 = 126, still dark
    RubberBand band;
    band.capture(tc, 256);
    for (int x = 0; x < 4; ++x) band.plotContrast(tc, x, 0);
    const COXDIB b = band.picture(tc);
    EXPECT_EQ(b.Row(0)[0], 0);    // white paper: black band
    EXPECT_EQ(b.Row(0)[3], 255);  // dark pixels: white band
    EXPECT_EQ(b.Row(0)[6], 255);
    // After erase the band shows the image's own value again, 20 for the dark pixel.
    band.erase(tc, 1, 0);
    EXPECT_EQ(band.shown(tc, 1, 0)[0], 20);
    band.plotContrast(tc, 9, 0);  // outside: ignored

    COXDIB pal;
    // A 2 x 1 palette image: index 0 is near white, indices 1 and 3 are black and index 2 is pure
    // white, so darkest and brightest each have a unique answer once ties go to the lower index.
    ASSERT_TRUE(pal.Create(8, 2, 1));
    Palette p = pal.GetPalette();
    p.setColour(0, makeColour(250, 250, 250));
    p.setColour(1, makeColour(0, 0, 0));
    p.setColour(2, makeColour(255, 255, 255));
    p.setColour(3, makeColour(0, 0, 0));
    pal.SetPalette(p);
    pal.Row(0)[1] = 1;
    band.capture(pal, 4);
    EXPECT_EQ(band.darkest, 1) << "the first index reaching the extreme";
    EXPECT_EQ(band.brightest, 2);
    // Pixel 0 holds index 0, whose average of 250 counts as bright, so it shows the darkest index
    // 1; pixel 1 holds black index 1, so it shows the brightest index 2.
    band.plotContrast(pal, 0, 0);
    band.plotContrast(pal, 1, 0);
    EXPECT_EQ(band.shown(pal, 0, 0)[0], 1);
    EXPECT_EQ(band.shown(pal, 1, 0)[0], 2);
}


// ---- The band drawn by the tools, against a whole copy of the image.

namespace strokes {

using test::PaintHarness;
using Shape = std::set<std::pair<int, int>>;

// A picture of noise, so contrast pixels of both kinds occur.
void fillNoise(PaintHarness& h) {
    // A linear congruential generator with a fixed seed, so both harnesses in a test get identical
    // noise; only its upper bits are returned.
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    // 24-bit images take the low 24 bits as a colour, 8-bit images take the value mod 256 as an
    // index, so both dark and bright pixels occur.
    for (int y = 0; y < h.image().Height(); ++y)
        for (int x = 0; x < h.image().Width(); ++x)
            h.setPixel(x, y, h.image().GetBitCount() == 24 ? (next() & 0xFFFFFFu) : next() % 256);
}

void addSegment(Shape& shape, Point a, Point b) {
    // walkSegment visits each point of the segment, and the set absorbs points shared by adjacent
    // segments.
    walkSegment(a, b, [&](Point q) { shape.insert({q.x, q.y}); });
}

// The outline the tool holds now, as its band should show it.
Shape currentShape(const Tool& tool, Point at) {
    Shape shape;
    // While dragging, Line and Curve show a straight line from the press to the cursor; the circle
    // tools show the ellipse outline of tool.rect; the squares, Crop, Magnify and the grab tool
    // show the rectangle outline. An empty rect yields an empty shape, which the test rejects.
    switch (tool.id()) {
        case ToolId::Line:
        case ToolId::Curve:
            addSegment(shape, tool.press, at);
            break;
        case ToolId::UnfilledCircle:
        case ToolId::FilledCircle:
            if (!tool.rect.empty())
                for (const ShapePoint& p : ellipseOutline({tool.rect.left, tool.rect.top, tool.rect.right, tool.rect.bottom}))
                    shape.insert({p.x, p.y});
            break;
        default:
            if (!tool.rect.empty())
                for (const ShapeSegment& s :
                     rectangleOutline({tool.rect.left, tool.rect.top, tool.rect.right, tool.rect.bottom}))
                    addSegment(shape, {s.x0, s.y0}, {s.x1, s.y1});
    }
    return shape;
}

// What a copy of the whole image taken at the press shows with the shape
// drawn on it in contrast pixels.
COXDIB wholeCopyWith(const COXDIB& image, const Shape& shape, const RubberBand& band) {
    COXDIB copy;
    copy.CopyFrom(image);
    // Outline points outside the image are skipped, matching the band's clipping.
    for (const auto& [x, y] : shape) {
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
        if (image.GetBitCount() == 24) {
            const uint8_t* s = image.Row(y) + x * 3;
            uint8_t* d = copy.Row(y) + x * 3;
            // A 24-bit pixel whose byte average is below 128 becomes all 255, otherwise all 0; for
            // example (80 + 100 + 200) / 3 = 126 gives white.
            d[0] = d[1] = d[2] = (s[0] + s[1] + s[2]) / 3 < 128 ? 255 : 0;
        } else {
            // For 8-bit images the palette colour decides dark or bright, and the band's own
            // darkest and brightest indices are written.
            const uint32_t c = image.GetPaletteEntry(image.Row(y)[x]);
            const bool dark = (colourRed(c) + colourGreen(c) + colourBlue(c)) / 3 < 128;
            copy.Row(y)[x] = uint8_t(dark ? band.brightest : band.darkest);
        }
    }
    return copy;
}

bool samePixels(const COXDIB& a, const COXDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.GetBitCount() != b.GetBitCount()) return false;
    // Only Width times bytes-per-pixel bytes of each row are compared, so any row padding is
    // ignored.
    const size_t bytes = size_t(a.Width()) * (a.GetBitCount() == 24 ? 3 : 1);
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), bytes) != 0) return false;
    return true;
}

struct StrokeCase {
    const char* name;
    ToolId tool;
    int depth;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class BandStroke : public ::testing::TestWithParam<StrokeCase> {};

// The path crosses tile edges both ways and doubles back, so old outlines
// must be taken off tiles the new one no longer reaches.
const std::vector<Point> kPath = {{20, 15}, {70, 40}, {140, 90}, {30, 80}, {100, 20}, {66, 66}};

TEST_P(BandStroke, ShowsWhatAWholeCopyShowedAndPaintsAsAPlainStroke) {
    const StrokeCase& c = GetParam();
    PaintHarness h(c.depth, 150, 100);
    fillNoise(h);
    COXDIB before;
    before.CopyFrom(h.image());
    h.state.chooseTool(c.tool);
    Tool& tool = *h.state.currentTool();
    h.down(kPath[0].x, kPath[0].y);
    for (size_t i = 1; i < kPath.size(); ++i) {
        h.moveTo(kPath[i].x, kPath[i].y, kLeftButton);
        ASSERT_TRUE(h.state.engine.rubberBand.active) << i;
        // The image must equal the copy taken before the press at every step; only the band's
        // picture may differ.
        EXPECT_TRUE(samePixels(h.image(), before)) << "the band never touches the image, step " << i;
        const Shape shape = currentShape(tool, kPath[i]);
        ASSERT_FALSE(shape.empty()) << i;
        const COXDIB expected = wholeCopyWith(before, shape, h.state.engine.rubberBand);
        // The band's picture must match a copy with only the current outline drawn, so any
        // leftover of an earlier outline on a tile the new one no longer reaches makes it differ.
        EXPECT_TRUE(samePixels(h.state.engine.rubberBand.picture(h.image()), expected)) << "step " << i;
    }
    const Point end = kPath.back();
    h.up(end.x, end.y);
    EXPECT_FALSE(h.state.engine.rubberBand.active);

    // The same stroke with one move: the steps in between leave no trace.
    PaintHarness direct(c.depth, 150, 100);
    fillNoise(direct);
    direct.state.chooseTool(c.tool);
    direct.down(kPath[0].x, kPath[0].y);
    direct.moveTo(end.x, end.y, kLeftButton);
    direct.up(end.x, end.y);
    // Ending both strokes at the same point must give identical images, proving the intermediate
    // outlines left nothing behind.
    EXPECT_TRUE(samePixels(h.image(), direct.image()));
    EXPECT_EQ(h.undoSteps, direct.undoSteps);
    EXPECT_EQ(h.doc.undo.undoCount, direct.doc.undo.undoCount);
    // Undo is checked only when the stroke recorded a step.
    if (h.undoSteps > 0) {
        h.edit.undo();
        EXPECT_TRUE(samePixels(h.image(), before)) << "Undo gives the picture back";
    }
}

// Each instance takes its test name from StrokeCase.name through the lambda.
INSTANTIATE_TEST_SUITE_P(
    Tools, BandStroke,
    ::testing::Values(StrokeCase{"Line24", ToolId::Line, 24}, StrokeCase{"Line8", ToolId::Line, 8},
                      StrokeCase{"CurveBase24", ToolId::Curve, 24}, StrokeCase{"UnfilledSquare8", ToolId::UnfilledSquare, 8},
                      StrokeCase{"FilledSquare24", ToolId::FilledSquare, 24},
                      StrokeCase{"UnfilledCircle24", ToolId::UnfilledCircle, 24},
                      StrokeCase{"FilledCircle8", ToolId::FilledCircle, 8}, StrokeCase{"Crop24", ToolId::Crop, 24},
                      StrokeCase{"Crop8", ToolId::Crop, 8}, StrokeCase{"Magnify24", ToolId::Magnify, 24},
                      StrokeCase{"GrabSquare24", ToolId::GrabSquareBrush, 24}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

}  // namespace strokes

}  // namespace
}  // namespace pixmara
