#include <gtest/gtest.h>

#include "view/RubberBand.h"

namespace pixmara {
namespace {

TEST(RubberBand, ContrastPixelsAndErase) {
    COXDIB tc;
    ASSERT_TRUE(tc.Create(24, 4, 1));
    uint8_t* row = tc.Row(0);
    row[3] = row[4] = row[5] = 20;     // pixel 1 dark
    row[6] = 200, row[7] = 100, row[8] = 80;  // pixel 2: (80 + 100 + 200) / 3 = 126, still dark
    RubberBand band;
    band.capture(tc, 256);
    for (int x = 0; x < 4; ++x) band.plotContrast(tc, x, 0);
    const uint8_t* b = band.image.Row(0);
    EXPECT_EQ(b[0], 0);     // white paper: black band
    EXPECT_EQ(b[3], 255);   // dark pixels: white band
    EXPECT_EQ(b[6], 255);
    band.erase(tc, 1, 0);
    EXPECT_EQ(band.image.Row(0)[3], 20);
    band.plotContrast(tc, 9, 0);  // outside: ignored

    COXDIB pal;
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
    band.plotContrast(pal, 0, 0);
    band.plotContrast(pal, 1, 0);
    EXPECT_EQ(band.image.Row(0)[0], 1);
    EXPECT_EQ(band.image.Row(0)[1], 2);
}

}  // namespace
}  // namespace pixmara
