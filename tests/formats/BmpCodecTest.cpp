/*
 * Checks the BMP decoder and encoder on fixture files, on hand-built files and on damaged bytes.
 * The hand-built files come from rle4File and bitFieldFile, which write a 14-byte file header and
 * a 40-byte info header with ByteWriter, then a colour table or channel masks, then the pixel
 * bytes. Several tests edit header fields in place at their standard offsets: the pixel offset at
 * 10, the header size at 14, the width at 18, the height at 22, the bit count at 28 and the
 * compression at 30. Decoded pixels are compared with PPM files made by ImageMagick, either stored
 * beside the fixture or produced at test time from the encoder's output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "formats/codecs/Codecs.h"
#include "formats/OwnCodecsTestSupport.h"

namespace pixmara {
namespace {

// One row of the decode table: the fixture stem, the bitDepth the decoder must report, and the
// file name of the expected alpha plane.
struct BmpFixture {
    const char* file;
    int depth;            // expected nominal depth
    const char* alphaPpm; // expected alpha plane, or nullptr for none
};

class BmpFixtureTest : public ::testing::TestWithParam<BmpFixture> {};

// Each fixture must decode to exactly one image whose colours match the stored ImageMagick PPM
// pixel for pixel.
TEST_P(BmpFixtureTest, DecodesLikeImageMagick) {
    const auto& fx = GetParam();
    const auto bytes = test::readFixture(std::string("bmp/") + fx.file + ".bmp");
    const auto file = decodeBmp(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->images.size(), 1u);
    const CodecImage& image = file->images[0];
    EXPECT_EQ(image.bitDepth, fx.depth);
    // Nominal depths 1, 4 and 8 are all held in an 8-bit DIB, while 24-bit pictures stay 24-bit,
    // so the bit count checked here differs from bitDepth.
    EXPECT_EQ(image.pixels.GetBitCount(), fx.depth == 24 ? 24 : 8);
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(image.pixels), image.width(), image.height(),
                                test::fixturePath(std::string("bmp/") + fx.file + "_expected.ppm")));
    // The alpha plane is compared as a grey picture. Fixtures listed with nullptr, bgra32_ffmpeg
    // among them, must yield no alpha plane at all.
    if (fx.alphaPpm) {
        ASSERT_TRUE(image.alpha);
        EXPECT_TRUE(test::sameAsPpm(test::greyRgbOf(*image.alpha), image.width(), image.height(),
                                    test::fixturePath(std::string("bmp/") + fx.alphaPpm)));
    } else {
        EXPECT_FALSE(image.alpha);
    }
}

// Each instance is named after its fixture stem, such as "rle8".
INSTANTIATE_TEST_SUITE_P(
    Files, BmpFixtureTest,
    ::testing::Values(BmpFixture{"mono1", 1, nullptr}, BmpFixture{"pal4", 4, nullptr}, BmpFixture{"pal8", 8, nullptr},
                      BmpFixture{"rle8", 8, nullptr}, BmpFixture{"core8", 8, nullptr},
                      BmpFixture{"rgb24", 24, nullptr}, BmpFixture{"v5_24", 24, nullptr},
                      BmpFixture{"rgb555", 24, nullptr}, BmpFixture{"rgb565", 24, nullptr},
                      BmpFixture{"rgb565_ffmpeg", 24, nullptr}, BmpFixture{"bgra32_ffmpeg", 24, nullptr},
                      BmpFixture{"argb32", 24, "argb32_alpha.ppm"}),
    [](const auto& info) { return std::string(info.param.file); });

// The same picture stored top-down (negative height) reads the same.
TEST(BmpCodec, TopDownRowsReadInOrder) {
    // Builds a top-down copy of a bottom-up 24-bit file and expects the same pixels from both.
    auto bytes = test::readFixture("bmp/rgb24.bmp");
    const auto bottomUp = decodeBmp(bytes);
    ASSERT_TRUE(bottomUp);
    const int w = bottomUp->images[0].width(), h = bottomUp->images[0].height();
    // The pixel offset is read from its two low bytes only. The stride is the padded row size that
    // dibStride gives for this width at 24 bits.
    const size_t stride = size_t(dibStride(w, 24)), at = bytes[10] | (bytes[11] << 8);
    // The headers and anything else before the pixel offset are copied unchanged.
    std::vector<uint8_t> flipped(bytes.begin(), bytes.begin() + std::ptrdiff_t(at));
    // Rows are appended from the last stored row to the first, so the row stored first in the
    // original file ends up last.
    for (int r = h - 1; r >= 0; --r)
        flipped.insert(flipped.end(), bytes.begin() + std::ptrdiff_t(at + size_t(r) * stride),
                       bytes.begin() + std::ptrdiff_t(at + size_t(r + 1) * stride));
    const int32_t negative = -h;
    // A negative height in the field at byte 22 marks the rows as stored top-down.
    std::memcpy(&flipped[22], &negative, 4);
    const auto topDown = decodeBmp(flipped);
    ASSERT_TRUE(topDown);
    EXPECT_EQ(test::rgbOf(topDown->images[0].pixels), test::rgbOf(bottomUp->images[0].pixels));
}

// A hand-made RLE4 file: runs, a literal run, a delta and end codes.
std::vector<uint8_t> rle4File(std::vector<uint8_t> rle, int width, int height) {
    // Layout: 14 + 40 header bytes and a 64-byte table of 16 four-byte entries, so the pixels
    // start at byte 118.
    ByteWriter w;
    w.write("BM", 2);
    w.u32(uint32_t(14 + 40 + 64 + rle.size()));
    w.u32(0);
    w.u32(14 + 40 + 64);
    w.u32(40);
    w.i32(width);
    w.i32(height);
    w.u16(1);
    w.u16(4);
    w.u32(2);  // RLE4
    w.u32(uint32_t(rle.size()));
    // These sixteen zero bytes are the two resolutions, the colours-used count and the
    // important-colours count. A colours-used count of zero means a full table for the depth.
    w.fill(0, 16);
    for (int i = 0; i < 16; ++i) w.u32(uint32_t(i * 16) << 16);  // entry i: red i*16
    w.write(rle.data(), rle.size());
    return w.bytes();
}

// RLE4 codes used here: a count then a byte of two alternating nibbles; 0,0 ends a line; 0,2,dx,dy
// moves right and up; 0,n starts a literal of n nibbles padded to a word; 0,1 ends the bitmap.
TEST(BmpCodec, Rle4RunsLiteralsAndDelta) {
    // Bottom row: run of 5 alternating 1,2; then literal 3,4,5 (padded).
    // Second row from bottom: delta right 2 and up 0, run of 2 of 7,7.
    const auto bytes = rle4File({5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 2, 2, 0, 2, 0x77, 0, 1}, 8, 3);
    const auto file = decodeBmp(bytes);
    ASSERT_TRUE(file);
    const COXDIB& px = file->images[0].pixels;
    EXPECT_EQ(file->images[0].bitDepth, 4);
    // The bottom row of this 3-row picture is Row(2), because Row(0) is the top.
    const std::vector<uint8_t> bottom(px.Row(2), px.Row(2) + 8);
    const std::vector<uint8_t> middle(px.Row(1), px.Row(1) + 8);
    const std::vector<uint8_t> top(px.Row(0), px.Row(0) + 8);
    EXPECT_EQ(bottom, (std::vector<uint8_t>{1, 2, 1, 2, 1, 3, 4, 5}));
    EXPECT_EQ(middle, (std::vector<uint8_t>{0, 0, 7, 7, 0, 0, 0, 0}));
    EXPECT_EQ(top, std::vector<uint8_t>(8, 0));  // left alone after end of bitmap
    // Entry 5 was written as red 5*16 = 80.
    EXPECT_EQ(px.GetPaletteEntry(5), makeColour(80, 0, 0));
}

// A bit-field file with a 40-byte header followed by its masks.
std::vector<uint8_t> bitFieldFile(int bits, uint32_t compression, std::vector<uint32_t> masks, int width,
                                  int height, std::vector<uint8_t> pixels) {
    // With no colour table, the pixels start right after the masks: 54 + 4 per mask, for example
    // 66 for three masks.
    ByteWriter w;
    const uint32_t offset = uint32_t(14 + 40 + masks.size() * 4);
    w.write("BM", 2);
    w.u32(uint32_t(offset + pixels.size()));
    w.u32(0);
    w.u32(offset);
    w.u32(40);
    w.i32(width);
    w.i32(height);
    w.u16(1);
    w.u16(uint16_t(bits));
    w.u32(compression);
    w.u32(uint32_t(pixels.size()));
    w.fill(0, 16);
    for (uint32_t m : masks) w.u32(m);
    w.write(pixels.data(), pixels.size());
    return w.bytes();
}

// Compression 3 takes the three masks, and each 10-bit channel is reduced to its top 8 bits: 0x3FF
// gives 255, 0x200 gives 0x80, 0x001 gives 0 and 0x155 gives 0x55. rgbOf lists the top row first,
// so the second stored pixel comes first in the expected values.
TEST(BmpCodec, TenBitChannelMasksKeepTheirTopBits) {
    // 1 x 2, bottom row first: R 0x3FF, G 0x200, B 0x001; then R 0x155, B 0x3FF.
    const uint32_t bottom = (0x3FFu << 20) | (0x200u << 10) | 0x001u, top = (0x155u << 20) | 0x3FFu;
    std::vector<uint8_t> px(8);
    std::memcpy(&px[0], &bottom, 4);
    std::memcpy(&px[4], &top, 4);
    // Only three masks are given, so no alpha plane may appear.
    const auto file = decodeBmp(bitFieldFile(32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, 1, 2, px));
    ASSERT_TRUE(file);
    EXPECT_EQ(test::rgbOf(file->images[0].pixels), (std::vector<uint8_t>{0x55, 0, 255, 255, 0x80, 0}));
    EXPECT_FALSE(file->images[0].alpha);
}

// Compression 6 adds a fourth mask for alpha. The bytes C1 F8 read little-endian as 0xF8C1, giving
// A=F, R=8, G=C and B=1, and each 4-bit value scales by 17 (8 becomes 0x88).
TEST(BmpCodec, SixteenBitAlphaBitFields) {
    // A4 R4 G4 B4: 0xF8C1 is opaque (0x88, 0xCC, 0x11); 0x0000 transparent.
    const auto file = decodeBmp(bitFieldFile(16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, 2, 1, {0xC1, 0xF8, 0, 0}));
    ASSERT_TRUE(file);
    const CodecImage& image = file->images[0];
    EXPECT_EQ(test::rgbOf(image.pixels), (std::vector<uint8_t>{0x88, 0xCC, 0x11, 0, 0, 0}));
    ASSERT_TRUE(image.alpha);
    EXPECT_EQ(test::indicesOf(*image.alpha), (std::vector<uint8_t>{255, 0}));
}

// A file whose pixel offset points past a short colour table: the offset
// decides where the pixels start and how many colours there are.
TEST(BmpCodec, PixelOffsetBoundsTheColourTable) {
    // The junk bytes added below sit between the table and the pixels. If they were read as pixels
    // or as table entries, rgbOf would give different colours.
    auto bytes = test::readFixture("bmp/pal8.bmp");
    const auto original = decodeBmp(bytes);
    ASSERT_TRUE(original);
    // Insert 8 junk bytes between table and pixels and move the offset.
    const uint32_t at = bytes[10] | (bytes[11] << 8);
    bytes.insert(bytes.begin() + at, 8, 0xEE);
    const uint32_t moved = at + 8;
    std::memcpy(&bytes[10], &moved, 4);
    const auto shifted = decodeBmp(bytes);
    ASSERT_TRUE(shifted);
    EXPECT_EQ(test::rgbOf(shifted->images[0].pixels), test::rgbOf(original->images[0].pixels));
}

struct WriteCase {
    int depth;
};
class BmpWriteTest : public ::testing::TestWithParam<int> {};

// A width of 13 makes every depth's rows need padding: 39 bytes become 40 at 24 bits, 13 become 16
// at 8 bits, 7 become 8 at 4 bits and 2 become 4 at 1 bit.
TEST_P(BmpWriteTest, RoundTripsAndImageMagickAgrees) {
    const int depth = GetParam();
    CodecFile file;
    file.images.push_back(depth == 24 ? test::trueColourPicture(13, 9) : test::palettePicture(13, 9, depth));
    const CodecImage& source = file.images[0];
    ByteWriter out;
    ASSERT_TRUE(encodeBmp(file, out));
    // Byte 28 is 14 + 14 into the file. It must hold the nominal depth, not the 8 bits that
    // palette pictures are held in.
    EXPECT_EQ(out.bytes()[28], depth);  // bit count on disk

    const auto back = decodeBmp(out.bytes());
    ASSERT_TRUE(back);
    const CodecImage& image = back->images[0];
    EXPECT_EQ(image.bitDepth, depth);
    if (depth == 24) {
        EXPECT_EQ(test::rgbOf(image.pixels), test::rgbOf(source.pixels));
    } else {
        // Palette pictures must keep both their indices and every one of their 2^depth table
        // entries.
        EXPECT_EQ(test::indicesOf(image.pixels), test::indicesOf(source.pixels));
        for (int i = 0; i < (1 << depth); ++i)
            EXPECT_EQ(image.pixels.GetPaletteEntry(i), source.pixels.GetPaletteEntry(i)) << i;
    }

    // ImageMagick reads the encoder's file independently, and its colours must equal the source's.
    test::TempFolder folder;
    test::writeBytes(folder.file("written.bmp"), out.bytes());
    ASSERT_TRUE(test::imageMagickToPpm(folder.file("written.bmp"), folder.file("expected.ppm")));
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(source.pixels), 13, 9, folder.file("expected.ppm")));
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpWriteTest, ::testing::Values(1, 4, 8, 24));

// A CodecFile holding no images gives nothing to write, and encodeBmp reports failure.
TEST(BmpCodec, EncodeRefusesEmptyFile) {
    ByteWriter out;
    EXPECT_FALSE(encodeBmp(CodecFile{}, out));
}

// Damaged files: each edit of a good file must make decoding fail cleanly.
struct Damage {
    const char* name;
    const char* fixture;
    void (*edit)(std::vector<uint8_t>&);
};

// Writes v in host byte order over four bytes starting at the given offset.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

class BmpDamageTest : public ::testing::TestWithParam<Damage> {};

// decodeBmp must return an empty result for each edited file, with no exception thrown.
TEST_P(BmpDamageTest, FailsCleanly) {
    auto bytes = test::readFixture(std::string("bmp/") + GetParam().fixture);
    GetParam().edit(bytes);
    EXPECT_FALSE(decodeBmp(bytes));
}

// HugeArea claims 60000 x 60000 = 3.6 billion pixels. MinHeight is INT32_MIN, whose negation does
// not fit in 32 bits. The offset case also cuts the file to 300 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpDamageTest,
    ::testing::Values(
        Damage{"Empty", "rgb24.bmp", [](auto& b) { b.clear(); }},
        Damage{"NoMagic", "rgb24.bmp", [](auto& b) { b[0] = 'X'; }},
        Damage{"TruncatedHeader", "rgb24.bmp", [](auto& b) { b.resize(30); }},
        Damage{"TruncatedPixels", "rgb24.bmp", [](auto& b) { b.resize(b.size() - 10); }},
        Damage{"TruncatedIndices", "pal4.bmp", [](auto& b) { b.resize(b.size() - 3); }},
        Damage{"TruncatedRle", "rle8.bmp", [](auto& b) { b.resize(b.size() - 4); }},
        Damage{"TruncatedBitFields", "rgb565_ffmpeg.bmp", [](auto& b) { b.resize(60); }},
        Damage{"HugeWidth", "rgb24.bmp", [](auto& b) { put32(b, 18, 0x7FFFFFFF); }},
        Damage{"HugeArea", "rgb24.bmp", [](auto& b) { put32(b, 18, 60000), put32(b, 22, 60000); }},
        Damage{"ZeroWidth", "rgb24.bmp", [](auto& b) { put32(b, 18, 0); }},
        Damage{"MinHeight", "rgb24.bmp", [](auto& b) { put32(b, 22, 0x80000000u); }},
        Damage{"OddBitCount", "rgb24.bmp", [](auto& b) { b[28] = 7; }},
        Damage{"UnknownCompression", "rgb24.bmp", [](auto& b) { put32(b, 30, 4); }},
        Damage{"RleOnWrongDepth", "rgb24.bmp", [](auto& b) { put32(b, 30, 1); }},
        Damage{"HeaderSizeTooSmall", "rgb24.bmp", [](auto& b) { put32(b, 14, 20); }},
        Damage{"HeaderSizeBeyondFile", "rgb24.bmp", [](auto& b) { put32(b, 14, 0x10000000); }},
        Damage{"OffsetOutsideAndTableTooLong", "pal8.bmp", [](auto& b) { put32(b, 10, 0xFFFFFF00u), b.resize(300); }},
        Damage{"RleDeltaThenEndOfData", "rle8.bmp",
               [](auto& b) {
                   // The RLE stream is cut to the 4-byte escape 0,2,1,1, a delta of one right and
                   // one up, so the data ends with no end-of-bitmap code.
                   const uint32_t at = b[10] | (b[11] << 8);
                   b.resize(at + 4);
                   b[at] = 0, b[at + 1] = 2, b[at + 2] = 1, b[at + 3] = 1;
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a file that cuts into its pixels is refused (the last
// two bytes of the RLE file are the end-of-bitmap code after the last row,
// which is not needed).
TEST(BmpCodec, EveryTruncationOfEveryFixtureFailsCleanly) {
    // Every prefix from 0 bytes up to the needed length is decoded as its own span, with no copy
    // made.
    for (const char* name : {"mono1.bmp", "pal4.bmp", "rle8.bmp", "argb32.bmp", "rgb565_ffmpeg.bmp", "core8.bmp"}) {
        const auto bytes = test::readFixture(std::string("bmp/") + name);
        // For rle8.bmp, prefixes of size - 2 and size - 1 bytes are not checked, since those only
        // drop the final end-of-bitmap code.
        const size_t needed = bytes.size() - (std::string(name) == "rle8.bmp" ? 2 : 0);
        for (size_t n = 0; n < needed; ++n)
            EXPECT_FALSE(decodeBmp(std::span(bytes.data(), n))) << name << " cut at " << n;
    }
}

}  // namespace
}  // namespace pixmara
