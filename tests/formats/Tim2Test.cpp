/*
 * Tests the TIM2 codec through two helpers: one turns an AnimFrame into a single-image CodecFile
 * for encodeTim2, and the other fills a frame from a decoded file through fillFrameFromImage. The
 * tests check the exact header bytes and the RGBA pixel layout, opaque output without alpha, and
 * refusal of palette and empty frames. They also cover a hand-built 128-byte aligned 24-bit file,
 * damaged headers and every truncation, and a fixture that must read and write back byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "formats/LoadFrames.h"
#include "formats/OwnCodecsTestSupport.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

// The TIM2 codec as the loader and the save routine use it: a frame's
// main image and alpha channel out, a decoded image into a frame.
bool writeTim2(const AnimFrame& frame, ByteWriter& out) {
    CodecImage image;
    image.pixels = frame.image;
    // Alpha goes in only if the frame both sets hasAlpha and holds a plane; otherwise image.alpha
    // stays empty, and FrameWithoutAlphaIsWrittenOpaque shows the encoder then writes alpha 255.
    if (frame.hasAlpha && frame.alpha) image.alpha = *frame.alpha;
    CodecFile file;
    file.images.push_back(std::move(image));
    return encodeTim2(file, out);
}

bool readTim2(std::span<const uint8_t> data, AnimFrame& frame) {
    Decoded<CodecFile> file = decodeTim2(data);
    if (!file) return false;
    // Each successful decode used here must hold exactly one picture.
    EXPECT_EQ(file->images.size(), 1u);
    // The frame's own name is passed back in, so ReadsBackImageAndAlpha can check that reading
    // keeps it.
    return fillFrameFromImage(frame, std::move(file->images.front()), frame.name);
}

AnimFrame trueColourFrame(int width, int height, bool withAlpha) {
    AnimFrame frame;
    frame.depth = 24;
    frame.width = width;
    frame.height = height;
    frame.image = test::trueColourPicture(width, height).pixels;
    if (withAlpha) {
        frame.alpha = std::make_unique<COXDIB>(test::alphaRamp(width, height));
        frame.hasAlpha = true;
    }
    return frame;
}

// memcpy gives host byte order, whereas u16At below assembles the value little-endian from its two
// bytes.
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
uint16_t u16At(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

TEST(Tim2, WritesHeadersAndRgbaPixelsTopRowFirst) {
    const AnimFrame frame = trueColourFrame(5, 3, true);
    ByteWriter out;
    ASSERT_TRUE(writeTim2(frame, out));
    const auto& b = out.bytes();
    // 16 file header bytes, a 48-byte picture header and 5 x 3 pixels of 4 bytes: 16 + 48 + 60 =
    // 124.
    ASSERT_EQ(b.size(), 16u + 48 + 5 * 3 * 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "TIM2");
    EXPECT_EQ(b[4], 4);
    EXPECT_EQ(b[5], 0);
    // Bytes 6 and 7 hold the picture count, which NoPictures sets to 0.
    EXPECT_EQ(u16At(b, 6), 1);
    EXPECT_TRUE(std::all_of(b.begin() + 8, b.begin() + 16, [](uint8_t v) { return v == 0; }));
    // Total size counts the picture header and its pixels: 60 + 48 = 108.
    EXPECT_EQ(u32At(b, 16), 5u * 3 * 4 + 48);  // total size
    EXPECT_EQ(u32At(b, 20), 0u);               // palette size
    EXPECT_EQ(u32At(b, 24), 5u * 3 * 4);       // image size
    EXPECT_EQ(u16At(b, 28), 48);               // header size
    EXPECT_EQ(u16At(b, 30), 0);                // palette colours
    EXPECT_EQ(b[32], 0);
    EXPECT_EQ(b[33], 1);  // mipmaps
    EXPECT_EQ(b[34], 0);
    // 3 marks 32-bit RGBA pixels; the hand-made file below uses 2 for 24-bit ones.
    EXPECT_EQ(b[35], 3);  // 32-bit
    EXPECT_EQ(u16At(b, 36), 5);
    EXPECT_EQ(u16At(b, 38), 3);
    EXPECT_TRUE(std::all_of(b.begin() + 40, b.begin() + 64, [](uint8_t v) { return v == 0; }));
    // Pixel (1, 0): red, green, blue from the image, alpha from the channel.
    const uint8_t* bgr = frame.image.Row(0) + 3;
    // Pixels start at byte 64, so pixel (1, 0) occupies bytes 68 to 71. The image row holds it as
    // blue, green, red, so the bytes come out reversed, and alpha follows at 71.
    EXPECT_EQ(b[64 + 4], bgr[2]);
    EXPECT_EQ(b[64 + 5], bgr[1]);
    EXPECT_EQ(b[64 + 6], bgr[0]);
    EXPECT_EQ(b[64 + 7], frame.alpha->Row(0)[1]);
}

// The round trip also checks what fillFrameFromImage sets for an alpha frame: not shown,
// foreground 128, background 255, a grey palette on the alpha plane where entry 200 is (200, 200,
// 200), and 1 in the low byte of its flags.
TEST(Tim2, ReadsBackImageAndAlpha) {
    const AnimFrame frame = trueColourFrame(7, 4, true);
    ByteWriter out;
    ASSERT_TRUE(writeTim2(frame, out));
    AnimFrame read;
    read.name = "texture.tm2";
    ASSERT_TRUE(readTim2(out.bytes(), read));
    EXPECT_EQ(read.name, "texture.tm2");
    EXPECT_EQ(read.depth, 24);
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 4);
    EXPECT_TRUE(read.hasAlpha);
    EXPECT_FALSE(read.alphaShown);
    EXPECT_EQ(read.alphaForeground, 128);
    EXPECT_EQ(read.alphaBackground, 255);
    EXPECT_EQ(test::rgbOf(read.image), test::rgbOf(frame.image));
    ASSERT_TRUE(read.alpha);
    EXPECT_EQ(test::indicesOf(*read.alpha), test::indicesOf(*frame.alpha));
    EXPECT_EQ(read.alpha->GetPaletteEntry(200), makeColour(200, 200, 200));
    EXPECT_EQ(read.alpha->flags & 0xFF, 1u);
}

TEST(Tim2, FrameWithoutAlphaIsWrittenOpaque) {
    const AnimFrame frame = trueColourFrame(3, 2, false);
    ByteWriter out;
    ASSERT_TRUE(writeTim2(frame, out));
    // Alpha is every fourth byte from the first pixel's: 67, 71, and so on to the end.
    for (size_t i = 64 + 3; i < out.size(); i += 4) EXPECT_EQ(out.bytes()[i], 255) << i;
}

// Both a depth-8 palette frame and a default-constructed frame must be refused.
TEST(Tim2, RefusesPaletteFrames) {
    AnimFrame frame;
    frame.depth = 8;
    frame.image = test::palettePicture(4, 4, 8).pixels;
    ByteWriter out;
    EXPECT_FALSE(writeTim2(frame, out));
    AnimFrame empty;
    EXPECT_FALSE(writeTim2(empty, out));
}

// A 128-byte aligned file with a 24-bit picture and a longer picture header.
TEST(Tim2, AlignedFileAndTwentyFourBitPicture) {
    // The 8 bytes of file header plus 120 zero bytes reach the 128-byte boundary that the
    // alignment flag asks for. The picture header claims 64 bytes: its 24 bytes of fields plus 40
    // zero bytes. Then come 2 x 1 pixels of 3 bytes, so the total size is 64 + 6 = 70.
    ByteWriter w;
    w.write("TIM2", 4);
    w.u8(4);
    w.u8(1);  // 128-byte alignment
    w.u16(1);
    w.fill(0, 120);
    const uint32_t pixels = 2 * 1 * 3;
    w.u32(64 + pixels);
    w.u32(0);
    w.u32(pixels);
    w.u16(64);  // header size
    w.u16(0);
    w.u8(0);
    w.u8(1);
    w.u8(0);
    w.u8(2);  // 24-bit
    w.u16(2);
    w.u16(1);
    w.fill(0, 24 + 16);
    const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
    w.write(rgb, sizeof rgb);
    AnimFrame read;
    ASSERT_TRUE(readTim2(w.bytes(), read));
    EXPECT_EQ(test::rgbOf(read.image), std::vector<uint8_t>(rgb, rgb + 6));
    // A 24-bit picture has no alpha of its own, so the decoder gives an opaque plane of 255 for
    // each of the 2 pixels.
    EXPECT_EQ(test::indicesOf(*read.alpha), (std::vector<uint8_t>{255, 255}));
}

struct Damage {
    const char* name;
    void (*edit)(std::vector<uint8_t>&);
};
class Tim2DamageTest : public ::testing::TestWithParam<Damage> {};

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// The target frame starts at depth 8 with no alpha, and a failed read must leave both as they
// were.
TEST_P(Tim2DamageTest, FailsAndKeepsTheFrame) {
    const AnimFrame source = trueColourFrame(6, 5, true);
    ByteWriter out;
    ASSERT_TRUE(writeTim2(source, out));
    auto bytes = out.bytes();
    GetParam().edit(bytes);
    AnimFrame frame;
    frame.depth = 8;
    EXPECT_FALSE(readTim2(bytes, frame));
    EXPECT_EQ(frame.depth, 8);
    EXPECT_FALSE(frame.alpha);
}

// Offsets edited: 5 alignment, 6 picture count, 16 total size, 24 image size, 28 header size, 33
// mipmaps, 35 pixel type, 36 and 38 width and height. WiderThanData claims 7 columns where 6 were
// written, and HugeSize claims 65535 x 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tim2DamageTest,
    ::testing::Values(Damage{"Empty", [](auto& b) { b.clear(); }},
                      Damage{"Magic", [](auto& b) { b[3] = '3'; }},
                      Damage{"NoPictures", [](auto& b) { put16(b, 6, 0); }},
                      Damage{"ShortPictureHeader", [](auto& b) { b.resize(40); }},
                      Damage{"TruncatedPixels", [](auto& b) { b.resize(b.size() - 1); }},
                      Damage{"WiderThanData", [](auto& b) { put16(b, 36, 7); }},
                      Damage{"ZeroWidth", [](auto& b) { put16(b, 36, 0); }},
                      Damage{"HugeSize", [](auto& b) { put16(b, 36, 0xFFFF), put16(b, 38, 0xFFFF); }},
                      Damage{"HeaderSizeTooSmall", [](auto& b) { put16(b, 28, 16); }},
                      Damage{"HeaderSizePastData", [](auto& b) { put16(b, 28, 0xFFF0); }},
                      Damage{"ImageSizeTooSmall", [](auto& b) { put32(b, 24, 10); }},
                      Damage{"TotalSizeTooSmall", [](auto& b) { put32(b, 16, 48); }},
                      Damage{"IndexedPicture", [](auto& b) { b[35] = 5; }},
                      Damage{"SixteenBitPicture", [](auto& b) { b[35] = 1; }},
                      Damage{"NoMipmaps", [](auto& b) { b[33] = 0; }},
                      Damage{"AlignedButShort", [](auto& b) { b[5] = 1, b.resize(150); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The 4 x 3 file is 16 + 48 + 48 = 112 bytes, and every prefix from 0 to 111 bytes must fail.
TEST(Tim2, EveryTruncationFailsCleanly) {
    const AnimFrame source = trueColourFrame(4, 3, true);
    ByteWriter out;
    ASSERT_TRUE(writeTim2(source, out));
    for (size_t n = 0; n < out.size(); ++n) {
        AnimFrame frame;
        EXPECT_FALSE(readTim2(std::span(out.bytes().data(), n), frame)) << n;
    }
}

}  // namespace
}  // namespace pixmara

namespace pixmara {
namespace {

// A 2 x 2 file laid out byte by byte: red, green / blue, grey-ish, with
// alpha 255, 128 / 0, 40.
TEST(Tim2, ReadsHandMadeFileAndWritesItBackUnchanged) {
    // After reading, writing the frame again must give exactly the fixture's bytes, so the
    // encoder's layout matches this hand-laid file.
    const auto bytes = test::readFixture("tim2/rgba_2x2.tm2");
    AnimFrame frame;
    ASSERT_TRUE(readTim2(bytes, frame));
    EXPECT_EQ(test::rgbOf(frame.image), (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30}));
    EXPECT_EQ(test::indicesOf(*frame.alpha), (std::vector<uint8_t>{255, 128, 0, 40}));
    ByteWriter out;
    ASSERT_TRUE(writeTim2(frame, out));
    EXPECT_EQ(out.bytes(), bytes);
}

}  // namespace
}  // namespace pixmara
