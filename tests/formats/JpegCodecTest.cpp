// JPEG reading against ImageMagick (the same decoder library underneath,
// so colour files match closely), and writing at a chosen quality.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

using test::fixturePath;

struct JpegCase {
    const char* file;
    int pixelBits;
    int tolerance;
};

class JpegReadTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegReadTest, MatchesImageMagick) {
    const JpegCase& c = GetParam();
    test::TempFolder temp;
    auto file = decodeJpeg(test::readFixture(std::string("jpeg/") + c.file));
    ASSERT_TRUE(file);
    const CodecImage& image = file->images.front();
    EXPECT_EQ(image.pixels.GetBitCount(), c.pixelBits);
    EXPECT_EQ(image.bitDepth, c.pixelBits);
    EXPECT_FALSE(image.alpha);
    const auto expected = test::magickRgb(temp, fixturePath(std::string("jpeg/") + c.file));
    EXPECT_LE(test::maxDifference(test::rgbOf(image), expected), c.tolerance);
}

// ImageMagick converts CMYK to RGB with its own arithmetic.
INSTANTIATE_TEST_SUITE_P(Fixtures, JpegReadTest,
                         ::testing::Values(JpegCase{"baseline.jpg", 24, 1}, JpegCase{"progressive.jpg", 24, 1},
                                           JpegCase{"grey.jpg", 8, 0}, JpegCase{"cmyk.jpg", 24, 3}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(JpegCodec, WritesTrueColourAtTheFileQuality) {
    test::TempFolder temp;
    CodecFile file;
    CodecImage smooth;
    smooth.pixels.Create(24, 40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = smooth.pixels.Row(y) + x * 3;
            p[0] = uint8_t(x * 6), p[1] = uint8_t(y * 10), p[2] = uint8_t(200 - x * 2 - y);
        }
    file.images.push_back(std::move(smooth));
    std::vector<size_t> sizes;
    for (int quality : {30, 100}) {
        file.jpegQuality = quality;
        ByteWriter out;
        ASSERT_TRUE(encodeJpeg(file, out));
        sizes.push_back(out.size());
        const std::string path = test::writeTemp(temp, "q" + std::to_string(quality) + ".jpg", out.bytes());
        auto back = decodeJpeg(out.bytes());
        ASSERT_TRUE(back);
        EXPECT_LE(test::maxDifference(test::rgbOf(back->images.front()), test::magickRgb(temp, path)), 1);
        if (quality == 100) {
            EXPECT_LE(test::maxDifference(test::rgbOf(back->images.front()), test::rgbOf(file.images.front())), 6);
        }
    }
    EXPECT_LT(sizes[0], sizes[1]);
}

TEST(JpegCodec, WritesPaletteImagesInTheirColours) {
    CodecFile file;
    file.images.push_back(test::makePaletteImage(16, 16, 1));
    file.jpegQuality = 100;
    ByteWriter out;
    ASSERT_TRUE(encodeJpeg(file, out));
    auto back = decodeJpeg(out.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->images.front().pixels.GetBitCount(), 24);
    EXPECT_LE(test::maxDifference(test::rgbOf(back->images.front()), test::rgbOf(file.images.front())), 40);
}

}  // namespace
}  // namespace pixmara
