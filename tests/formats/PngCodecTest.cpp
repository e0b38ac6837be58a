// PNG reading against ImageMagick for every colour type and depth, and
// writing checked by reading our files back with ImageMagick.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

using test::fixturePath;

struct PngCase {
    const char* file;
    int pixelBits;       // 8 (index buffer) or 24
    int nominalDepth;    // 1, 4, 8 or 24
    bool alphaPlane;
    bool transparentIndex;
};

class PngReadTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngReadTest, MatchesImageMagick) {
    const PngCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = fixturePath(std::string("png/") + c.file);
    auto file = decodePng(test::readFixture(std::string("png/") + c.file));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->images.size(), 1u);
    const CodecImage& image = file->images.front();
    EXPECT_EQ(image.pixels.GetBitCount(), c.pixelBits);
    EXPECT_EQ(image.bitDepth, c.nominalDepth);
    EXPECT_EQ(image.alpha.has_value(), c.alphaPlane);
    EXPECT_EQ(image.transparentIndex >= 0, c.transparentIndex);

    const auto expectedAlpha = test::magickAlpha(temp, path);
    const auto expectedRgb = test::magickRgb(temp, path);
    EXPECT_EQ(test::maxDifference(test::alphaOf(image), expectedAlpha), 0);
    // 16-bit samples: ImageMagick rounds, libpng truncates.
    EXPECT_LE(test::maxDifferenceWhereOpaque(test::rgbOf(image), expectedRgb, expectedAlpha), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PngReadTest,
    ::testing::Values(PngCase{"palette_trns.png", 8, 8, false, true}, PngCase{"palette2.png", 8, 4, false, false},
                      PngCase{"palette4.png", 8, 4, false, false}, PngCase{"grey1.png", 8, 1, false, false},
                      PngCase{"grey2.png", 8, 4, false, false}, PngCase{"grey4.png", 8, 4, false, false},
                      PngCase{"grey8.png", 8, 8, false, false}, PngCase{"grey_alpha.png", 24, 24, true, false},
                      PngCase{"rgba.png", 24, 24, true, false}, PngCase{"rgb16.png", 24, 24, false, false},
                      PngCase{"interlaced.png", 24, 24, false, false},
                      PngCase{"interlaced_rgba16.png", 24, 24, true, false}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

struct PngWriteCase {
    const char* name;
    int depth;  // 1, 4, 8 palette; 24 true colour
    bool alpha;
    int transparentIndex;
};

class PngWriteTest : public ::testing::TestWithParam<PngWriteCase> {};

TEST_P(PngWriteTest, ImageMagickReadsWhatWasWritten) {
    const PngWriteCase& c = GetParam();
    test::TempFolder temp;
    CodecFile file;
    file.images.push_back(c.depth == 24 ? test::makeTrueColourImage(29, 17, c.alpha)
                                        : test::makePaletteImage(29, 17, c.depth));
    file.images.front().transparentIndex = c.transparentIndex;
    ByteWriter out;
    ASSERT_TRUE(encodePng(file, out));
    const std::string path = test::writeTemp(temp, "out.png", out.bytes());

    const CodecImage& written = file.images.front();
    EXPECT_EQ(test::maxDifference(test::rgbOf(written), test::magickRgb(temp, path)), 0);
    EXPECT_EQ(test::maxDifference(test::alphaOf(written), test::magickAlpha(temp, path)), 0);

    // Our reader gives back the same image, depth and transparency.
    auto back = decodePng(out.bytes());
    ASSERT_TRUE(back);
    const CodecImage& read = back->images.front();
    EXPECT_EQ(read.bitDepth, c.depth);
    EXPECT_EQ(read.transparentIndex, c.transparentIndex);
    EXPECT_EQ(test::maxDifference(test::rgbOf(read), test::rgbOf(written)), 0);
    EXPECT_EQ(test::maxDifference(test::alphaOf(read), test::alphaOf(written)), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, PngWriteTest,
                         ::testing::Values(PngWriteCase{"mono", 1, false, -1}, PngWriteCase{"mono_trns", 1, false, 1},
                                           PngWriteCase{"sixteen", 4, false, 5}, PngWriteCase{"palette", 8, false, -1},
                                           PngWriteCase{"palette_trns", 8, false, 200},
                                           PngWriteCase{"rgb", 24, false, -1}, PngWriteCase{"rgba", 24, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngCodec, RefusesEmptyFileAndOtherDepths) {
    ByteWriter out;
    EXPECT_FALSE(encodePng(CodecFile{}, out));
    CodecFile file;
    file.images.emplace_back();
    file.images.back().pixels.Create(4, 3, 3);
    EXPECT_FALSE(encodePng(file, out));
}

}  // namespace
}  // namespace pixmara
