// GIF frames as a viewer shows them (checked against ImageMagick's
// -coalesce), and animated GIFs written with their options.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

using test::fixturePath;

struct GifCase {
    const char* file;
    int pixelBits;  // 8 when every frame shares a colour table, 24 otherwise
    // Without any transparent index in the file, areas cleared by disposal
    // take the background colour; ImageMagick makes them transparent.
    bool clearedAreasTransparent;
};

class GifReadTest : public ::testing::TestWithParam<GifCase> {};

// Five frames at offsets with disposals none, background, previous, none,
// none; the third frame is half transparent.
TEST_P(GifReadTest, FramesAreComposedLikeImageMagickCoalesce) {
    const GifCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = fixturePath(std::string("gif/") + c.file);
    auto file = decodeGif(test::readFixture(std::string("gif/") + c.file));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->images.size(), 5u);
    const int delays[5] = {10, 20, 30, 40, 50};
    const int disposals[5] = {1, 2, 3, 1, 1};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const CodecImage& image = file->images[size_t(i)];
        EXPECT_EQ(image.width(), 40);
        EXPECT_EQ(image.height(), 30);
        EXPECT_EQ(image.pixels.GetBitCount(), c.pixelBits);
        EXPECT_EQ(image.delay, delays[i]);
        EXPECT_EQ(image.disposal, disposals[i]);
        const std::string frame = "-coalesce -delete " + (i == 0 ? std::string("1-4") : "0-" + std::to_string(i - 1)) +
                                  (i < 4 ? " -delete 1--1" : "");
        const auto alpha = test::magickAlpha(temp, path, frame);
        const auto rgb = test::magickRgb(temp, path, frame);
        if (c.clearedAreasTransparent) EXPECT_EQ(test::maxDifference(test::alphaOf(image), alpha), 0);
        EXPECT_EQ(test::maxDifferenceWhereOpaque(test::rgbOf(image), rgb, alpha), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GifReadTest,
                         ::testing::Values(GifCase{"anim_local.gif", 24, true}, GifCase{"anim_shared.gif", 8, false}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(GifCodec, WritesFramesWithLoopDisposalTransparencyAndDelay) {
    test::TempFolder temp;
    CodecFile file;
    file.comment = "Pixmara";
    file.loopCount = 3;
    for (int i = 0; i < 3; ++i) {
        CodecImage image = test::makePaletteImage(20, 12, i == 2 ? 8 : 4, i);
        image.delay = 7 + i;
        image.disposal = i == 1 ? 2 : 1;
        image.transparentIndex = 4 + i;
        file.images.push_back(std::move(image));
    }
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    const std::string path = test::writeTemp(temp, "anim.gif", out.bytes());

    const std::string info = temp.file("info.txt");
    ASSERT_TRUE(test::runConvert("'" + path + "' -format '%T %D %c;' info:'" + info + "'"));
    std::ifstream in(info);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "7 None Pixmara;8 Background ;9 None ;");
    const std::string bytes(out.bytes().begin(), out.bytes().end());
    EXPECT_NE(bytes.find(std::string("NETSCAPE2.0\x03\x01\x03\x00", 15)), std::string::npos);

    // Every frame (no composition: each covers the screen) reads back in
    // ImageMagick as written, with its transparent index.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto rgb = test::magickRgb(temp, path + "[" + std::to_string(i) + "]");
        const auto alpha = test::magickAlpha(temp, path + "[" + std::to_string(i) + "]");
        EXPECT_EQ(test::maxDifference(test::alphaOf(file.images[size_t(i)]), alpha), 0);
        EXPECT_EQ(test::maxDifferenceWhereOpaque(test::rgbOf(file.images[size_t(i)]), rgb, alpha), 0);
    }

    auto back = decodeGif(out.bytes());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->images.size(), 3u);
    EXPECT_EQ(back->images[1].delay, 8);
    EXPECT_EQ(back->images[1].disposal, 2);
}

// Frame 1 needs its own colour table, frames 0 and 2 use the global one.
TEST(GifCodec, LocalTablesComeAndGo) {
    CodecFile file;
    file.images.push_back(test::makePaletteImage(9, 7, 8, 0));
    file.images.push_back(test::makePaletteImage(9, 7, 8, 1));
    file.images.push_back(test::makePaletteImage(9, 7, 8, 0));
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    auto back = decodeGif(out.bytes());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->images.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(test::maxDifference(test::rgbOf(back->images[i]), test::rgbOf(file.images[i])), 0) << i;
}

TEST(GifCodec, NoLoopExtensionWhenLoopCountIsMinusOne) {
    CodecFile file;
    file.images.push_back(test::makePaletteImage(8, 8, 8));
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    const std::string bytes(out.bytes().begin(), out.bytes().end());
    EXPECT_EQ(bytes.find("NETSCAPE2.0"), std::string::npos);
    file.loopCount = 0;
    ByteWriter looped;
    ASSERT_TRUE(encodeGif(file, looped));
    const std::string loopedBytes(looped.bytes().begin(), looped.bytes().end());
    EXPECT_NE(loopedBytes.find("NETSCAPE2.0"), std::string::npos);
}

TEST(GifCodec, RefusesTrueColourImages) {
    CodecFile file;
    file.images.push_back(test::makePaletteImage(8, 8, 8));
    file.images.push_back(test::makeTrueColourImage(8, 8, false));
    ByteWriter out;
    EXPECT_FALSE(encodeGif(file, out));
}

TEST(GifCodec, OneBitFramesKeepTheirDepth) {
    CodecFile file;
    file.images.push_back(test::makePaletteImage(13, 5, 1));
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    auto back = decodeGif(out.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->images.front().bitDepth, 1);
    EXPECT_EQ(test::maxDifference(test::rgbOf(back->images.front()), test::rgbOf(file.images.front())), 0);
}

}  // namespace
}  // namespace pixmara
