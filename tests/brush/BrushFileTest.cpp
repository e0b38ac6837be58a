// The .bsh reader and writer: the layout of the table, and every file the
// reader must refuse before it allocates.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "brush/Brush.h"
#include "brush/BrushFile.h"
#include "image/Palette.h"

namespace pixmara {
namespace {

// Builds a palette brush with transparent index 7. Palette entry i is (i, 255 - i, 9), and byte k
// of frame f is k * 13 + f, cut to 8 bits. So frame 1 of a 10 x 4 brush starts with 1.
BrushFileContent paletteBrush(int frames, int w, int h) {
    BrushFileContent c;
    c.trueColour = false;
    c.width = w;
    c.height = h;
    c.transparent = 7;
    for (int i = 0; i < 256; ++i) c.palette[size_t(i)] = makeColour(uint8_t(i), uint8_t(255 - i), 9);
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> frame(size_t(w) * size_t(h));
        for (size_t k = 0; k < frame.size(); ++k) frame[k] = uint8_t(k * 13 + size_t(f));
        c.frames.push_back(frame);
    }
    return c;
}

// Builds the true-colour counterpart with three bytes per pixel, where byte k of frame f is k * 7
// + f * 3. The transparent colour is (10, 20, 30).
BrushFileContent trueColourBrush(int frames, int w, int h) {
    BrushFileContent c;
    c.trueColour = true;
    c.width = w;
    c.height = h;
    c.transparent = makeColour(10, 20, 30);
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> frame(size_t(w) * size_t(h) * 3);
        for (size_t k = 0; k < frame.size(); ++k) frame[k] = uint8_t(k * 7 + size_t(f) * 3);
        c.frames.push_back(frame);
    }
    return c;
}

// Writes v little-endian into the four bytes at offset at, which must already exist. The tests
// patch header fields with it: 5 is kind, 9 frames, 13 width and 17 height.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(BrushFile, SizesAndLayoutFollowTheTable) {
    const std::vector<uint8_t> palette = encodeBrushFile(paletteBrush(3, 10, 4));
    // 5 magic bytes + 20 header bytes + 256 four-byte palette entries + 3 frames of 10 x 4 bytes:
    // 5 + 20 + 1024 + 120 = 1169.
    EXPECT_EQ(palette.size(), 1169u);
    EXPECT_EQ(std::memcmp(palette.data(), "PMBSH", 5), 0);
    // Five little-endian 32-bit fields follow the magic: kind 0, 3 frames, width 10, height 4,
    // transparent index 7.
    const uint8_t header[20] = {0, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(std::memcmp(palette.data() + 5, header, 20), 0);
    // Palette entry 1: red 1, green 254, blue 9, then 0.
    const uint8_t entry1[4] = {1, 254, 9, 0};
    EXPECT_EQ(std::memcmp(palette.data() + 25 + 4, entry1, 4), 0);
    // Frames begin at 25 + 1024 = 1049, and the first frame byte is 0 * 13 + 0.
    EXPECT_EQ(palette[1049], 0) << "frame 0 starts after the palette";
    EXPECT_EQ(palette[1049 + 40], 1) << "frame 1 follows frame 0 without fill";

    const std::vector<uint8_t> tc = encodeBrushFile(trueColourBrush(1, 2, 2));
    // No palette is written for true colour, so the size is 25 + 2 * 2 * 3 = 37.
    EXPECT_EQ(tc.size(), 37u);
    // Kind 1, and the transparent colour fills its field as red, green, blue, then 0.
    const uint8_t tcHeader[20] = {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 10, 20, 30, 0};
    EXPECT_EQ(std::memcmp(tc.data() + 5, tcHeader, 20), 0);
    // Offset 29 is frame byte 4, which is 4 * 7 = 28.
    EXPECT_EQ(tc[25 + 4], 28) << "pixels are red, green, blue as the brush holds them";
}

TEST(BrushFile, WhatIsWrittenReadsBack) {
    // The 1 x 1 brush is the smallest the reader accepts, since width 0 and no frames are refused
    // below.
    for (const BrushFileContent& c : {paletteBrush(3, 10, 4), trueColourBrush(2, 5, 3), paletteBrush(1, 1, 1)}) {
        const BrushFileRead read = decodeBrushFile(encodeBrushFile(c));
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.content.trueColour, c.trueColour);
        EXPECT_EQ(read.content.width, c.width);
        EXPECT_EQ(read.content.height, c.height);
        EXPECT_EQ(read.content.transparent, c.transparent);
        EXPECT_EQ(read.content.frames, c.frames);
        // A true-colour file carries no palette, so the palette is compared only for palette
        // brushes.
        if (!c.trueColour) EXPECT_EQ(read.content.palette, c.palette);
    }
}

TEST(BrushFile, AnyNonZeroKindIsTrueColourAndTrailingBytesAreIgnored) {
    std::vector<uint8_t> b = encodeBrushFile(trueColourBrush(1, 2, 2));
    // Offset 5 is the kind field, here set to 7; the appended byte lies past the last frame.
    putU32(b, 5, 7);
    b.push_back(0xAB);
    const BrushFileRead read = decodeBrushFile(b);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.content.trueColour);
    EXPECT_EQ(read.content.frames.size(), 1u);
}

TEST(BrushFile, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = encodeBrushFile(paletteBrush(2, 10, 4));
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        BrushFileFault fault;
    };
    // A file shorter than the 5 magic bytes counts as bad magic, not truncated. 2049 frames or
    // width 65536 would also leave the file too short, yet give BadHeader: the range checks come
    // before the length check. The huge claim shows 2048 frames and side 65535 pass them.
    // 0xFFFFFFFF and 0xFFFFFFFE are read as negative counts.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, BrushFileFault::BadMagic},
        {"magic only in part", [](auto& b) { b.resize(3); }, BrushFileFault::BadMagic},
        {"other magic", [](auto& b) { b[4] = 'L'; }, BrushFileFault::BadMagic},
        {"header cut", [](auto& b) { b.resize(20); }, BrushFileFault::Truncated},
        {"no frames", [](auto& b) { putU32(b, 9, 0); }, BrushFileFault::BadHeader},
        {"2049 frames", [](auto& b) { putU32(b, 9, 2049); }, BrushFileFault::BadHeader},
        {"negative frames", [](auto& b) { putU32(b, 9, 0xFFFFFFFF); }, BrushFileFault::BadHeader},
        {"width 0", [](auto& b) { putU32(b, 13, 0); }, BrushFileFault::BadHeader},
        {"width 65536", [](auto& b) { putU32(b, 13, 65536); }, BrushFileFault::BadHeader},
        {"negative height", [](auto& b) { putU32(b, 17, 0xFFFFFFFE); }, BrushFileFault::BadHeader},
        {"last byte missing", [](auto& b) { b.pop_back(); }, BrushFileFault::Truncated},
        {"palette cut", [](auto& b) { b.resize(600); }, BrushFileFault::Truncated},
        // Claims 2048 frames of 65535 x 65535: refused for its length, nothing allocated.
        {"huge claim", [](auto& b) { putU32(b, 9, 2048), putU32(b, 13, 65535), putU32(b, 17, 65535); },
         BrushFileFault::Truncated},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so no damage carries into the next case.
        std::vector<uint8_t> b = good;
        c.damage(b);
        EXPECT_EQ(decodeBrushFile(b).fault, c.fault) << c.name;
    }
    // The undamaged file must decode, so each refusal above comes from its damage alone.
    EXPECT_TRUE(decodeBrushFile(good).ok());
}

// .bsh is added unless the name already ends in it in any letter case. That ending then keeps its
// case, and other endings such as .Brush or .bs get .bsh after them.
TEST(BrushFile, TheExtensionIsAddedKeepingTheNamesCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/Sprite", "/tmp/Sprite.bsh"},
        {"/tmp/Sprite.bsh", "/tmp/Sprite.bsh"},
        {"/tmp/Sprite.BSH", "/tmp/Sprite.BSH"},
        {"/tmp/My.Brush", "/tmp/My.Brush.bsh"},
        {"/tmp/Walk.bs", "/tmp/Walk.bs.bsh"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(withBrushExtension(in), out) << in;
}

TEST(BrushFile, ABrushSetWithoutPaletteTakesTheFallback) {
    // BrushSet(false) is a palette set. brushFileContentOf takes the fallback palette while the
    // set has none, and the set's own once one is assigned.
    BrushSet set(false);
    set.width = set.height = 1;
    set.frames = {{4}};
    set.transparent = 2;
    std::array<uint32_t, 256> fallback{};
    fallback[4] = makeColour(1, 2, 3);
    EXPECT_EQ(brushFileContentOf(set, fallback).palette[4], makeColour(1, 2, 3));
    std::array<uint32_t, 256> own{};
    own[4] = makeColour(9, 9, 9);
    set.palette = own;
    EXPECT_EQ(brushFileContentOf(set, fallback).palette[4], makeColour(9, 9, 9));
}

}  // namespace
}  // namespace pixmara
