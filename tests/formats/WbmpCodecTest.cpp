/*
 * Checks the WBMP decoder and encoder. Decoding is compared against a fixture and an ImageMagick
 * reference image, and sizes written as multi-byte fields are read back. Written files must
 * round-trip their indices and be read by ImageMagick as the same picture. Palette order is mapped
 * so that light and dark pixels keep their look, and anything other than a two-colour image is
 * refused. Damaged input must fail without a result, and so must every prefix cut short of the
 * complete fixture.
 */
#include <gtest/gtest.h>

#include "formats/codecs/Codecs.h"
#include "formats/OwnCodecsTestSupport.h"

namespace pixmara {
namespace {

TEST(WbmpCodec, DecodesLikeImageMagick) {
    const auto file = decodeWbmp(test::readFixture("wbmp/mono.wbmp"));
    ASSERT_TRUE(file);
    // The decoder returns a file holding a list of images; a WBMP gives one image, read from index
    // 0.
    const CodecImage& image = file->images[0];
    EXPECT_EQ(image.bitDepth, 1);
    // Decoded WBMPs carry a fixed two-entry palette: index 0 black, index 1 white.
    EXPECT_EQ(image.pixels.GetPaletteEntry(0), makeColour(0, 0, 0));
    EXPECT_EQ(image.pixels.GetPaletteEntry(1), makeColour(255, 255, 255));
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(image.pixels), image.width(), image.height(),
                                test::fixturePath("wbmp/mono_expected.ppm")));
}

TEST(WbmpCodec, MultiByteSizes) {
    // 200 x 1: width as two bytes 0x81 0x48.
    ByteWriter w;
    // Bytes are type 0, fixed header 0, width 0x81 0x48 and height 0x01; each size byte adds seven
    // bits and a set top bit means another byte follows, so (0x01 << 7) | 0x48 = 128 + 72 = 200.
    const uint8_t header[] = {0, 0, 0x81, 0x48, 0x01};
    w.write(header, sizeof header);
    // At one bit per pixel a 200-pixel row takes 25 bytes; 0xAA is 10101010, so pixels alternate
    // 1, 0 starting from the top bit.
    w.fill(0xAA, 25);
    const auto file = decodeWbmp(w.bytes());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->images[0].width(), 200);
    EXPECT_EQ(file->images[0].pixels.Row(0)[0], 1);
    // Pixel 199 is bit 7 of byte 24 (199 = 24 * 8 + 7), the lowest bit of 0xAA, which is 0.
    EXPECT_EQ(file->images[0].pixels.Row(0)[199], 0);
}

TEST(WbmpCodec, WritesRoundTripAndImageMagickAgrees) {
    CodecFile file;
    // 150 is above 127, so the written width field needs two bytes, exercising the encoder's
    // multi-byte path.
    file.images.push_back(test::palettePicture(150, 5, 1));  // width needs two size bytes
    CodecImage& source = file.images[0];
    source.pixels.SetPaletteEntry(0, makeColour(0, 0, 0));
    source.pixels.SetPaletteEntry(1, makeColour(255, 255, 255));
    ByteWriter out;
    ASSERT_TRUE(encodeWbmp(file, out));
    const auto back = decodeWbmp(out.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(test::indicesOf(back->images[0].pixels), test::indicesOf(source.pixels));

    test::TempFolder folder;
    test::writeBytes(folder.file("written.wbmp"), out.bytes());
    ASSERT_TRUE(test::imageMagickToPpm(folder.file("written.wbmp"), folder.file("expected.ppm")));
    // The reference PPM is produced by ImageMagick from the bytes just written, so this checks
    // that another reader sees the source's colours.
    EXPECT_TRUE(test::sameAsPpm(test::rgbOf(source.pixels), 150, 5, folder.file("expected.ppm")));
}

TEST(WbmpCodec, InvertedPaletteKeepsTheLook) {
    CodecFile file;
    file.images.push_back(test::palettePicture(9, 3, 1));
    CodecImage& source = file.images[0];
    // Entry 0 is light and entry 1 dark, the reverse of the decoder's black-0/white-1 palette.
    source.pixels.SetPaletteEntry(0, makeColour(250, 250, 250));
    source.pixels.SetPaletteEntry(1, makeColour(10, 0, 0));
    ByteWriter out;
    ASSERT_TRUE(encodeWbmp(file, out));
    const auto back = decodeWbmp(out.bytes());
    ASSERT_TRUE(back);
    const auto indices = test::indicesOf(source.pixels);
    const auto read = test::indicesOf(back->images[0].pixels);
    // The encoder keeps the look rather than the index, so each pixel comes back flipped: source
    // index 0 (light) reads as 1 (white), and 1 (dark) reads as 0 (black).
    for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(read[i], 1 - indices[i]) << i;
}

TEST(WbmpCodec, WritesOnlyTwoColourImages) {
    // Palette images of 4 and 8 bits and a true-colour image must all be refused, even though the
    // picture is small.
    for (int depth : {4, 8}) {
        CodecFile file;
        file.images.push_back(test::palettePicture(8, 2, depth));
        ByteWriter out;
        EXPECT_FALSE(encodeWbmp(file, out)) << depth;
    }
    CodecFile file;
    file.images.push_back(test::trueColourPicture(8, 2));
    ByteWriter out;
    EXPECT_FALSE(encodeWbmp(file, out));
}

TEST(WbmpCodec, DamagedFilesFailCleanly) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},                                    // empty
        {1, 0, 2, 2, 0xFF},                    // type 1
        {0, 0x80, 2, 2, 0xFF, 0xFF},           // extension headers
        {0, 0, 0, 2, 0xFF},                    // zero width
        {0, 0, 8, 4, 0xFF, 0xFF},              // rows missing
        {0, 0, 0x84, 0x80, 0x80, 0x00, 1, 1},  // width 2^21 + 0: beyond the side limit
        {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1},  // size field too long
        {0, 0, 0x81},                          // size field cut short
        {0x80},                                // type field cut short
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(decodeWbmp(cases[i])) << "case " << i;
    const auto good = test::readFixture("wbmp/mono.wbmp");
    // Every prefix from 0 bytes up to one byte short of the whole file must be rejected, so no
    // read may run past the end of the span.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(decodeWbmp(std::span(good.data(), n))) << n;
}

}  // namespace
}  // namespace pixmara
