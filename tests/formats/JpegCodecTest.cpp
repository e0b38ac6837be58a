// JPEG reading against ImageMagick (the same decoder library underneath,
// so colour files match closely), and writing at a chosen quality.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"
#include "formats/codecs/ExifOrientation.h"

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

namespace pixmara {
namespace {

// One picture stored in each of the eight EXIF orientations by ImageMagick
// and tagged by exiftool (tests/fixtures/jpeg/orientation/README.md): each
// opens the right way round, as ImageMagick's -auto-orient shows it.
TEST(JpegOrientation, EveryOrientationOpensTheRightWayRound) {
    test::TempFolder temp;
    const auto upright = test::magickRgb(temp, fixturePath("jpeg/orientation/upright.png"));
    ASSERT_EQ(upright.width, 48);
    for (const char* name : {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o6-little-endian"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("jpeg/orientation/") + name + ".jpg";
        auto file = decodeJpeg(test::readFixture(path));
        ASSERT_TRUE(file);
        const test::RgbImage ours = test::rgbOf(file->images.front());
        ASSERT_EQ(ours.width, 48);
        ASSERT_EQ(ours.height, 32);
        EXPECT_LE(test::maxDifference(ours, test::magickRgb(temp, fixturePath(path), "-auto-orient")), 1);
        // The black mark stays in the top-left quadrant, the colours in theirs.
        EXPECT_LE(test::maxDifference(ours, upright), 60);
    }
}

// The orientation tag is read with every offset checked: damaged or
// foreign segments give 1 (as stored) and never read past their end.
TEST(JpegOrientation, TheTagReaderChecksEveryOffset) {
    const auto segment = [](std::vector<uint8_t> tiff) {
        std::vector<uint8_t> s = {'E', 'x', 'i', 'f', 0, 0};
        s.insert(s.end(), tiff.begin(), tiff.end());
        return s;
    };
    // Big-endian header, IFD at 8 with one entry: tag 0x0112, SHORT, count 1, value 6.
    const std::vector<uint8_t> good = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0};
    const std::vector<uint8_t> little = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<uint8_t> app1;
        int orientation;
    };
    std::vector<uint8_t> wrongType = good, tooMany = good, farIfd = good, bigValue = good, wrongMagic = good;
    wrongType[13] = 4;                    // LONG
    tooMany[9] = 200;                     // 200 entries in a 22-byte block
    farIfd[7] = 200;                      // the IFD past the end
    bigValue[19] = 9;                     // not an orientation
    wrongMagic[3] = 43;
    const Case cases[] = {
        {"big-endian", segment(good), 6},
        {"little-endian", segment(little), 8},
        {"truncated entry", segment(std::vector<uint8_t>(good.begin(), good.begin() + 16)), 1},
        {"wrong type", segment(wrongType), 1},
        {"too many entries", segment(tooMany), 1},
        {"IFD past the end", segment(farIfd), 1},
        {"value 9", segment(bigValue), 1},
        {"not TIFF", segment(wrongMagic), 1},
        {"not EXIF", std::vector<uint8_t>{'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 'a', 'd', 'o', 'b', 'e'}, 1},
        {"empty", {}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(exifOrientation(c.app1), c.orientation) << c.name;
}

}  // namespace
}  // namespace pixmara
