// TIFF pages against ImageMagick, and pages written by us read back by it.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

using test::fixturePath;

// One fixture: pages is the page count, nominalDepths holds one expected bitDepth per page, and
// alpha says whether every page must carry an alpha plane.
struct TiffCase {
    const char* file;
    int pages;
    std::vector<int> nominalDepths;
    bool alpha;
};

class TiffReadTest : public ::testing::TestWithParam<TiffCase> {};

TEST_P(TiffReadTest, EveryPageMatchesImageMagick) {
    const TiffCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = fixturePath(std::string("tiff/") + c.file);
    // The decoder reads the fixture's bytes, while ImageMagick is given the path with a page
    // index.
    auto file = decodeTiff(test::readFixture(std::string("tiff/") + c.file));
    ASSERT_TRUE(file);
    ASSERT_EQ(int(file->images.size()), c.pages);
    for (int i = 0; i < c.pages; ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        const CodecImage& image = file->images[size_t(i)];
        EXPECT_EQ(image.bitDepth, c.nominalDepths[size_t(i)]);
        EXPECT_EQ(image.alpha.has_value(), c.alpha);
        // The bracketed suffix, for example "multipage.tif[2]", makes ImageMagick read that one
        // page.
        const std::string page = path + "[" + std::to_string(i) + "]";
        const auto alpha = test::magickAlpha(temp, page);
        // 16-bit samples: ImageMagick rounds, libtiff truncates.
        EXPECT_LE(test::maxDifference(test::alphaOf(image), alpha), 1);
        // Colours are compared with ImageMagick's alpha passed in as the third argument, within
        // the same tolerance of 1.
        EXPECT_LE(test::maxDifferenceWhereOpaque(test::rgbOf(image), test::magickRgb(temp, page), alpha), 1);
    }
}

// multipage.tif has three pages of different nominal depths, 24, 4 and 8, checked page by page.
INSTANTIATE_TEST_SUITE_P(Fixtures, TiffReadTest,
                         ::testing::Values(TiffCase{"multipage.tif", 3, {24, 4, 8}, false},
                                           TiffCase{"rgba_deflate.tif", 1, {24}, true},
                                           TiffCase{"grey4_packbits.tif", 1, {4}, false},
                                           TiffCase{"bilevel_g4.tif", 1, {1}, false},
                                           TiffCase{"rgb16.tif", 1, {24}, false},
                                           // Strips taller than the reader's bands, one not a multiple of them.
                                           TiffCase{"rgb16_one_strip.tif", 1, {24}, false},
                                           TiffCase{"rgb16_strips100.tif", 1, {24}, false},
                                           TiffCase{"tiled.tif", 1, {24}, false}),
                         [](const auto& info) {
                             // The test name is the file name up to its first dot, so
                             // "rgba_deflate.tif" becomes "rgba_deflate".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// Five pages of different sizes, palette pictures at 1, 4 and 8 bits and two true-colour pictures
// that differ in their last flag, go into one file. ImageMagick must read every page with no
// difference, and decodeTiff must return each page with its bitDepth, colours and alpha unchanged.
TEST(TiffCodec, WritesEveryDepthAsPagesThatImageMagickReads) {
    test::TempFolder temp;
    CodecFile file;
    file.images.push_back(test::makePaletteImage(17, 9, 1));
    file.images.push_back(test::makePaletteImage(18, 10, 4, 3));
    file.images.push_back(test::makePaletteImage(19, 11, 8, 5));
    file.images.push_back(test::makeTrueColourImage(20, 12, false));
    file.images.push_back(test::makeTrueColourImage(21, 13, true));
    ByteWriter out;
    ASSERT_TRUE(encodeTiff(file, out));
    const std::string path = test::writeTemp(temp, "pages.tif", out.bytes());
    for (size_t i = 0; i < file.images.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        const std::string page = path + "[" + std::to_string(i) + "]";
        EXPECT_EQ(test::maxDifference(test::rgbOf(file.images[i]), test::magickRgb(temp, page)), 0);
        EXPECT_EQ(test::maxDifference(test::alphaOf(file.images[i]), test::magickAlpha(temp, page)), 0);
    }
    // The same bytes are read back by our own decoder.
    auto back = decodeTiff(out.bytes());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->images.size(), file.images.size());
    for (size_t i = 0; i < file.images.size(); ++i) {
        EXPECT_EQ(back->images[i].bitDepth, file.images[i].bitDepth);
        EXPECT_EQ(test::maxDifference(test::rgbOf(back->images[i]), test::rgbOf(file.images[i])), 0);
        EXPECT_EQ(test::maxDifference(test::alphaOf(back->images[i]), test::alphaOf(file.images[i])), 0);
    }
}

}  // namespace
}  // namespace pixmara
