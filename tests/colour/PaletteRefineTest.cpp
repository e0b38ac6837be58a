// The refined palette: k-means passes from the octree's palette, for plain
// nearest-colour mapping and for dithered mapping; and the switch that
// turns it on in the dialog and on the converter's command line.

#include <gtest/gtest.h>

#include "colour/ConvertColoursDialog.h"
#include "colour/Dither.h"
#include "colour/OctreeQuantiser.h"
#include "colour/PaletteRefine.h"
#include "colour/ColourTestSupport.h"
#include "support/ConvertProgram.h"

namespace pixmara {
namespace {

using test::RgbPicture;

// Tests refinePalette and refineForDither, which start from a palette made by quantisePalette, by
// mapping a picture with mapToPalette and scoring the result with test::meanSquaredError. mapped()
// is that score: map the picture's RGB pixels to the palette with the given dither method, then
// compare the colours of the indices with the picture. The file also checks when
// ConvertColoursDialog offers refining, and runs the converter program with and without --refine,
// reading its BMP back to score it the same way.
double mapped(const RgbPicture& p, const std::vector<RgbColour>& palette, DitherMethod method) {
    std::vector<uint8_t> indices(p.pixels());
    mapToPalette(p.rgb.data(), p.width, p.height, palette, method, indices.data());
    return test::meanSquaredError(p, indices, palette);
}

TEST(PaletteRefine, LowersTheErrorOfTheOctreePaletteForEveryMethodAndSize) {
    const RgbPicture pictures[] = {test::photograph(), test::gradient(300, 200)};
    ASSERT_GT(pictures[0].pixels(), 0u);
    for (const RgbPicture& p : pictures) {
        for (int colours : {16, 256}) {
            const std::vector<RgbColour> octree = quantisePalette(p.rgb.data(), p.pixels(), colours);
            const std::vector<RgbColour> nearest = refinePalette(p.rgb.data(), p.pixels(), octree);
            ASSERT_EQ(nearest.size(), octree.size());
            SCOPED_TRACE(std::to_string(p.width) + " px wide, " + std::to_string(colours) + " colours");
            EXPECT_LT(mapped(p, nearest, DitherMethod::None), mapped(p, octree, DitherMethod::None));
            for (DitherMethod method : {DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
                // refineForDither starts from the already refined palette and returns both a
                // palette and the indices it dithered with.
                const MappedPalette dithered = refineForDither(p.rgb.data(), p.width, p.height, nearest, method);
                ASSERT_EQ(dithered.palette.size(), octree.size());
                // The indices handed back are the dither of the palette handed back.
                std::vector<uint8_t> again(p.pixels());
                mapToPalette(p.rgb.data(), p.width, p.height, dithered.palette, method, again.data());
                EXPECT_TRUE(std::equal(again.begin(), again.end(), dithered.indices.begin()));
                const std::vector<uint8_t> indices(dithered.indices.begin(), dithered.indices.end());
                // Its error must be no worse than dithering with the nearest-refined palette, and
                // strictly better than dithering with the octree one.
                EXPECT_LE(test::meanSquaredError(p, indices, dithered.palette), mapped(p, nearest, method));
                EXPECT_LT(test::meanSquaredError(p, indices, dithered.palette), mapped(p, octree, method));
            }
        }
    }
}

TEST(PaletteRefine, FewColoursEmptyPalettesAndUnusedEntries) {
    // Two colours only, a palette of four: the entries nearest to them
    // (black and red) become them; white and blue are nearest to nothing
    // and stay.
    std::vector<uint8_t> rgb;
    // 100 pixels alternating between (10, 20, 30) and (200, 100, 50).
    for (int i = 0; i < 50; ++i) rgb.insert(rgb.end(), {10, 20, 30, 200, 100, 50});
    const std::vector<RgbColour> start = {{0, 0, 0}, {255, 255, 255}, {250, 0, 0}, {0, 0, 250}};
    // (200, 100, 50) is 15000 from red (250, 0, 0) in squared distance, against over 50000 from
    // black, white or blue, so red takes it.
    const std::vector<RgbColour> refined = refinePalette(rgb.data(), 100, start);
    EXPECT_EQ(refined[0], (RgbColour{10, 20, 30}));
    EXPECT_EQ(refined[1], start[1]);
    EXPECT_EQ(refined[2], (RgbColour{200, 100, 50}));
    EXPECT_EQ(refined[3], start[3]);
    // An empty palette gives an empty result from both calls rather than failing.
    EXPECT_TRUE(refinePalette(rgb.data(), 100, {}).empty());
    EXPECT_TRUE(refineForDither(rgb.data(), 10, 10, {}, DitherMethod::FloydSteinberg).palette.empty());
}

TEST(PaletteRefine, TheDialogOffersItOnlyWhereAPaletteIsMade) {
    struct Case {
        std::optional<int> depth;
        int target;
        bool enabled;
    };
    // Expected: enabled from 24 or 8 bits to a palette target and when no depth is given; disabled
    // for any true-colour target and from 4 bits to 256 colours.
    const Case cases[] = {
        {24, ConvertColoursDialog::Colours256, true},  {24, ConvertColoursDialog::Colours2, true},
        {8, ConvertColoursDialog::Colours16, true},    {4, ConvertColoursDialog::Colours256, false},
        {8, ConvertColoursDialog::TrueColour, false},  {std::nullopt, ConvertColoursDialog::Colours16, true},
        {std::nullopt, ConvertColoursDialog::TrueColour, false},
    };
    for (const Case& c : cases) {
        ConvertColoursDialog dialog;
        dialog.open(c.depth, 0);
        EXPECT_FALSE(dialog.refinePalette) << "off unless chosen";
        dialog.target = c.target;
        EXPECT_EQ(dialog.refineEnabled(), c.enabled) << c.depth.value_or(0) << " to " << c.target;
    }
}

// Through the converter: --refine gives a closer picture, and is refused
// where it would do nothing.
TEST(PaletteRefine, TheConverterRefinesOnRequestAndRefusesItWithoutAPalette) {
    test::TempFolder temp;
    const std::string photoPath = test::fixturePath("photo/rose.png");
    // Converts the photograph with the given options, reads the first frame of name0001.bmp, and
    // scores it against test::photograph() with the image's 256 palette entries; an unreadable
    // file gives -1, which the ASSERT_GT checks below reject.
    const auto error = [&](const std::string& options, const std::string& name) {
        const test::ProgramRun run =
            test::runConverter(temp, "'" + photoPath + "' " + options + " --to bmp --name " + name + " --out '" + temp.path() + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        platform::NullProgress progress;
        auto doc = readDocumentFile(temp.file(name + "0001.bmp"), progress);
        if (!doc) return -1.0;
        const COXDIB& image = (*doc)->frames.front()->image;
        const RgbPicture original = test::photograph();
        std::vector<uint8_t> indices(original.pixels());
        std::vector<RgbColour> palette(256);
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = image.GetPaletteEntry(i);
            palette[size_t(i)] = {uint8_t(colourRed(c)), uint8_t(colourGreen(c)), uint8_t(colourBlue(c))};
        }
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) indices[size_t(y * image.Width() + x)] = image.Row(y)[x];
        return test::meanSquaredError(original, indices, palette);
    };
    for (const char* dither : {"none", "fs"}) {
        SCOPED_TRACE(dither);
        const double octree = error(std::string("--colours 16 --dither ") + dither, std::string("o") + dither);
        const double refined = error(std::string("--colours 16 --refine --dither ") + dither, std::string("r") + dither);
        ASSERT_GT(octree, 0);
        ASSERT_GT(refined, 0);
        EXPECT_LT(refined, octree);
    }
    // With no palette target --refine does nothing, so each of these must exit with status 2 and
    // name the option in its error.
    for (const char* options : {"--refine", "--colours true --refine", "--apply negative --refine"}) {
        const test::ProgramRun run = test::runConverter(temp, "'" + photoPath + "' " + std::string(options) + " --to bmp");
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.err.find("--refine: has no effect without --colours 2, 16 or 256"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace pixmara
