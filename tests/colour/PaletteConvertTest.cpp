// pixmara-convert --palette, run as a program: a photo brought into a
// 16-colour palette, every pixel the nearest palette colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/wait.h>

#include "formats/MagickReference.h"
#include "support/ConvertProgram.h"

namespace pixmara {
namespace {

using test::ProgramRun;
using test::runConverter;

// The nearest-colour rule written out again: sum of absolute differences, lowest index on ties.
std::array<int, 3> nearest(const std::vector<std::array<int, 3>>& palette, const uint8_t* c) {
    int best = 999;
    std::array<int, 3> found{};
    for (const auto& p : palette) {
        const int d = std::abs(p[0] - c[0]) + std::abs(p[1] - c[1]) + std::abs(p[2] - c[2]);
        if (d < best) {
            best = d;
            found = p;
        }
    }
    return found;
}

TEST(PaletteConvert, PhotoIsMappedToTheNearestColoursOfAPaletteFile) {
    test::TempFolder temp;
    // The photo as lossless PNG, so both sides start from the same pixels.
    const std::string photo = temp.file("photo.png");
    ASSERT_TRUE(test::runConvert("'" + test::fixturePath("jpeg/baseline.jpg") + "' '" + photo + "'"));
    const std::vector<std::array<int, 3>> pico = {
        {0, 0, 0},       {29, 43, 83},    {126, 37, 83},   {0, 135, 81},   {171, 82, 54},  {95, 87, 79},
        {194, 195, 199}, {255, 241, 232}, {255, 0, 77},    {255, 163, 0},  {255, 236, 39}, {0, 228, 54},
        {41, 173, 255},  {131, 118, 156}, {255, 119, 168}, {255, 204, 170}};
    for (const char* palette : {"palettes/pico16.gpl", "palettes/pico16.hex", "palettes/pico16-772.act"}) {
        const ProgramRun run = runConverter(temp, "'" + photo + "' --to png --palette '" + test::fixturePath(palette) +
                                                      "' --overwrite --out '" + temp.file("") + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        const test::RgbImage in = test::magickRgb(temp, photo);
        const test::RgbImage out = test::magickRgb(temp, temp.file("photo.png"));
        ASSERT_EQ(out.width, in.width);
        ASSERT_EQ(out.height, in.height);
        std::set<std::array<int, 3>> used;
        size_t wrong = 0;
        for (size_t k = 0; k + 2 < in.rgb.size(); k += 3) {
            const std::array<int, 3> got = {out.rgb[k], out.rgb[k + 1], out.rgb[k + 2]};
            if (got != nearest(pico, &in.rgb[k])) ++wrong;
            used.insert(got);
        }
        EXPECT_EQ(wrong, 0u) << palette;
        EXPECT_GT(used.size(), 3u) << palette;
        // The converted file is the input of the next round: start again from the photo.
        ASSERT_TRUE(test::runConvert("'" + test::fixturePath("jpeg/baseline.jpg") + "' '" + photo + "'"));
    }
}

TEST(PaletteConvert, BadPaletteFilesStopTheRunBeforeAnyInput) {
    test::TempFolder temp;
    const std::string input = test::fixturePath("png/rgba.png");
    struct Case {
        std::string palette, says;
    };
    const Case cases[] = {
        {test::fixturePath("palettes/too-many.gpl"), "holds 300 colours"},
        {temp.file("missing.gpl"), "cannot read"},
        {input, "is not a palette file"},
    };
    for (const Case& c : cases) {
        const ProgramRun run =
            runConverter(temp, "'" + input + "' --to png --palette '" + c.palette + "' --out '" + temp.path() + "'");
        EXPECT_EQ(run.status, 2) << c.palette;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace pixmara
