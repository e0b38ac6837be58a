/*
 * Tests the TGA decoder and encoder. Fixture files are decoded and compared against ImageMagick's
 * PPMs for colour and alpha, and a hand-built run-length file has a run that crosses a row.
 * Pictures are round-tripped at 8, 24 and 32 bits and checked both by decodeTga and by
 * ImageMagick, and palette pictures at 1 and 4 bits must keep their indices. Damaged or truncated
 * input must make decodeTga return an empty result. ByteWriter serves only as an in-memory buffer
 * whose bytes() go straight back to the decoder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "formats/codecs/Codecs.h"
#include "formats/OwnCodecsTestSupport.h"

namespace pixmara {
namespace {

// One fixture to decode: file is the stem under tga/, depth the expected bitDepth, and alphaPpm
// chooses which of three alpha checks runs.
struct TgaFixture {
    const char* file;
    int depth;
    const char* alphaPpm;  // expected alpha, "opaque" for all 255, nullptr for no plane
};

class TgaFixtureTest : public ::testing::TestWithParam<TgaFixture> {};

TEST_P(TgaFixtureTest, DecodesLikeImageMagick) {
    const auto& fx = GetParam();
    // The same stem names the input and, with _expected.ppm added, the reference colours.
    const auto file = decodeTga(test::readFixture(std::string("tga/") + fx.file + ".tga"));
    ASSERT_TRUE(file);
    const CodecImage& image = file->images[0];
    EXPECT_EQ(image.bitDepth, fx.depth);
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(image.pixels), image.width(), image.height(),
                                test::fixturePath(std::string("tga/") + fx.file + "_expected.ppm")));
    // nullptr requires no alpha plane at all, "opaque" requires a plane whose every value is 255,
    // and any other string names a PPM holding the expected alpha as grey.
    if (!fx.alphaPpm) {
        EXPECT_FALSE(image.alpha);
    } else if (std::string(fx.alphaPpm) == "opaque") {
        ASSERT_TRUE(image.alpha);
        const auto grey = test::greyRgbOf(*image.alpha);
        EXPECT_TRUE(std::all_of(grey.begin(), grey.end(), [](uint8_t v) { return v == 255; }));
    } else {
        ASSERT_TRUE(image.alpha);
        EXPECT_TRUE(test::sameAsPpm(test::greyRgbOf(*image.alpha), image.width(), image.height(),
                                    test::fixturePath(std::string("tga/") + fx.alphaPpm)));
    }
}

// cmap8/rgb24 are raw bottom-left; *_rle run-length coded; the ffmpeg
// files have the top-left origin. The expected pictures were written by
// ImageMagick with -auto-orient (ffmpeg reads the files the same way),
// except rgb555_ffmpeg's, which ffmpeg wrote: it widens 5-bit channels by
// repeating their bits, as the BMP reader and ImageMagick's BMP reader do,
// where ImageMagick's TGA reader truncates instead.
INSTANTIATE_TEST_SUITE_P(Files, TgaFixtureTest,
                         ::testing::Values(TgaFixture{"cmap8", 8, nullptr}, TgaFixture{"cmap8_rle", 8, nullptr},
                                           TgaFixture{"rgb24", 24, nullptr}, TgaFixture{"rgb24_rle", 24, nullptr},
                                           TgaFixture{"rgb24_ffmpeg", 24, nullptr},
                                           TgaFixture{"bgra32_ffmpeg", 24, "opaque"},
                                           TgaFixture{"rgba32_rle", 24, "rgba32_rle_alpha.ppm"},
                                           TgaFixture{"rgb555_ffmpeg", 24, nullptr},
                                           TgaFixture{"grey_ffmpeg", 8, nullptr}),
                         [](const auto& info) { return std::string(info.param.file); });

TEST(TgaCodec, RunPacketsMayCrossRows) {
    // 3 x 2 true colour, RLE: one run of 4 pixels then a raw packet of 2.
    ByteWriter w;
    // Header fields used here: image type 10 (run-length true colour) at byte 2, width 3 and
    // height 2 little-endian at bytes 12 to 15, 24 bits per pixel at byte 16, and descriptor 0x20
    // at byte 17, which marks a top-left origin so the first decoded row is row 0.
    const uint8_t header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20};
    w.write(header, 18);
    // 0x83 is a run packet of 3 + 1 = 4 pixels of 1, 2, 3: three fill row 0 and the fourth starts
    // row 1. Then 0x01 is a raw packet of 1 + 1 = 2 pixels that completes row 1.
    const uint8_t body[] = {0x83, 1, 2, 3, 0x01, 10, 11, 12, 20, 21, 22};
    w.write(body, sizeof body);
    const auto file = decodeTga(w.bytes());
    ASSERT_TRUE(file);
    const COXDIB& px = file->images[0].pixels;
    // Each row is compared over 9 bytes, three pixels of 3 bytes.
    EXPECT_EQ(std::vector<uint8_t>(px.Row(0), px.Row(0) + 9), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(std::vector<uint8_t>(px.Row(1), px.Row(1) + 9),
              (std::vector<uint8_t>{1, 2, 3, 10, 11, 12, 20, 21, 22}));
}

class TgaWriteTest : public ::testing::TestWithParam<int> {};

// 8: colour-mapped; 24: plain; 32: 24-bit pixels with an alpha plane.
TEST_P(TgaWriteTest, RoundTripsAndImageMagickAgrees) {
    const int bits = GetParam();
    CodecFile file;
    // For 8 bits the source is an 8-bit palette picture; for 24 and 32 it is true colour, and 32
    // differs only by the alpha plane added next.
    file.images.push_back(bits == 8 ? test::palettePicture(11, 7, 8) : test::trueColourPicture(11, 7));
    if (bits == 32) file.images[0].alpha = test::alphaRamp(11, 7);
    const CodecImage& source = file.images[0];
    ByteWriter out;
    ASSERT_TRUE(encodeTga(file, out));
    // Byte 16 of the written header is the pixel depth, so the alpha plane alone must turn 24 into
    // 32.
    EXPECT_EQ(out.bytes()[16], bits);

    const auto back = decodeTga(out.bytes());
    ASSERT_TRUE(back);
    const CodecImage& image = back->images[0];
    if (bits == 8) {
        EXPECT_EQ(test::indicesOf(image.pixels), test::indicesOf(source.pixels));
        EXPECT_EQ(image.pixels.GetPalette(), source.pixels.GetPalette());
    } else {
        EXPECT_EQ(test::rgbOf(image.pixels), test::rgbOf(source.pixels));
    }
    // Only the 32-bit case may decode with an alpha plane.
    EXPECT_EQ(bool(image.alpha), bits == 32);
    if (bits == 32) {
        EXPECT_EQ(test::indicesOf(*image.alpha), test::indicesOf(*source.alpha));
    }

    // The written bytes also go through ImageMagick, whose colours must equal the source exactly;
    // for 32 bits a second conversion, with true as the last argument, is compared with the source
    // alpha as grey.
    test::TempFolder folder;
    test::writeBytes(folder.file("written.tga"), out.bytes());
    ASSERT_TRUE(test::imageMagickToPpm(folder.file("written.tga"), folder.file("expected.ppm")));
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(source.pixels), 11, 7, folder.file("expected.ppm")));
    if (bits == 32) {
        ASSERT_TRUE(test::imageMagickToPpm(folder.file("written.tga"), folder.file("alpha.ppm"), true));
        EXPECT_TRUE(test::sameAsPpm(test::greyRgbOf(*source.alpha), 11, 7, folder.file("alpha.ppm")));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, TgaWriteTest, ::testing::Values(8, 24, 32));

// At depths 1 and 4 the indices and each of the 2 or 16 palette entries must survive the round
// trip.
TEST(TgaCodec, PaletteOfSmallDepthsKeepsIndices) {
    for (int depth : {1, 4}) {
        CodecFile file;
        file.images.push_back(test::palettePicture(9, 5, depth));
        ByteWriter out;
        ASSERT_TRUE(encodeTga(file, out));
        const auto back = decodeTga(out.bytes());
        ASSERT_TRUE(back);
        EXPECT_EQ(test::indicesOf(back->images[0].pixels), test::indicesOf(file.images[0].pixels));
        for (int i = 0; i < (1 << depth); ++i)
            EXPECT_EQ(back->images[0].pixels.GetPaletteEntry(i), file.images[0].pixels.GetPaletteEntry(i));
    }
}

// A damage case: name labels the test, fixture is the file it starts from, and edit changes its
// bytes.
struct Damage {
    const char* name;
    const char* fixture;
    void (*edit)(std::vector<uint8_t>&);
};
class TgaDamageTest : public ::testing::TestWithParam<Damage> {};

// Each edited file must make decodeTga fail outright rather than give a partial picture.
TEST_P(TgaDamageTest, FailsCleanly) {
    auto bytes = test::readFixture(std::string("tga/") + GetParam().fixture);
    GetParam().edit(bytes);
    EXPECT_FALSE(decodeTga(bytes));
}

// Header bytes edited: 0 is the ID length, 1 the colour-map type, 2 the image type, 7 the map
// entry size, 12 to 15 width and height, and 16 the pixel depth. HugeRleClaim claims 65535 x 65535
// pixels, and IdPastEnd claims 255 ID bytes in a file cut to 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, TgaDamageTest,
    ::testing::Values(Damage{"Empty", "rgb24.tga", [](auto& b) { b.clear(); }},
                      Damage{"ShortHeader", "rgb24.tga", [](auto& b) { b.resize(17); }},
                      Damage{"TruncatedRaw", "rgb24.tga", [](auto& b) { b.resize(b.size() - 40); }},
                      Damage{"TruncatedRle", "rgb24_rle.tga", [](auto& b) { b.resize(b.size() / 2); }},
                      Damage{"TruncatedMap", "cmap8.tga", [](auto& b) { b.resize(100); }},
                      Damage{"ZeroWidth", "rgb24.tga", [](auto& b) { b[12] = b[13] = 0; }},
                      Damage{"HugeRleClaim", "rgb24_rle.tga", [](auto& b) { b[12] = b[13] = b[14] = b[15] = 0xFF; }},
                      Damage{"UnknownType", "rgb24.tga", [](auto& b) { b[2] = 5; }},
                      Damage{"MappedWithoutMap", "cmap8.tga", [](auto& b) { b[1] = 0; }},
                      Damage{"MappedSixteenBitIndices", "cmap8.tga", [](auto& b) { b[16] = 16; }},
                      Damage{"OddPixelSize", "rgb24.tga", [](auto& b) { b[16] = 20; }},
                      Damage{"OddMapEntrySize", "cmap8.tga", [](auto& b) { b[7] = 12; }},
                      Damage{"IdPastEnd", "rgb24.tga", [](auto& b) { b[0] = 255, b.resize(200); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TgaCodec, EveryTruncationFailsCleanly) {
    for (const char* name : {"cmap8_rle.tga", "rgba32_rle.tga", "rgb24_ffmpeg.tga"}) {
        const auto bytes = test::readFixture(std::string("tga/") + name);
        // ImageMagick and ffmpeg append a 26-byte footer the reader does not need.
        const size_t needed = bytes.size() - 26;
        // Every prefix shorter than the file without its footer must fail, from the empty one up
        // to one byte short of the end of the image data.
        for (size_t n = 0; n < needed; ++n)
            EXPECT_FALSE(decodeTga(std::span(bytes.data(), n))) << name << " cut at " << n;
    }
}

}  // namespace
}  // namespace pixmara
