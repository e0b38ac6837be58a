#include <gtest/gtest.h>

#include "app/PrintLayout.h"

using namespace pixmara;

namespace {

// A4 portrait on a 600-dpi printer: about 4961 x 7016 printer pixels.
const PageFacts kA4{600, 600, 210.0, 297.0};

void expectRect(const LayoutRect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

}  // namespace

TEST(PrintLayout, SmallImageOnA4StartsAtItsNaturalSize) {
    PrintLayout layout(300, 200, kA4);
    EXPECT_NEAR(kA4.pageW(), 4960.63, 0.01);
    EXPECT_NEAR(kA4.pageH(), 7015.75, 0.01);
    EXPECT_NEAR(layout.natural(), 6.05, 0.005);
    EXPECT_DOUBLE_EQ(layout.size(), layout.natural());
    EXPECT_EQ(layout.sizeText(), "Size: 100%");
    EXPECT_EQ(layout.sliderPosition(), 94);

    // P: the long side 348, the short side in the page's proportion,
    // centred on (182, 208); B: the image's proportion fitted into P.
    expectRect(layout.preview(), 59, 34, 305, 382);
    expectRect(layout.base(), 59, 126, 305, 290);
    // Centred at the start: 14 x 9 preview pixels.
    expectRect(layout.imageRect(), 175, 204, 189, 213);

    EXPECT_EQ(layout.originalLine(), "Original image size: 300 x 200 (0.50 x 0.33 inches, 1.27 x 0.85 cm)");
    EXPECT_EQ(layout.selectedLine(), "Selected image size: 300 x 200 (0.50 x 0.33 inches, 1.27 x 0.85 cm)");
    EXPECT_EQ(layout.pageLine(), "Printer's page size: 4960 x 7015 (8.27 x 11.69 inches, 21.00 x 29.70 cm)");
}

// natural is the image's share of the page in its limiting direction.
TEST(PrintLayout, NaturalSizeFollowsTheLimitingDirection) {
    struct Case {
        int width, height;
        double natural, size;
    };
    const Case cases[] = {
        {300, 200, 300 * 100 / kA4.pageW(), 300 * 100 / kA4.pageW()},   // limited by the width
        {100, 1000, 1000 * 100 / kA4.pageH(), 1000 * 100 / kA4.pageH()},  // limited by the height
        {20000, 100, 100, 100},                                         // larger than the page
        {16, 16, 16 * 100 / kA4.pageW(), 1},                            // below 1: the size stops at 1
    };
    for (const Case& c : cases) {
        PrintLayout layout(c.width, c.height, kA4);
        EXPECT_NEAR(layout.natural(), c.natural, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(layout.size(), c.size, 1e-9) << c.width << "x" << c.height;
    }
    // A tiny picture's size then reads larger than one pixel per printer pixel.
    EXPECT_EQ(PrintLayout(16, 16, kA4).sizeText(), "Size: 310%");
}

TEST(PrintLayout, LandscapePageAndDisplayScale) {
    PrintLayout landscape(100, 100, PageFacts{300, 300, 297.0, 210.0});
    expectRect(landscape.preview(), 8, 85, 356, 331);
    // A square image fits the height of a landscape page.
    expectRect(landscape.base(), 59, 85, 305, 331);

    // At 120 dpi the long side is 32 x 1.23 x 10.9 and P's centre moves.
    PrintLayout scaled(100, 100, kA4, DisplayScale{1.334, 1.23});
    EXPECT_EQ(scaled.preview().height(), 429);
    EXPECT_EQ(scaled.preview().width(), 303);
    EXPECT_EQ(scaled.preview().left + scaled.preview().width() / 2, int(182 * 1.334));
    EXPECT_EQ(scaled.preview().top + scaled.preview().height() / 2, int(208 * 1.23));
}

TEST(PrintLayout, UnreachedPrinterStartsAtSize100) {
    PrintLayout layout(300, 200, std::nullopt);
    EXPECT_FALSE(layout.printerReached());
    EXPECT_EQ(layout.size(), 100);
    EXPECT_EQ(layout.sizeText(), "Size: 100%");
    EXPECT_EQ(layout.pageLine(), "Printer's page size: 0 x 0 (0.00 x 0.00 inches, 0.00 x 0.00 cm)");
    EXPECT_EQ(layout.originalLine(), "Original image size: 300 x 200 (0.00 x 0.00 inches, 0.00 x 0.00 cm)");
    // The preview still has a page's shape and the image fills its base.
    EXPECT_GT(layout.preview().width(), 0);
    EXPECT_EQ(layout.imageRect().width(), layout.base().width());
    // A page of zero size is not a page.
    EXPECT_FALSE(PrintLayout(10, 10, PageFacts{600, 600, 0, 0}).printerReached());
}

TEST(PrintLayout, DraggingStopsAtThePageEdges) {
    PrintLayout layout(300, 200, kA4);
    EXPECT_FALSE(layout.press(100, 100));  // outside the image: no hold
    layout.drag(120, 120);
    expectRect(layout.imageRect(), 175, 204, 189, 213);

    ASSERT_TRUE(layout.press(180, 208));
    layout.drag(185, 210);  // keeps the held point under the mouse
    expectRect(layout.imageRect(), 180, 206, 194, 215);
    // The hold lasts until the release, even where the mouse leaves the image.
    layout.drag(-500, -500);
    expectRect(layout.imageRect(), 59, 34, 73, 43);
    layout.drag(1000, 1000);
    EXPECT_EQ(layout.imageRect().right, layout.preview().right);
    EXPECT_EQ(layout.imageRect().bottom, layout.preview().bottom);
    layout.release();
    layout.drag(200, 200);
    EXPECT_EQ(layout.imageRect().right, layout.preview().right);

    // Growing the image at the edge keeps it on the page.
    layout.setSliderPosition(1);
    EXPECT_EQ(layout.size(), 100);
    expectRect(layout.imageRect(), 59, 218, 305, 382);
}

TEST(PrintLayout, SliderCentringAndSizeText) {
    PrintLayout layout(300, 200, kA4);
    layout.setSliderPosition(51);  // size 50
    EXPECT_EQ(layout.size(), 50);
    EXPECT_EQ(layout.sliderPosition(), 51);
    EXPECT_EQ(layout.sizeText(), "Size: " + std::to_string(int(100 * 50 / layout.natural())) + "%");
    // Out-of-range positions are held to the slider's range.
    layout.setSliderPosition(0);
    EXPECT_EQ(layout.size(), 100);
    layout.setSliderPosition(500);
    EXPECT_EQ(layout.size(), 1);
    layout.setSize(50);
    ASSERT_TRUE(layout.press(layout.imageRect().left, layout.imageRect().top));
    layout.drag(59, 34);
    layout.release();
    layout.centreX();
    // 123 wide at size 50: left = 59 + 246 / 2 - 123 / 2.
    EXPECT_EQ(layout.imageRect().left, 59 + 123 - 61);
    EXPECT_EQ(layout.imageRect().top, 34);
    layout.centreY();
    EXPECT_EQ(layout.imageRect().top, 34 + 174 - 41);
}

TEST(PrintLayout, PrintedRectScalesThePreviewToThePage) {
    PrintLayout layout(300, 200, kA4);
    const LayoutRect printed = layout.printedRect(kA4);
    const double fx = kA4.pageW() / 246, fy = kA4.pageH() / 348;
    EXPECT_EQ(printed.left, int(fx * (175 - 59)));
    EXPECT_EQ(printed.top, int(fy * (204 - 34)));
    // At the natural size one image pixel is one printer pixel.
    EXPECT_NEAR(printed.width(), 300, 1);
    EXPECT_NEAR(printed.height(), 200 * fy / fx, 1);

    // Dragged to the top-left corner, at size 100: the image fills the
    // page's width from its corner.
    ASSERT_TRUE(layout.press(180, 208));
    layout.drag(0, 0);
    layout.setSize(100);
    const LayoutRect full = layout.printedRect(kA4);
    EXPECT_EQ(full.left, 0);
    EXPECT_EQ(full.top, 0);
    EXPECT_NEAR(full.width(), kA4.pageW(), 1);
}

TEST(PrintLayout, MeasuresAreTrimmedTwoDecimals) {
    EXPECT_EQ(formatMeasure(0.5), "0.50");
    EXPECT_EQ(formatMeasure(123.456), "123.46");
    EXPECT_EQ(formatMeasure(0), "0.00");
}
