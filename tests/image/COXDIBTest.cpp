/*
 * Tests for COXDIB, the image buffer: how Create maps a requested depth to a stored bit count, row
 * stride and first colour table, and which sizes it refuses; resizing by per-column repeat counts;
 * packing between 8, 4, 1 and 24 bits; deep copies; table mapping; attaching a packed image;
 * reading and writing BMP bytes, including damaged files. Each test builds its own COXDIB, so the
 * tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include "image/COXDIB.h"
#include "image/DefaultPalette.h"
#include "support/TestFiles.h"

using namespace pixmara;

// Three 4-bit pixels take 12 bits, two bytes, padded to a 4-byte row, so the stride is 4 and two
// rows give an image size of 8.
TEST(COXDIBCreate, FourBitsMapsToSixteenColoursStrideFourImageSizeEight) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(4, 3, 2));
    EXPECT_EQ(dib.GetBitCount(), 4);
    EXPECT_EQ(dib.NumColours(), 16);
    EXPECT_EQ(dib.Stride(), 4);
    EXPECT_EQ(dib.HeaderInt(20), 8);  // image size field
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dib.Row(y)[i], 0);
}

// Requested depths round up to the next stored depth: 2 becomes 4 and 5 becomes 8, while 16 and 32
// both become 24 with no colour table, hence 0 colours.
TEST(COXDIBCreate, BitCountMapping) {
    struct Case {
        int requested, bits, colours;
    };
    for (const Case c : {Case{1, 1, 2}, Case{2, 4, 16}, Case{4, 4, 16}, Case{5, 8, 256}, Case{8, 8, 256},
                         Case{16, 24, 0}, Case{32, 24, 0}}) {
        COXDIB dib;
        ASSERT_TRUE(dib.Create(c.requested, 7, 3));
        EXPECT_EQ(dib.GetBitCount(), c.bits) << c.requested;
        EXPECT_EQ(dib.NumColours(), c.colours) << c.requested;
    }
}

TEST(COXDIBCreate, TableWordsStoredAsWrittenAndPixelsWhite) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 2, 2));
    // Entry 2 is the word 0x00AA00 and entry 4 is 0x0000AA: low byte -> blue.
    EXPECT_EQ(dib.GetPaletteEntry(2), makeColour(0x00, 0xAA, 0x00));
    EXPECT_EQ(dib.GetPaletteEntry(4), makeColour(0x00, 0x00, 0xAA));
    EXPECT_EQ(dib.GetPaletteEntry(136), makeColour(0xFF, 0xDA, 0xDA));  // word FFDADA: third byte red
    COXDIB tc;
    ASSERT_TRUE(tc.Create(24, 3, 1));
    // A new true-colour image starts white, every byte 255: three pixels of three bytes make the
    // nine bytes checked.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tc.Row(0)[i], 255);
}

// Nine 1-bit pixels fill two bytes, padded to a stride of 4; unlike the 8-bit table, both mono
// entries start as 0.
TEST(COXDIBCreate, OneBitStartsWithTwoBlackEntries) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(1, 9, 2));
    EXPECT_EQ(dib.GetPaletteEntry(0), 0u);
    EXPECT_EQ(dib.GetPaletteEntry(1), 0u);
    EXPECT_EQ(dib.Stride(), 4);
}

// The second Create replaces everything: the 9 written into row 0 and the custom entry 0 are gone,
// and entry 0 is white again.
TEST(COXDIBCreate, RecreateDiscardsOldPixelsAndPalette) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 4, 4));
    dib.Row(0)[0] = 9;
    dib.SetPaletteEntry(0, makeColour(1, 2, 3));
    ASSERT_TRUE(dib.Create(8, 2, 2));
    EXPECT_EQ(dib.Row(1)[0], 0);
    EXPECT_EQ(dib.GetPaletteEntry(0), makeColour(255, 255, 255));
}

// Zero width, negative height, a width of 70000 and a 60000 by 60000 area each return false, and
// after the failures the object still reports empty, width 0 and no colours.
TEST(COXDIBCreate, RefusesSizesBeyondTheLimitsAndStaysEmpty) {
    COXDIB dib;
    EXPECT_FALSE(dib.Create(8, 0, 10));
    EXPECT_FALSE(dib.Create(8, 10, -1));
    EXPECT_FALSE(dib.Create(24, 70000, 1));
    EXPECT_FALSE(dib.Create(24, 60000, 60000));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.NumColours(), 0);
}

TEST(COXDIBResize, RepeatCountsFollowTheErrorAccumulation) {
    // Growing replicates evenly from both ends; shrinking drops every other column.
    EXPECT_EQ(resizeRepeatCounts(3, 5), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(resizeRepeatCounts(5, 3), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(resizeRepeatCounts(4, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(resizeRepeatCounts(2, 6), (std::vector<int>{3, 3}));
    // Whatever the ratio, the counts add up to the target width, even when 640 columns shrink to
    // 1.
    for (auto [from, to] : {std::pair{7, 100}, {100, 7}, {13, 14}, {640, 1}}) {
        int sum = 0;
        for (int n : resizeRepeatCounts(from, to)) sum += n;
        EXPECT_EQ(sum, to) << from << "->" << to;
    }
}

TEST(COXDIBResize, ResizesPixelsOfBothDepthsAndKeepsTheTable) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 3, 1));
    dib.SetPaletteEntry(7, makeColour(1, 2, 3));
    dib.Row(0)[0] = 10, dib.Row(0)[1] = 20, dib.Row(0)[2] = 30;
    ASSERT_TRUE(dib.ResizeTo(5, 2));
    ASSERT_EQ(dib.Width(), 5);
    ASSERT_EQ(dib.Height(), 2);
    // Counts 2, 1, 2 for 3 to 5 turn the row 10, 20, 30 into 10, 10, 20, 30, 30, and the single
    // source row is repeated on both output rows.
    const uint8_t expected[5] = {10, 10, 20, 30, 30};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.Row(y)[x], expected[x]);
    EXPECT_EQ(dib.GetPaletteEntry(7), makeColour(1, 2, 3));

    COXDIB tc;
    ASSERT_TRUE(tc.Create(24, 5, 1));
    for (int x = 0; x < 5; ++x) tc.Row(0)[x * 3] = uint8_t(x);
    ASSERT_TRUE(tc.ResizeTo(3, 3));
    // Shrinking 5 columns to 3 keeps columns 0, 2 and 4 (counts 1, 0, 1, 0, 1), whose blue bytes
    // land at offsets 0, 3 and 6 of each row.
    EXPECT_EQ(tc.Row(2)[0], 0);
    EXPECT_EQ(tc.Row(2)[3], 2);
    EXPECT_EQ(tc.Row(2)[6], 4);

    COXDIB four;
    ASSERT_TRUE(four.Create(4, 3, 3));
    // A 4-bit image refuses ResizeTo and keeps its width of 3.
    EXPECT_FALSE(four.ResizeTo(6, 6));
    EXPECT_EQ(four.Width(), 3);
}

TEST(COXDIBPacking, ConvertTo4ThenExpandTo8RestoresIndicesAndColours) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 5, 3));
    for (int i = 0; i < 16; ++i) dib.SetPaletteEntry(i, makeColour(uint8_t(i * 10), uint8_t(i), 7));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) dib.Row(y)[x] = uint8_t((x * 3 + y * 5) % 16);
    COXDIB packed;
    ASSERT_TRUE(dib.ConvertTo4(packed));
    EXPECT_EQ(packed.GetBitCount(), 4);
    // Row 0 holds index 0 at x = 0 and index 3 at x = 1, so its first packed byte is 0x03.
    EXPECT_EQ(packed.Row(0)[0], (0 << 4) | 3);  // left pixel in the high nibble
    ASSERT_TRUE(packed.ExpandTo8());
    EXPECT_EQ(packed.GetBitCount(), 8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(packed.Row(y)[x], dib.Row(y)[x]);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(packed.GetPaletteEntry(i), dib.GetPaletteEntry(i));
    // Entries past 16 come back as the default table words.
    COXDIB fresh;
    ASSERT_TRUE(fresh.Create(8, 1, 1));
    EXPECT_EQ(packed.GetPaletteEntry(200), fresh.GetPaletteEntry(200));
}

// Ten pixels pack into two bytes: pixel 0 is bit 7 of byte 0 (0x80) and pixel 9 is bit 6 of byte 1
// (0x40); entry 0 stays the default white and entry 1 was set to black.
TEST(COXDIBPacking, ConvertTo1PacksLeftPixelIntoBitSeven) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 10, 1));
    dib.SetPaletteEntry(1, makeColour(0, 0, 0));
    dib.Row(0)[0] = 1, dib.Row(0)[9] = 1;
    COXDIB mono;
    ASSERT_TRUE(dib.ConvertTo1(mono));
    EXPECT_EQ(mono.Row(0)[0], 0x80);
    EXPECT_EQ(mono.Row(0)[1], 0x40);
    uint32_t c0 = 1, c1 = 1;
    mono.GetMonoColours(c0, c1);
    EXPECT_EQ(c0, makeColour(255, 255, 255));
    EXPECT_EQ(c1, 0u);
    ASSERT_TRUE(mono.ExpandTo8());
    EXPECT_EQ(mono.Row(0)[0], 1);
    EXPECT_EQ(mono.Row(0)[8], 0);
    EXPECT_EQ(mono.Row(0)[9], 1);
}

TEST(COXDIBPacking, ConvertTo24WritesTableColours) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 2, 1));
    dib.SetPaletteEntry(5, makeColour(10, 20, 30));
    dib.Row(0)[1] = 5;
    COXDIB tc;
    ASSERT_TRUE(dib.ConvertTo24(tc));
    EXPECT_EQ(tc.GetBitCount(), 24);
    const uint8_t* p = tc.Row(0);
    // Pixel 0 is index 0, white in the default table; pixel 1 is index 5, stored as 30, 20, 10.
    EXPECT_EQ(p[0], 255);  // index 0 is white
    EXPECT_EQ(p[3], 30);   // blue, green, red order
    EXPECT_EQ(p[4], 20);
    EXPECT_EQ(p[5], 10);
}

TEST(COXDIBCopy, CopyToIsDeepAndMatchesTheSource) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(8, 3, 3));
    dib.Row(1)[2] = 42;
    dib.SetPaletteEntry(42, makeColour(9, 8, 7));
    COXDIB copy;
    ASSERT_TRUE(dib.CopyTo(copy));
    // Clearing the source pixel after CopyTo leaves the copy's pixel and table entry 42 as they
    // were.
    dib.Row(1)[2] = 0;
    EXPECT_EQ(copy.Row(1)[2], 42);
    EXPECT_EQ(copy.GetPaletteEntry(42), makeColour(9, 8, 7));
}

TEST(COXDIBMapToPalette, IdentityModeAndGivenPalette) {
    COXDIB dib;
    ASSERT_TRUE(dib.Create(4, 1, 1));
    // Mode 1 with no palette writes each index as its own table word, so index 3 becomes a colour
    // with blue 3; mode 0 then copies the given Palette's colours.
    dib.MapToPalette(nullptr, 1);
    EXPECT_EQ(dib.GetPaletteEntry(3), makeColour(0, 0, 3));  // index 3 as a raw word
    Palette p;
    p.setColour(2, makeColour(1, 2, 3));
    dib.MapToPalette(&p, 0);
    EXPECT_EQ(dib.GetPaletteEntry(2), makeColour(1, 2, 3));
}

TEST(COXDIBAttach, TakesFortyByteHeadersOnly) {
    COXDIB a;
    ASSERT_TRUE(a.Create(24, 2, 2));
    a.Row(0)[0] = 7;
    const auto packed = a.PackedDib();
    COXDIB b;
    b.AttachHandle(packed);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.Row(0)[0], 7);
    std::vector<uint8_t> core(packed.begin(), packed.end());
    // The first header byte is set to 12 so the header no longer reads as 40 bytes; attaching it,
    // like attaching the first 30 bytes only, leaves the object empty.
    core[0] = 12;
    COXDIB c;
    c.AttachHandle(core);
    EXPECT_TRUE(c.IsEmpty());
    COXDIB d;
    d.AttachHandle(std::span<const uint8_t>(packed.data(), 30));  // truncated
    EXPECT_TRUE(d.IsEmpty());
}

TEST(COXDIBSerial, CoreHeaderEightBitFileWidensItsThreeByteColours) {
    const auto bytes = test::readFixture("bmp/core8.bmp");
    ByteReader in(bytes);
    COXDIB dib;
    ASSERT_TRUE(dib.ReadDib(in));
    EXPECT_EQ(dib.GetBitCount(), 8);
    EXPECT_EQ(dib.NumColours(), 256);
    const auto expected = test::readPpm(test::fixturePath("bmp/core8_expected.ppm"));
    ASSERT_EQ(dib.Width(), expected.width);
    ASSERT_EQ(dib.Height(), expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            // Each pixel's table colour must equal the reference picture's colour at the same
            // point.
            const uint32_t c = dib.GetPaletteEntry(dib.Row(y)[x]);
            const uint8_t* e = &expected.rgb[size_t(y * expected.width + x) * 3];
            EXPECT_EQ(c, makeColour(e[0], e[1], e[2])) << x << "," << y;
        }
}

TEST(COXDIBSerial, SixteenBitOddWidthBecomesAlignedTwentyFourBit) {
    const auto bytes = test::readFixture("bmp/rgb555.bmp");  // written by ffmpeg
    ByteReader in(bytes);
    COXDIB dib;
    ASSERT_TRUE(dib.ReadDib(in));
    EXPECT_EQ(dib.GetBitCount(), 24);
    EXPECT_EQ(dib.Width(), 5);
    // Five 24-bit pixels take 15 bytes, padded to a stride of 16.
    EXPECT_EQ(dib.Stride(), 16);
    auto bgr = [&](int x, int y) {
        const uint8_t* p = dib.Row(y) + x * 3;
        return makeColour(p[2], p[1], p[0]);
    };
    EXPECT_EQ(bgr(2, 0), makeColour(248, 0, 0));  // pure red: 31 << 3
    // Every pixel against ImageMagick's reading, which also fills the low bits.
    const auto expected = test::readPpm(test::fixturePath("bmp/rgb555_expected.ppm"));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* e = &expected.rgb[size_t(y * 5 + x) * 3];
            // 5-bit channels are shifted left by 3, so the low three bits stay zero and the
            // reference is masked with 0xF8 before comparing.
            EXPECT_EQ(bgr(x, y), makeColour(e[0] & 0xF8, e[1] & 0xF8, e[2] & 0xF8)) << x << "," << y;
        }
}

TEST(COXDIBSerial, WriteThenReadRoundTripsEveryDepth) {
    for (int bits : {1, 4, 8, 24}) {
        COXDIB dib;
        ASSERT_TRUE(dib.Create(bits, 13, 5));
        if (bits == 1) dib.SetMonoColours(makeColour(1, 2, 3), makeColour(4, 5, 6));
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < dib.Stride(); ++i) dib.Row(y)[i] = uint8_t(i * 7 + y);
        ByteWriter out;
        ASSERT_TRUE(dib.WriteDib(out));
        EXPECT_EQ(out.bytes()[0], 'B');
        ByteReader in(out.bytes());
        COXDIB back;
        ASSERT_TRUE(back.ReadDib(in)) << bits;
        EXPECT_EQ(back.GetBitCount(), bits);
        ASSERT_EQ(back.ImageSize(), dib.ImageSize());
        EXPECT_TRUE(std::equal(dib.GetBits(), dib.GetBits() + dib.ImageSize(), back.GetBits())) << bits;
        EXPECT_EQ(back.GetPalette(), dib.GetPalette());
    }
}

TEST(COXDIBSerial, DamagedBodiesFailCleanly) {
    COXDIB good;
    ASSERT_TRUE(good.Create(8, 4, 4));
    ByteWriter out;
    ASSERT_TRUE(good.WriteDib(out));
    const auto bytes = out.bytes();
    // Writes v little-endian over four bytes from offset `at` into a copy of the good file,
    // dropping bytes that would fall past its end.
    auto patched = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b(bytes);
        for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = uint8_t(v >> (8 * i));
        return b;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {'B', 'M'},
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),   // short pixels
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60),  // short colour table
        patched(18, 100000),                                    // width far beyond the data
        patched(22, 0x7fffffff),                                // height huge
        patched(14, 8),                                         // header size too small
        patched(46, 300),                                       // colours used above 256
        patched(14 + 14, 0x00070007),                           // bit count 7
    };
    // Each damaged input, including no bytes and a bare 'B', 'M', must fail and leave the object
    // empty rather than half filled.
    for (size_t i = 0; i < bad.size(); ++i) {
        ByteReader in(bad[i]);
        COXDIB dib;
        EXPECT_FALSE(dib.ReadDib(in)) << "case " << i;
        EXPECT_TRUE(dib.IsEmpty()) << "case " << i;
    }
}
