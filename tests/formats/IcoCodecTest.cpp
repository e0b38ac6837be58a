// Icons and cursors: entries of every kind against ImageMagick, and icon
// files written by us read back by it.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

using test::fixturePath;

// Expected facts for one decoded entry. pixelBits is the bit count of the stored pixels and
// nominalDepth is the image's bitDepth; the two differ for the 1-bit entry in multi.ico, which is
// stored as 8-bit pixels. alpha means an alpha plane is present, and transparentIndex means the
// index is 0 or more.
struct IcoEntry {
    int width, height, pixelBits, nominalDepth;
    bool alpha, transparentIndex;
};

// Entries are listed in file order, because the test pairs entry i with ImageMagick's image "[i]".
struct IcoCase {
    const char* file;
    bool cursor;
    std::vector<IcoEntry> entries;
};

class IcoReadTest : public ::testing::TestWithParam<IcoCase> {};

TEST_P(IcoReadTest, EveryEntryMatchesImageMagick) {
    const IcoCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = fixturePath(std::string("ico/") + c.file);
    auto file = decodeIco(test::readFixture(std::string("ico/") + c.file));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->cursor, c.cursor);
    ASSERT_EQ(file->images.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const CodecImage& image = file->images[i];
        const IcoEntry& e = c.entries[i];
        EXPECT_EQ(image.width(), e.width);
        EXPECT_EQ(image.height(), e.height);
        EXPECT_EQ(image.pixels.GetBitCount(), e.pixelBits);
        EXPECT_EQ(image.bitDepth, e.nominalDepth);
        EXPECT_EQ(image.alpha.has_value(), e.alpha);
        EXPECT_EQ(image.transparentIndex >= 0, e.transparentIndex);
        const std::string entry = path + "[" + std::to_string(i) + "]";
        const auto alpha = test::magickAlpha(temp, entry);
        // Alpha must match exactly. Colours are compared only where ImageMagick sees the pixel as
        // opaque, since the colour under a transparent pixel is not compared.
        EXPECT_EQ(test::maxDifference(test::alphaOf(image), alpha), 0);
        // The PNG entry has 16-bit samples, which ImageMagick rounds.
        EXPECT_LE(test::maxDifferenceWhereOpaque(test::rgbOf(image), test::magickRgb(temp, entry), alpha), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, IcoReadTest,
    ::testing::Values(IcoCase{"multi.ico", false,
                              {{32, 32, 24, 24, true, false},
                               {48, 48, 24, 24, false, false},
                               {16, 16, 24, 24, true, false},
                               {16, 16, 8, 1, false, false}}},
                      IcoCase{"palette_masked.ico", false, {{12, 10, 8, 4, false, true}, {20, 9, 8, 8, false, true}}},
                      IcoCase{"cursor.cur", true, {{32, 32, 24, 24, true, false}, {16, 16, 24, 24, true, false}}}),
    [](const auto& info) {
        // Each test is named after the fixture file up to its first dot, for example "multi".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(IcoCodec, WritesAllImagesAsEntriesImageMagickReads) {
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "cur" : "ico");
        test::TempFolder temp;
        CodecFile file;
        file.cursor = cursor;
        // The five images cover 1-, 4- and 8-bit palettes (the first two with a transparent index)
        // and true colour with and without alpha.
        file.images.push_back(test::makePaletteImage(16, 16, 1));
        file.images.back().transparentIndex = 1;
        file.images.push_back(test::makePaletteImage(24, 20, 4, 2));
        file.images.back().transparentIndex = 6;
        file.images.push_back(test::makePaletteImage(32, 32, 8, 4));
        file.images.push_back(test::makeTrueColourImage(30, 22, false));
        file.images.push_back(test::makeTrueColourImage(48, 48, true));
        ByteWriter out;
        ASSERT_TRUE(encodeIco(file, out));
        ASSERT_GE(out.size(), 6u);
        // Byte 2 of the header holds the file type, checked here as 1 for an icon and 2 for a
        // cursor.
        EXPECT_EQ(out.bytes()[2], cursor ? 2 : 1);
        // The first directory entry starts after the 6-byte header, so bytes 10 to 13 are its
        // fifth to eighth bytes.
        if (cursor) {
            // Hotspot 0, 0 in the first directory entry.
            for (int b = 10; b < 14; ++b) EXPECT_EQ(out.bytes()[size_t(b)], 0);
        }
        const std::string path = test::writeTemp(temp, cursor ? "out.cur" : "out.ico", out.bytes());
        auto back = decodeIco(out.bytes());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->images.size(), file.images.size());
        for (size_t i = 0; i < file.images.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            const CodecImage& written = file.images[i];
            // Only icons are checked against ImageMagick; cursors are read back through decodeIco
            // alone.
            if (!cursor) {
                const std::string entry = path + "[" + std::to_string(i) + "]";
                const auto alpha = test::magickAlpha(temp, entry);
                EXPECT_EQ(test::maxDifference(test::alphaOf(written), alpha), 0);
                EXPECT_EQ(test::maxDifferenceWhereOpaque(test::rgbOf(written), test::magickRgb(temp, entry), alpha), 0);
            }
            // Besides the pixels, a round trip must keep each image's nominal depth and its
            // transparent index.
            EXPECT_EQ(back->images[i].bitDepth, written.bitDepth);
            EXPECT_EQ(back->images[i].transparentIndex, written.transparentIndex);
            EXPECT_EQ(test::maxDifference(test::rgbOf(back->images[i]), test::rgbOf(written)), 0);
            EXPECT_EQ(test::maxDifference(test::alphaOf(back->images[i]), test::alphaOf(written)), 0);
        }
    }
}

TEST(IcoCodec, RefusesImagesLargerThan255) {
    CodecFile file;
    file.images.push_back(test::makePaletteImage(255, 255, 8));
    ByteWriter ok;
    EXPECT_TRUE(encodeIco(file, ok));
    // One entry of width 256 makes encodeIco refuse the whole file, even though the 255 x 255
    // image before it was accepted on its own.
    file.images.push_back(test::makePaletteImage(256, 16, 8));
    ByteWriter out;
    EXPECT_FALSE(encodeIco(file, out));
}

}  // namespace
}  // namespace pixmara
