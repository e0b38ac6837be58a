// PNG reading against ImageMagick for every colour type and depth, and
// writing checked by reading our files back with ImageMagick.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"
#include "formats/codecs/PngDeflate.h"

namespace pixmara {
namespace {

using test::fixturePath;

// One fixture and what decoding it must give: pixelBits is the bit count of the decoded pixel
// buffer, nominalDepth the image's bitDepth, and the two flags say whether an alpha plane and a
// transparent palette index come back.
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
    // transparentIndex is negative when no palette entry is transparent, so the flag is compared
    // against transparentIndex >= 0.
    EXPECT_EQ(image.transparentIndex >= 0, c.transparentIndex);

    const auto expectedAlpha = test::magickAlpha(temp, path);
    const auto expectedRgb = test::magickRgb(temp, path);
    // Alpha must match ImageMagick exactly; colour may differ by one step, and it is compared
    // through maxDifferenceWhereOpaque, with ImageMagick's alpha deciding which pixels count.
    EXPECT_EQ(test::maxDifference(test::alphaOf(image), expectedAlpha), 0);
    // 16-bit samples: ImageMagick rounds, libpng truncates.
    EXPECT_LE(test::maxDifferenceWhereOpaque(test::rgbOf(image), expectedRgb, expectedAlpha), 1);
}

// Two-bit palette and grey files come back with bitDepth 4, and grey with alpha, 16-bit and
// interlaced files all come back as 24-bit pixels.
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
        // gtest test names may hold only letters, digits and underscores, so the name is cut at
        // the first dot: "palette_trns.png" becomes "palette_trns".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Depth 24 builds a true colour image, with or without alpha, and other depths build a palette
// image; transparentIndex -1 means no transparent entry, and width and height default to 29 by 17
// unless a case gives its own.
struct PngWriteCase {
    const char* name;
    int depth;  // 1, 4, 8 palette; 24 true colour
    bool alpha;
    int transparentIndex;
    int width = 29, height = 17;
};

// Flat areas, hard edges and repeated rows, as pixel art has them: rows
// that filters turn to zeros next to rows they do not help.
CodecImage makePixelArt(int width, int height, int depth) {
    CodecImage image = test::makePaletteImage(width, height, depth);
    // colours is the palette size for the depth: 2, 16 or 256 for depths 1, 4 and 8.
    const int colours = 1 << depth;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.pixels.Row(y);
        // The colour changes every 8 columns and every 6 rows, giving flat blocks and runs of six
        // equal rows; at depth 1, x 9 and y 7 give (1 ^ 1) % 2 = 0.
        for (int x = 0; x < width; ++x) row[x] = uint8_t(((x / 8) ^ (y / 6)) % colours);
        // Rows 4, 13, 22 and so on get one pixel of the last colour at x = y % width, for example
        // x 4 on row 4, which breaks the repetition with a hard edge.
        if (y % 9 == 4) row[y % width] = uint8_t(colours - 1);
    }
    return image;
}

class PngWriteTest : public ::testing::TestWithParam<PngWriteCase> {};

TEST_P(PngWriteTest, ImageMagickReadsWhatWasWritten) {
    const PngWriteCase& c = GetParam();
    test::TempFolder temp;
    CodecFile file;
    const std::string name = c.name;
    // Depth 24 takes the true colour image. Otherwise a name starting with "pixel_art" takes
    // makePixelArt, because rfind from position 0 tests the prefix, and every other name takes a
    // plain palette image.
    file.images.push_back(c.depth == 24 ? test::makeTrueColourImage(c.width, c.height, c.alpha)
                          : name.rfind("pixel_art", 0) == 0 ? makePixelArt(c.width, c.height, c.depth)
                                                            : test::makePaletteImage(c.width, c.height, c.depth));
    // This is set after building so the written image carries the case's transparency.
    file.images.front().transparentIndex = c.transparentIndex;
    ByteWriter out;
    ASSERT_TRUE(encodePng(file, out));
    const std::string path = test::writeTemp(temp, "out.png", out.bytes());

    const CodecImage& written = file.images.front();
    // The written image is checked against ImageMagick's reading of the file, in colour and in
    // alpha, with no tolerance.
    EXPECT_EQ(test::maxDifference(test::rgbOf(written), test::magickRgb(temp, path)), 0);
    EXPECT_EQ(test::maxDifference(test::alphaOf(written), test::magickAlpha(temp, path)), 0);

    // Our reader gives back the same image, depth and transparency.
    auto back = decodePng(out.bytes());
    ASSERT_TRUE(back);
    const CodecImage& read = back->images.front();
    // The reader must return the depth the case was written with and the same transparent index,
    // -1 included.
    EXPECT_EQ(read.bitDepth, c.depth);
    EXPECT_EQ(read.transparentIndex, c.transparentIndex);
    EXPECT_EQ(test::maxDifference(test::rgbOf(read), test::rgbOf(written)), 0);
    EXPECT_EQ(test::maxDifference(test::alphaOf(read), test::alphaOf(written)), 0);
}

// The pixel art sizes leave rows ending partway through a byte at low depths: 203 pixels at one
// bit each fill 25 bytes plus three bits of a 26th.
INSTANTIATE_TEST_SUITE_P(Depths, PngWriteTest,
                         ::testing::Values(PngWriteCase{"mono", 1, false, -1}, PngWriteCase{"mono_trns", 1, false, 1},
                                           PngWriteCase{"sixteen", 4, false, 5}, PngWriteCase{"palette", 8, false, -1},
                                           PngWriteCase{"palette_trns", 8, false, 200},
                                           PngWriteCase{"rgb", 24, false, -1}, PngWriteCase{"rgba", 24, true, -1},
                                           // Past the size where every filter choice is tried.
                                           PngWriteCase{"rgb_large", 24, false, -1, 1200, 1100},
                                           PngWriteCase{"rgba_large", 24, true, -1, 1100, 1000},
                                           PngWriteCase{"pixel_art_mono", 1, false, 0, 203, 97},
                                           PngWriteCase{"pixel_art_sixteen", 4, false, 3, 256, 128},
                                           PngWriteCase{"pixel_art_256", 8, false, -1, 255, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

// Large pictures are filtered and compressed strip by strip, the strips
// joined into one stream; strips of one row join at every bit position,
// and both readers must agree.
TEST(PngCodec, PicturesCompressedInStripsReadBackExactly) {
    test::TempFolder temp;
    // The IHDR bytes below are written by hand and must agree with this size and with the three
    // bytes per pixel of the row source.
    const CodecImage image = test::makeTrueColourImage(301, 77, false, 5);
    ByteWriter out;
    // The file is assembled by hand around writeImageData: the signature, a header chunk, the
    // image data chunks and an empty IEND.
    const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    for (uint8_t b : signature) out.u8(b);
    const uint8_t ihdr[13] = {0, 0, 1, 45, 0, 0, 0, 77, 8, 2, 0, 0, 0};
    png::writeChunk(out, "IHDR", ihdr, sizeof ihdr);
    png::RowSource source;
    source.height = image.height();
    source.rowBytes = size_t(image.width()) * 3;
    source.bytesPerPixel = 3;
    // This is called for row y to fill one row of rowBytes. It swaps each pixel's first and third
    // bytes, because the buffer holds them in the reverse order of the file's, which the
    // comparisons below confirm.
    source.row = [&](int y, uint8_t* row) {
        const uint8_t* src = image.pixels.Row(y);
        for (int x = 0; x < image.width(); ++x) row[x * 3] = src[x * 3 + 2], row[x * 3 + 1] = src[x * 3 + 1],
                                                row[x * 3 + 2] = src[x * 3];
    };
    ASSERT_TRUE(png::writeImageData(source, out, png::DeflateLayout{0, 1000}));
    png::writeChunk(out, "IEND", nullptr, 0);

    const std::string path = test::writeTemp(temp, "strips.png", out.bytes());
    // Both ImageMagick and decodePng must read the joined stream back to the exact pixels.
    EXPECT_EQ(test::maxDifference(test::rgbOf(image), test::magickRgb(temp, path)), 0);
    auto back = decodePng(out.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(test::maxDifference(test::rgbOf(back->images.front()), test::rgbOf(image)), 0);
}

TEST(PngCodec, ChunkLengthsBeyondTheFileAreRefusedBeforeAnythingIsSetAside) {
    // A small picture whose text chunk claims about 1.9 GB.
    std::vector<uint8_t> bytes = test::readFixture("png/palette4.png");
    // The chunk's length field claims far more data than the file holds. decodePng must return no
    // file rather than act on that length.
    const uint8_t text[] = {0x74, 0x00, 0x25, 0x26, 't', 'E', 'X', 't', 'a', 0, 'b', 0, 0, 0, 0};
    // Offset 33 is just past the 8-byte signature and the 25-byte header chunk.
    bytes.insert(bytes.begin() + 33, std::begin(text), std::end(text));  // after IHDR
    EXPECT_FALSE(decodePng(bytes));
    // A file cut inside its data, and one without IEND, fail the same way.
    const std::vector<uint8_t> intact = test::readFixture("png/palette4.png");
    ASSERT_TRUE(decodePng(intact));
    // Dropping 20 bytes removes the 12-byte IEND chunk and the 8 bytes before it.
    EXPECT_FALSE(decodePng(std::vector<uint8_t>(intact.begin(), intact.end() - 20)));
    // Dropping exactly 12 bytes removes only the IEND chunk.
    EXPECT_FALSE(decodePng(std::vector<uint8_t>(intact.begin(), intact.end() - 12)));
}

TEST(PngCodec, RefusesEmptyFileAndOtherDepths) {
    ByteWriter out;
    // encodePng must return false for a file with no images, and also for this one-image file
    // whose pixel buffer is created without any other setting.
    EXPECT_FALSE(encodePng(CodecFile{}, out));
    CodecFile file;
    file.images.emplace_back();
    file.images.back().pixels.Create(4, 3, 3);
    EXPECT_FALSE(encodePng(file, out));
}

}  // namespace
}  // namespace pixmara
