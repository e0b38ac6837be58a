// GIF frames as a viewer shows them (checked against ImageMagick's
// -coalesce), animated GIFs written with their options, and animations
// that read back as the frames that were written, in our reader,
// ImageMagick and ffmpeg.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

using test::fixturePath;

// ImageMagick's -coalesce options that keep only frame i of n.
std::string coalescedFrame(int i, int n) {
    std::string options = "-coalesce";
    if (i > 0) options += " -delete 0-" + std::to_string(i - 1);
    if (i < n - 1) options += " -delete 1--1";
    return options;
}

struct GifCase {
    const char* file;
    int pixelBits;  // 8: palette frames, each with its own colour table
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
        const std::string frame = coalescedFrame(i, 5);
        const auto alpha = test::magickAlpha(temp, path, frame);
        const auto rgb = test::magickRgb(temp, path, frame);
        if (c.clearedAreasTransparent) {
            // What ImageMagick shows transparent holds the transparent
            // index (which an opaque pixel of the frame's own table may
            // hold too: the frames share one transparent index).
            const auto ours = test::alphaOf(image);
            ASSERT_EQ(ours.rgb.size(), alpha.rgb.size());
            for (size_t p = 0; p < ours.rgb.size(); p += 3)
                if (alpha.rgb[p] == 0) {
                    EXPECT_EQ(ours.rgb[p], 0) << "pixel " << p / 3;
                }
        }
        EXPECT_EQ(test::maxDifferenceWhereOpaque(test::rgbOf(image), rgb, alpha), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GifReadTest,
                         ::testing::Values(GifCase{"anim_local.gif", 8, true}, GifCase{"anim_shared.gif", 8, false}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

struct TableCase {
    const char* file;
    int frames;
    int pixelBits;  // 8: palette frames; 24: their colours do not fit one palette
};

class GifTablesTest : public ::testing::TestWithParam<TableCase> {};

// Frames with their own colour tables stay palette frames, one depth for
// all; a frame over earlier ones gets their colours in its palette (the
// second frame of local_tables.gif shows four colours of the first beside
// its own two).
TEST_P(GifTablesTest, FramesWithOwnTablesLoadAsPaletteFrames) {
    const TableCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = fixturePath(std::string("gif/") + c.file);
    auto file = decodeGif(test::readFixture(std::string("gif/") + c.file));
    ASSERT_TRUE(file);
    ASSERT_EQ(int(file->images.size()), c.frames);
    for (int i = 0; i < c.frames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const CodecImage& image = file->images[size_t(i)];
        EXPECT_EQ(image.pixels.GetBitCount(), c.pixelBits);
        EXPECT_EQ(image.bitDepth, file->images.front().bitDepth);
        const auto rgb = test::magickRgb(temp, path, coalescedFrame(i, c.frames));
        EXPECT_EQ(test::maxDifference(test::rgbOf(image), rgb), 0);
    }
    if (c.pixelBits == 24) return;
    // Palette frames can be written as GIF again and read back the same.
    ByteWriter out;
    ASSERT_TRUE(encodeGif(*file, out));
    auto back = decodeGif(out.bytes());
    ASSERT_TRUE(back);
    ASSERT_EQ(int(back->images.size()), c.frames);
    for (int i = 0; i < c.frames; ++i)
        EXPECT_EQ(test::maxDifference(test::rgbOf(back->images[size_t(i)]), test::rgbOf(file->images[size_t(i)])), 0)
            << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GifTablesTest,
                         ::testing::Values(TableCase{"local_tables.gif", 3, 8},
                                           TableCase{"tables_overflow.gif", 2, 24}),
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

struct SpriteCase {
    const char* name;
    int depth;
    bool everyIndexUsed;   // no index is free to stand for transparency
    bool secondWhite;      // entry 15 is white too
};

// A red 6 x 6 sprite moving over white (index 0, the background reference
// and so the transparent index), four frames as the default save options
// write them: disposal 0, looping.
CodecFile movingSprite(const SpriteCase& c) {
    CodecFile file;
    file.loopCount = 0;
    for (int i = 0; i < 4; ++i) {
        CodecImage image = test::makePaletteImage(30, 16, c.depth);
        image.pixels.SetPaletteEntry(0, makeColour(255, 255, 255));
        image.pixels.SetPaletteEntry(3, makeColour(255, 0, 0));
        if (c.secondWhite) image.pixels.SetPaletteEntry(15, makeColour(255, 255, 255));
        for (int y = 0; y < 16; ++y) {
            uint8_t* row = image.pixels.Row(y);
            for (int x = 0; x < 30; ++x) row[x] = (x >= 4 + i * 4 && x < 10 + i * 4 && y >= 5 && y < 11) ? 3 : 0;
            // A still strip of every colour along the bottom.
            if (c.everyIndexUsed && y == 15)
                for (int x = 0; x < 16; ++x) row[x] = uint8_t(x);
        }
        image.transparentIndex = 0;
        image.delay = 10;
        file.images.push_back(std::move(image));
    }
    return file;
}

// ffmpeg's frames of a GIF, laid over white (as transparent index 0 shows).
std::vector<test::RgbImage> ffmpegFramesOverWhite(const test::TempFolder& temp, const std::string& gif, int width,
                                                  int height) {
    const std::string raw = temp.file("frames.rgba");
    const std::string command = "ffmpeg -v error -y -i '" + gif + "' -vsync passthrough -f rawvideo -pix_fmt rgba '" +
                                raw + "' </dev/null 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(raw, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frameBytes = size_t(width) * size_t(height) * 4;
    std::vector<test::RgbImage> frames;
    for (size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
        test::RgbImage frame{width, height, {}};
        for (size_t p = 0; p < frameBytes; p += 4)
            for (int k = 0; k < 3; ++k) {
                const int a = bytes[at + p + 3];
                frame.rgb.push_back(uint8_t((bytes[at + p + size_t(k)] * a + 255 * (255 - a) + 127) / 255));
            }
        frames.push_back(std::move(frame));
    }
    return frames;
}

class GifSpriteTest : public ::testing::TestWithParam<SpriteCase> {};

// Where the sprite was and white is now, the white must be drawn: no
// trails, in any reader.
TEST_P(GifSpriteTest, EveryFrameReadsBackAsWritten) {
    const SpriteCase& c = GetParam();
    test::TempFolder temp;
    const CodecFile file = movingSprite(c);
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    const std::string path = test::writeTemp(temp, "sprite.gif", out.bytes());

    auto ours = decodeGif(out.bytes());
    ASSERT_TRUE(ours);
    ASSERT_EQ(ours->images.size(), 4u);
    const auto ffmpeg = ffmpegFramesOverWhite(temp, path, 30, 16);
    ASSERT_EQ(ffmpeg.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const CodecImage& written = file.images[size_t(i)];
        const CodecImage& read = ours->images[size_t(i)];
        EXPECT_EQ(test::maxDifference(test::rgbOf(read), test::rgbOf(written)), 0);
        EXPECT_EQ(read.transparentIndex, 0);
        EXPECT_EQ(read.bitDepth, c.depth);
        const auto magick =
            test::magickRgb(temp, path, coalescedFrame(i, 4) + " -background white -alpha remove");
        EXPECT_EQ(test::maxDifference(magick, test::rgbOf(written)), 0);
        EXPECT_EQ(test::maxDifference(ffmpeg[size_t(i)], test::rgbOf(written)), 0);
    }
    // The first frame keeps white transparent, as a single picture does.
    EXPECT_EQ(test::maxDifference(test::magickAlpha(temp, path + "[0]"), test::alphaOf(file.images.front())), 0);
}

INSTANTIATE_TEST_SUITE_P(Fallbacks, GifSpriteTest,
                         ::testing::Values(SpriteCase{"free_index", 4, false, false},
                                           SpriteCase{"free_index_256", 8, false, false},
                                           SpriteCase{"second_white_entry", 4, true, true},
                                           SpriteCase{"no_transparency", 4, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixmara
