/*
 * Checks the PCX codec four ways: fixtures decoded by decodePcx must match reference PPM files
 * kept beside them, pictures encoded at depths 1, 4, 8 and 24 must decode back unchanged and be
 * read the same by an outside program, the encoder's run-length escape is pinned byte for byte,
 * and damaged or truncated input must be refused. Comparisons go through the RGB and index helpers
 * of OwnCodecsTestSupport.h.
 */
#include <gtest/gtest.h>

#include "formats/codecs/Codecs.h"
#include "formats/OwnCodecsTestSupport.h"

namespace pixmara {
namespace {

struct PcxFixture {
    const char* file;
    int depth;
    const char* alphaPpm = nullptr;
};

class PcxFixtureTest : public ::testing::TestWithParam<PcxFixture> {};

TEST_P(PcxFixtureTest, DecodesLikeImageMagick) {
    const auto& fx = GetParam();
    const auto file = decodePcx(test::readFixture(std::string("pcx/") + fx.file + ".pcx"));
    ASSERT_TRUE(file);
    const CodecImage& image = file->images[0];
    EXPECT_EQ(image.bitDepth, fx.depth);
    // rgbOf handles 8-bit palette and 24-bit buffers, so fixtures of nominal depth 1 or 4 are
    // compared through the colours their indices map to.
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(image.pixels), image.width(), image.height(),
                                test::fixturePath(std::string("pcx/") + fx.file + "_expected.ppm")));
    // Presence must match both ways: an unexpected alpha plane fails as well as a missing one.
    ASSERT_EQ(bool(image.alpha), fx.alphaPpm != nullptr);
    if (fx.alphaPpm) {
        EXPECT_TRUE(test::sameAsPpm(test::greyRgbOf(*image.alpha), image.width(), image.height(),
                                    test::fixturePath(std::string("pcx/") + fx.alphaPpm)));
    }
}

// The expected pictures come from ImageMagick, except for the 1-bit files,
// which this ImageMagick reads with black and white swapped, ignoring the
// header palette; theirs come from ffmpeg.
// mono1: 1 bit, 1 plane; planar4: 1 bit, 4 planes; packed4: 4 bits,
// 1 plane; pal8: 8 bits with the trailing palette; rgb24: 3 planes of 8.
INSTANTIATE_TEST_SUITE_P(Files, PcxFixtureTest,
                         ::testing::Values(PcxFixture{"mono1_ffmpeg", 1}, PcxFixture{"mono1_netpbm", 1},
                                           PcxFixture{"planar4_netpbm", 4}, PcxFixture{"packed4_netpbm", 4},
                                           PcxFixture{"pal4", 8}, PcxFixture{"pal8", 8}, PcxFixture{"pal8_ffmpeg", 8},
                                           PcxFixture{"rgb4_ffmpeg", 8}, PcxFixture{"rgb24", 24},
                                           PcxFixture{"rgb24_ffmpeg", 24},
                                           PcxFixture{"rgba32", 24, "rgba32_alpha.ppm"}),
                         [](const auto& info) { return std::string(info.param.file); });

class PcxWriteTest : public ::testing::TestWithParam<int> {};

TEST_P(PcxWriteTest, RoundTripsAndImageMagickAgrees) {
    const int depth = GetParam();
    CodecFile file;
    // Width 13 makes every depth's line need padding.
    file.images.push_back(depth == 24 ? test::trueColourPicture(13, 6) : test::palettePicture(13, 6, depth));
    CodecImage& source = file.images[0];
    if (depth == 1) {
        // Other readers take 1-bit files as black and white whatever the
        // header palette says.
        source.pixels.SetPaletteEntry(0, makeColour(0, 0, 0));
        source.pixels.SetPaletteEntry(1, makeColour(255, 255, 255));
    }
    ByteWriter out;
    ASSERT_TRUE(encodePcx(file, out));

    const auto back = decodePcx(out.bytes());
    ASSERT_TRUE(back);
    const CodecImage& image = back->images[0];
    EXPECT_EQ(image.bitDepth, depth);
    // 24-bit pictures are compared as colours; palette pictures by indices and by the first
    // 2^depth entries, e.g. 16 for depth 4, the ones palettePicture fills.
    if (depth == 24) {
        EXPECT_EQ(test::rgbOf(image.pixels), test::rgbOf(source.pixels));
    } else {
        EXPECT_EQ(test::indicesOf(image.pixels), test::indicesOf(source.pixels));
        for (int i = 0; i < (1 << depth); ++i)
            EXPECT_EQ(image.pixels.GetPaletteEntry(i), source.pixels.GetPaletteEntry(i)) << i;
    }

    test::TempFolder folder;
    test::writeBytes(folder.file("written.pcx"), out.bytes());
    // ImageMagick ignores the palette of 1-bit files (see above); ffmpeg checks those.
    if (depth == 1) {
        ASSERT_TRUE(test::ffmpegToPpm(folder.file("written.pcx"), folder.file("expected.ppm")));
    } else {
        ASSERT_TRUE(test::imageMagickToPpm(folder.file("written.pcx"), folder.file("expected.ppm")));
    }
    // The reference is compared with the source picture, not the decoded one, so the outside
    // reader checks what was meant to be written rather than what decodePcx makes of it.
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(source.pixels), 13, 6, folder.file("expected.ppm")));
}

INSTANTIATE_TEST_SUITE_P(Depths, PcxWriteTest, ::testing::Values(1, 4, 8, 24));

// Unlike the write test, the palette keeps palettePicture's own two colours, so this checks that
// the codec stores and restores a 1-bit header palette.
TEST(PcxCodec, TwoColourPaletteSurvivesItsOwnRoundTrip) {
    CodecFile file;
    file.images.push_back(test::palettePicture(10, 3, 1));
    ByteWriter out;
    ASSERT_TRUE(encodePcx(file, out));
    const auto back = decodePcx(out.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->images[0].pixels.GetPaletteEntry(0), file.images[0].pixels.GetPaletteEntry(0));
    EXPECT_EQ(back->images[0].pixels.GetPaletteEntry(1), file.images[0].pixels.GetPaletteEntry(1));
    EXPECT_EQ(test::indicesOf(back->images[0].pixels), test::indicesOf(file.images[0].pixels));
}

TEST(PcxCodec, RunsOfBytesWithTopBitsSetAreEscaped) {
    CodecFile file;
    file.images.push_back(test::palettePicture(4, 1, 8));
    uint8_t* row = file.images[0].pixels.Row(0);
    row[0] = 0xC1, row[1] = 0xFF, row[2] = 0xFF, row[3] = 0x05;
    ByteWriter out;
    ASSERT_TRUE(encodePcx(file, out));
    // 0xC1 alone, then a run of two 0xFF, then 0x05 as itself.
    const std::vector<uint8_t> body(out.bytes().begin() + 128, out.bytes().begin() + 128 + 5);
    EXPECT_EQ(body, (std::vector<uint8_t>{0xC1, 0xC1, 0xC2, 0xFF, 0x05}));
    const auto back = decodePcx(out.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(test::indicesOf(back->images[0].pixels), (std::vector<uint8_t>{0xC1, 0xFF, 0xFF, 0x05}));
}

// name becomes the test name; fixture is a file under pcx/ loaded fresh for each case; edit
// damages those bytes in place.
struct Damage {
    const char* name;
    const char* fixture;
    void (*edit)(std::vector<uint8_t>&);
};
class PcxDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(PcxDamageTest, FailsCleanly) {
    auto bytes = test::readFixture(std::string("pcx/") + GetParam().fixture);
    GetParam().edit(bytes);
    // Only refusal is checked: decodePcx must come back false rather than hand out an image.
    EXPECT_FALSE(decodePcx(bytes));
}

// Offsets follow the PCX header: byte 0 the maker byte, 2 the encoding, 3 bits per pixel, 4 to 11
// xmin, ymin, xmax, ymax as little-endian 16-bit values, 65 the plane count and 66 the bytes per
// line; MaxBeforeMin sets xmin 50 and xmax 2, HugeSize sets xmax and ymax to 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxDamageTest,
    ::testing::Values(Damage{"Empty", "rgb24.pcx", [](auto& b) { b.clear(); }},
                      Damage{"ShortHeader", "rgb24.pcx", [](auto& b) { b.resize(127); }},
                      Damage{"NotPcx", "rgb24.pcx", [](auto& b) { b[0] = 11; }},
                      Damage{"UnknownEncoding", "rgb24.pcx", [](auto& b) { b[2] = 2; }},
                      Damage{"TruncatedRle", "rgb24.pcx", [](auto& b) { b.resize(b.size() / 2); }},
                      Damage{"TruncatedRunValue", "mono1_netpbm.pcx",
                             [](auto& b) {
                                 // 129 bytes keep the header and one data byte, 0xC5, a count byte
                                 // whose value byte is then missing.
                                 b.resize(129);
                                 b[128] = 0xC5;
                             }},
                      Damage{"MaxBeforeMin", "rgb24.pcx", [](auto& b) { b[4] = 50, b[8] = 2, b[9] = 0; }},
                      Damage{"HugeSize", "rgb24.pcx", [](auto& b) { b[8] = b[9] = b[10] = b[11] = 0xFF; }},
                      Damage{"LineTooShort", "rgb24.pcx", [](auto& b) { b[66] = 3, b[67] = 0; }},
                      Damage{"SixPlanes", "rgb24.pcx", [](auto& b) { b[65] = 6; }},
                      Damage{"ThreeBitPixels", "pal8.pcx", [](auto& b) { b[3] = 3; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PcxCodec, EveryTruncationOfThePixelsFailsCleanly) {
    // These files end with their last run (no trailing palette).
    for (const char* name : {"mono1_netpbm.pcx", "planar4_netpbm.pcx", "rgb24_ffmpeg.pcx"}) {
        const auto bytes = test::readFixture(std::string("pcx/") + name);
        EXPECT_TRUE(decodePcx(bytes)) << name;
        // Every length from 0 to one byte short, including cuts inside the header, must be
        // refused; the whole file is decoded first so a failure cannot be put down to the fixture.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(decodePcx(std::span(bytes.data(), n))) << name << " cut at " << n;
    }
}

}  // namespace
}  // namespace pixmara
