/*
 * Tests the PMX reader and writer on documents of frames: exact byte offsets of what writePmx
 * produces, round trips through readPmx, reading only the first frame, the file variants, progress
 * reporting, and damaged or truncated input. As the tests pin it, a file starts with "PMX " and a
 * frame count; each frame holds a layer count, then either one bitmap record (40-byte header, rows
 * padded to four bytes, a colour table below depth 24) or a current-layer field and one record
 * plus three fields per layer, then an alpha flag and, when set, further alpha fields and the
 * alpha record. fullDocument supplies one frame of each kind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "formats/OwnCodecsTestSupport.h"
#include "formats/pmx/PmxReader.h"
#include "formats/pmx/PmxWriter.h"
#include "platform/FileIO.h"

namespace pixmara {
namespace {

// Reads the int32 at byte offset at in host byte order; callers keep at + 4 within the vector.
int32_t i32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// Fills a frame with a picture of the given nominal depth.
AnimFrame& addFrame(CAnimDoc& doc, int depth, int width, int height) {
    // depth is stored as the nominal depth; depths 1, 4 and 8 all get an 8-bit index buffer from
    // palettePicture, and the writer packs them as the sixteen-colour test shows.
    AnimFrame& frame = *doc.CreateFrames(1);
    frame.depth = uint8_t(depth);
    frame.width = width;
    frame.height = height;
    if (depth == 24) {
        frame.image = test::trueColourPicture(width, height).pixels;
    } else {
        frame.image = test::palettePicture(width, height, depth).pixels;
    }
    return frame;
}

Layer makeLayer(int width, int height, int seed, bool visible, int transparentIndex, int opacity) {
    Layer layer;
    layer.image.Create(24, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) layer.image.Row(y)[x] = uint8_t(seed + x * 7 + y * 31);
    layer.visible = visible;
    layer.transparentIndex = transparentIndex;
    layer.opacity = opacity;
    return layer;
}

std::vector<uint8_t> written(const CAnimDoc& doc) {
    ByteWriter out;
    // EXPECT rather than ASSERT, so a failed write is recorded and the bytes are still returned
    // for the caller's checks.
    EXPECT_TRUE(writePmx(doc, out));
    return out.bytes();
}

TEST(PmxFormat, OneTrueColourFrameLayout) {
    CAnimDoc doc;
    addFrame(doc, 24, 5, 3);
    const auto bytes = written(doc);
    // Five pixels of three bytes are 15, padded to a multiple of four: 16 per row, 48 for three
    // rows.
    const size_t stride = 16;
    // Magic, frame count, layer count, 40-byte header, pixels and one alpha-flag byte; a 24-bit
    // frame has no colour table.
    ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 40 + 3 * stride + 1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PMX ");
    EXPECT_EQ(i32At(bytes, 4), 1);   // frames
    EXPECT_EQ(i32At(bytes, 8), 0);   // layers
    EXPECT_EQ(i32At(bytes, 12), 40);
    EXPECT_EQ(i32At(bytes, 16), 5);
    EXPECT_EQ(i32At(bytes, 20), 3);
    EXPECT_EQ(bytes[24], 1);          // planes
    EXPECT_EQ(bytes[26], 24);         // bit count
    EXPECT_EQ(i32At(bytes, 28), 0);   // compression
    EXPECT_EQ(i32At(bytes, 32), 48);  // image size
    // Pixels as the buffer holds them (bottom row first), then no alpha.
    const auto& image = doc.frames[0]->image;
    EXPECT_TRUE(std::equal(bytes.begin() + 52, bytes.begin() + 52 + 48, image.GetBits()));
    EXPECT_EQ(bytes.back(), 0);
}

TEST(PmxFormat, SixteenColourFrameIsPackedToFourBits) {
    CAnimDoc doc;
    AnimFrame& frame = addFrame(doc, 4, 3, 2);
    const auto bytes = written(doc);
    // Three 4-bit pixels fill 2 bytes, padded to 4 per row; a 16-entry table of four bytes each
    // follows.
    ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 40 + 2 * 4 + 16 * 4 + 1);
    EXPECT_EQ(bytes[26], 4);
    EXPECT_EQ(i32At(bytes, 32), 8);
    // The top row (stored last) packs indices 0, 7, 14 as 0x07, 0xE0.
    EXPECT_EQ(bytes[52 + 4], 0x07);
    EXPECT_EQ(bytes[52 + 5], 0xE0);
    // The colour table follows the pixels, blue, green, red, 0.
    const uint32_t c5 = frame.image.GetPaletteEntry(5);
    // Pixels end at 52 + 8 = 60; entry 5 starts 5 × 4 = 20 bytes into the table.
    EXPECT_EQ(bytes[60 + 20], colourBlue(c5));
    EXPECT_EQ(bytes[60 + 21], colourGreen(c5));
    EXPECT_EQ(bytes[60 + 22], colourRed(c5));
    EXPECT_EQ(bytes[60 + 23], 0);

    CAnimDoc back;
    ASSERT_TRUE(readPmx(bytes, back));
    ASSERT_EQ(back.frames.size(), 1u);
    const AnimFrame& read = *back.frames[0];
    EXPECT_EQ(read.depth, 4);
    // Read back, the frame keeps nominal depth 4 but holds one index per byte.
    EXPECT_EQ(read.image.GetBitCount(), 8);
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(test::indicesOf(read.image), test::indicesOf(frame.image));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(read.image.GetPaletteEntry(i), frame.image.GetPaletteEntry(i)) << i;
}

TEST(PmxFormat, LowDepthFrameSetsForegroundReference) {
    for (int depth : {1, 4, 8}) {
        CAnimDoc doc;
        addFrame(doc, depth, 9, 2);
        CAnimDoc back;
        // Preset to 7 to see whether reading changes it: depths 1 and 4 set it to 1, depth 8
        // leaves it alone.
        back.foreground = 7;
        ASSERT_TRUE(readPmx(written(doc), back));
        EXPECT_EQ(back.foreground, depth < 8 ? 1 : 7) << depth;
        EXPECT_EQ(back.frames[0]->depth, depth);
    }
}

TEST(PmxFormat, LayersAreWrittenInOrderWithTheirFields) {
    CAnimDoc doc;
    AnimFrame& frame = addFrame(doc, 24, 4, 2);
    frame.layers.push_back(makeLayer(4, 2, 1, true, 3, 40));
    frame.layers.push_back(makeLayer(4, 2, 90, false, 7, 100));
    frame.currentLayer = 1;
    const auto bytes = written(doc);
    // Each layer record is the 40-byte header plus two rows of 12 bytes (4 × 3, already a multiple
    // of four).
    const size_t record = 40 + 2 * 12;
    EXPECT_EQ(i32At(bytes, 8), 2);   // layer count
    EXPECT_EQ(i32At(bytes, 12), 1);  // current layer
    // With layers the frame's own image is not written: the current-layer field sits at 12, the
    // first layer's record at 16, then its three int32 fields, then the next layer.
    size_t at = 16 + record;
    EXPECT_EQ(i32At(bytes, at), 1);  // visible, transparent index, opacity
    EXPECT_EQ(i32At(bytes, at + 4), 3);
    EXPECT_EQ(i32At(bytes, at + 8), 40);
    at += 12 + record;
    EXPECT_EQ(i32At(bytes, at), 0);
    EXPECT_EQ(i32At(bytes, at + 4), 7);
    EXPECT_EQ(i32At(bytes, at + 8), 100);
    // One alpha-flag byte closes the frame.
    EXPECT_EQ(bytes.size(), at + 12 + 1);

    CAnimDoc back;
    ASSERT_TRUE(readPmx(bytes, back));
    const AnimFrame& read = *back.frames[0];
    ASSERT_EQ(read.layers.size(), 2u);
    EXPECT_TRUE(read.layersLoaded);
    EXPECT_EQ(read.currentLayer, 1);
    // The first layer's image is also the main image.
    EXPECT_EQ(test::rgbOf(read.image), test::rgbOf(frame.layers[0].image));
    for (size_t j = 0; j < 2; ++j) {
        EXPECT_EQ(test::rgbOf(read.layers[j].image), test::rgbOf(frame.layers[j].image)) << j;
        EXPECT_EQ(read.layers[j].visible, frame.layers[j].visible) << j;
        EXPECT_EQ(read.layers[j].transparentIndex, frame.layers[j].transparentIndex) << j;
        EXPECT_EQ(read.layers[j].opacity, frame.layers[j].opacity) << j;
    }
}

TEST(PmxFormat, AlphaChannelReadsBackWithGreyRamp) {
    CAnimDoc doc;
    AnimFrame& frame = addFrame(doc, 24, 6, 4);
    frame.alpha = std::make_unique<COXDIB>(test::alphaRamp(6, 4));  // DefaultPalette colours
    frame.hasAlpha = true;
    frame.alphaShown = true;
    frame.editingAlpha = true;
    const auto bytes = written(doc);
    // No colour table after the alpha record.
    EXPECT_EQ(bytes.size(), 12 + 40 + 4 * 20 + 1 + 4 + 1 + 40 + 4 * 8);

    CAnimDoc back;
    ASSERT_TRUE(readPmx(bytes, back));
    const AnimFrame& read = *back.frames[0];
    ASSERT_TRUE(read.hasAlpha);
    ASSERT_TRUE(read.alpha);
    EXPECT_TRUE(read.alphaShown);
    EXPECT_TRUE(read.editingAlpha);
    // The reader sets the alpha foreground to 128 and background to 255, sets the plane's low flag
    // byte to 1 and gives it a grey ramp palette, whatever palette the written plane had.
    EXPECT_EQ(read.alphaForeground, 128);
    EXPECT_EQ(read.alphaBackground, 255);
    EXPECT_EQ(read.alpha->flags & 0xFF, 1u);
    EXPECT_EQ(test::indicesOf(*read.alpha), test::indicesOf(*frame.alpha));
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(read.alpha->GetPaletteEntry(k), makeColour(uint8_t(k), uint8_t(k), uint8_t(k))) << k;
}

// A document with every kind of frame survives write, read, write to the byte.
CAnimDoc& fullDocument(CAnimDoc& doc) {
    // Frame 0, 13 × 5 at one bit, is located by fixed byte offsets in the damage and first-frame
    // tests, so it must stay first and unchanged.
    addFrame(doc, 1, 13, 5);
    addFrame(doc, 4, 7, 5);
    addFrame(doc, 8, 3, 9);
    addFrame(doc, 24, 10, 4);
    // This frame is last, so its tail is what LastLayerOpacityAboveHundred and AlphaOfAnotherSize
    // edit: last layer's opacity, flag, alpha fields, then a 40 + 48-byte record (10 × 4, rows
    // padded to 12).
    AnimFrame& layered = addFrame(doc, 24, 10, 4);
    layered.layers.push_back(makeLayer(10, 4, 5, true, 0, 100));
    layered.layers.push_back(makeLayer(10, 4, 77, false, 200, 0));
    layered.layers.push_back(makeLayer(10, 4, 33, true, 12, 55));
    layered.currentLayer = 2;
    layered.alpha = std::make_unique<COXDIB>(test::alphaRamp(10, 4));
    layered.hasAlpha = true;
    layered.alphaShown = true;
    return doc;
}

TEST(PmxFormat, WholeDocumentRoundTripsToTheByte) {
    CAnimDoc doc;
    const auto first = written(fullDocument(doc));
    CAnimDoc back;
    ASSERT_TRUE(readPmx(first, back));
    ASSERT_EQ(back.frames.size(), 5u);
    // The reader fills frameCount and each frame's index from its position.
    EXPECT_EQ(back.frameCount, 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back.frames[i]->index, int(i));
        EXPECT_EQ(back.frames[i]->depth, doc.frames[i]->depth);
    }
    EXPECT_EQ(test::indicesOf(back.frames[0]->image), test::indicesOf(doc.frames[0]->image));
    EXPECT_EQ(back.frames[0]->image.GetPaletteEntry(1), doc.frames[0]->image.GetPaletteEntry(1));
    EXPECT_EQ(test::rgbOf(back.frames[3]->image), test::rgbOf(doc.frames[3]->image));
    // Writing what was read must reproduce the first bytes exactly, covering every frame kind at
    // once.
    EXPECT_EQ(written(back), first);
}

TEST(PmxFormat, ImageSizeFieldIsAlwaysHeightTimesStride) {
    CAnimDoc doc;
    AnimFrame& frame = addFrame(doc, 24, 5, 3);
    // Header offset 20 is the image-size field, file offset 12 + 20 = 32; the writer ignores the
    // stored value and writes 3 rows × 16 = 48.
    frame.image.SetHeaderInt(20, 12345);  // a padded size from some other source
    const auto bytes = written(doc);
    EXPECT_EQ(i32At(bytes, 32), 48);
    EXPECT_EQ(bytes.size(), 12 + 40 + 48 + 1);
    CAnimDoc back;
    EXPECT_TRUE(readPmx(bytes, back));
}

TEST(PmxFormat, FirstFrameAndAnimationFlag) {
    CAnimDoc doc;
    const auto bytes = written(fullDocument(doc));
    AnimFrame frame;
    frame.name = "kept.pmx";
    bool animation = false;
    // readPmxFirstFrame fills one frame and reports through animation whether the file holds more
    // than one; the frame's name is left as it was.
    ASSERT_TRUE(readPmxFirstFrame(bytes, frame, animation));
    EXPECT_TRUE(animation);
    EXPECT_EQ(frame.name, "kept.pmx");
    EXPECT_EQ(frame.depth, 1);
    EXPECT_EQ(test::indicesOf(frame.image), test::indicesOf(doc.frames[0]->image));

    CAnimDoc single;
    addFrame(single, 8, 4, 4);
    animation = false;
    // frame is reused from the first call; its depth changes to the single frame's 8.
    ASSERT_TRUE(readPmxFirstFrame(written(single), frame, animation));
    EXPECT_FALSE(animation);
    EXPECT_EQ(frame.depth, 8);
}

TEST(PmxFormat, FileWriteAndFirstFrameFromFile) {
    CAnimDoc doc;
    fullDocument(doc);
    test::TempFolder folder;
    const std::string path = folder.file("anim.pmx");
    ASSERT_TRUE(writePmxFile(doc, path));
    const auto bytes = platform::readWholeFile(path);
    ASSERT_TRUE(bytes);
    // The file holds exactly what writePmx produces in memory.
    EXPECT_EQ(*bytes, written(doc));
    AnimFrame frame;
    bool animation = false;
    EXPECT_TRUE(readPmxFirstFrameFile(path, frame, animation));
    EXPECT_TRUE(animation);
    EXPECT_FALSE(readPmxFirstFrameFile(folder.file("missing.pmx"), frame, animation));
}

// start records its text and adds its count to expected; step counts calls, so a write and a read
// of five frames reach 10 each.
struct RecordingProgress : platform::Progress {
    std::vector<std::string> texts;
    int steps = 0, expected = 0;
    void start(const std::string& text, int n) override {
        texts.push_back(text);
        expected += n;
    }
    void step() override { ++steps; }
};

TEST(PmxFormat, ProgressShowsOneStepPerFrameAndAlwaysFinishes) {
    CAnimDoc doc;
    fullDocument(doc);
    RecordingProgress progress;
    ByteWriter out;
    ASSERT_TRUE(writePmx(doc, out, &progress));
    CAnimDoc back;
    ASSERT_TRUE(readPmx(out.bytes(), back, &progress));
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"Saving...", "Loading..."}));
    EXPECT_EQ(progress.expected, 10);
    EXPECT_EQ(progress.steps, 10);

    // A file cut in its last frame still runs the window to its end.
    RecordingProgress cut;
    CAnimDoc target;
    // The read fails inside the last frame, yet start announced 5 and step still ran 5 times.
    EXPECT_FALSE(readPmx(std::span(out.bytes().data(), out.size() - 1), target, &cut));
    EXPECT_EQ(cut.expected, 5);
    EXPECT_EQ(cut.steps, 5);
}

TEST(PmxFormat, WriterRefusesWhatCannotBeWritten) {
    ByteWriter out;
    CAnimDoc empty;
    EXPECT_FALSE(writePmx(empty, out));
    CAnimDoc blank;
    // CreateFrames adds a frame with an empty image, which the writer refuses.
    blank.CreateFrames(1);  // a frame without an image
    EXPECT_FALSE(writePmx(blank, out));
    EXPECT_FALSE(writePmxFile(blank, "/nonexistent-folder/x.pmx"));
}

// Damaged files fail and leave the document as it was. Cases named
// ...First damage the first frame record, so reading just that frame
// fails too.
struct Damage {
    // name also becomes the test name and, when it contains "First", adds the first-frame check;
    // edit changes the written bytes in place.
    const char* name;
    void (*edit)(std::vector<uint8_t>&);
};
class PmxDamageTest : public ::testing::TestWithParam<Damage> {};

// Writes an int32 at byte offset at in host byte order, the counterpart of i32At.
void put32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

TEST_P(PmxDamageTest, FailsAndKeepsTheDocument) {
    CAnimDoc doc;
    auto bytes = written(fullDocument(doc));
    GetParam().edit(bytes);
    CAnimDoc target;
    // The target starts with one 2 × 2 frame and foreground 9, so any partial load would show as a
    // changed frame count, width or foreground.
    addFrame(target, 8, 2, 2);
    target.foreground = 9;
    EXPECT_FALSE(readPmx(bytes, target));
    EXPECT_EQ(target.frames.size(), 1u);
    EXPECT_EQ(target.frames[0]->width, 2);
    EXPECT_EQ(target.foreground, 9);
    AnimFrame frame;
    bool animation = false;
    // Other cases leave frame 0's record intact, so reading only the first frame may still succeed
    // for them.
    if (std::string(GetParam().name).find("First") != std::string::npos) {
        EXPECT_FALSE(readPmxFirstFrame(bytes, frame, animation));
        EXPECT_FALSE(animation);
    }
}

// Frame 0 is the 13 x 5 one-bit frame: its record starts at 8, its
// header at 12, its pixels (5 rows of 4 bytes) at 52, its 2 colours at
// 72, its alpha flag at 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, PmxDamageTest,
    ::testing::Values(Damage{"EmptyFirst", [](auto& b) { b.clear(); }},
                      Damage{"MagicFirst", [](auto& b) { b[3] = '!'; }},
                      Damage{"NoFramesFirst", [](auto& b) { put32(b, 4, 0); }},
                      Damage{"NegativeFramesFirst", [](auto& b) { put32(b, 4, -1); }},
                      Damage{"HugeFrameCount", [](auto& b) { put32(b, 4, 0x7FFFFFFF); }},
                      Damage{"MoreFramesThanHeld", [](auto& b) { put32(b, 4, 6); }},
                      Damage{"NegativeLayersFirst", [](auto& b) { put32(b, 8, -2); }},
                      Damage{"HugeLayersFirst", [](auto& b) { put32(b, 8, 1 << 30); }},
                      Damage{"BitCountSixteenFirst", [](auto& b) { b[26] = 16; }},
                      Damage{"HugeWidthFirst", [](auto& b) { put32(b, 16, 1 << 30); }},
                      Damage{"ZeroHeightFirst", [](auto& b) { put32(b, 20, 0); }},
                      Damage{"NegativeHeightFirst", [](auto& b) { put32(b, 20, -5); }},
                      Damage{"AlphaFlagTwoFirst", [](auto& b) { b[80] = 2; }},
                      Damage{"AlphaFlagSetWithoutRecordFirst", [](auto& b) { b[80] = 1; }},
                      Damage{"LastLayerOpacityAboveHundred",
                             [](auto& b) {
                                 // The layered frame ends: ..., opacity, hasAlpha, shown, editing,
                                 // alpha record (40 + 4 x 12).
                                 put32(b, b.size() - (4 + 1 + 4 + 1 + 40 + 48), 101);
                             }},
                      Damage{"AlphaOfAnotherSize",
                             [](auto& b) { put32(b, b.size() - (40 + 48) + 4, 9); }},
                      Damage{"CutInLastRecord", [](auto& b) { b.resize(b.size() - 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PmxFormat, EveryTruncationFailsCleanly) {
    CAnimDoc doc;
    const auto bytes = written(fullDocument(doc));
    // Every proper prefix, from empty to one byte short, must fail and leave the target without
    // frames.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CAnimDoc target;
        ASSERT_FALSE(readPmx(std::span(bytes.data(), n), target)) << n;
        EXPECT_TRUE(target.frames.empty());
    }
    AnimFrame frame;
    bool animation = false;
    // The first frame record ends after 8 + 4 + 40 + 20 + 8 + 1 bytes; what
    // follows it is not needed.
    for (size_t n = 0; n < 81; ++n) EXPECT_FALSE(readPmxFirstFrame(std::span(bytes.data(), n), frame, animation)) << n;
    // The 20 is five rows of 13 one-bit pixels, 2 bytes each padded to 4, and the 8 is two
    // four-byte colours, so 81 is the shortest prefix that reads.
    EXPECT_TRUE(readPmxFirstFrame(std::span(bytes.data(), 81), frame, animation));
}

}  // namespace
}  // namespace pixmara

namespace pixmara {
namespace {

// A file laid out byte by byte by a separate script: a 16-colour 3 x 2
// frame, then a 2 x 2 true-colour frame with two layers and an alpha channel.
TEST(PmxFormat, ReadsHandMadeFileAndWritesItBackUnchanged) {
    const auto bytes = test::readFixture("pmx/two_frames.pmx");
    CAnimDoc doc;
    ASSERT_TRUE(readPmx(bytes, doc));
    ASSERT_EQ(doc.frames.size(), 2u);
    // The first frame has depth 4, below 8, so reading sets foreground to 1 as
    // LowDepthFrameSetsForegroundReference shows.
    EXPECT_EQ(doc.foreground, 1);

    const AnimFrame& plain = *doc.frames[0];
    EXPECT_EQ(plain.depth, 4);
    EXPECT_EQ(test::indicesOf(plain.image), (std::vector<uint8_t>{1, 2, 3, 15, 0, 9}));
    EXPECT_EQ(plain.image.GetPaletteEntry(5), makeColour(5, 250, 80));
    EXPECT_TRUE(plain.layers.empty());
    EXPECT_FALSE(plain.hasAlpha);

    const AnimFrame& layered = *doc.frames[1];
    EXPECT_EQ(layered.depth, 24);
    EXPECT_EQ(layered.currentLayer, 1);
    ASSERT_EQ(layered.layers.size(), 2u);
    EXPECT_TRUE(layered.layers[0].visible);
    EXPECT_EQ(layered.layers[0].transparentIndex, 4);
    EXPECT_EQ(layered.layers[0].opacity, 60);
    EXPECT_FALSE(layered.layers[1].visible);
    EXPECT_EQ(layered.layers[1].transparentIndex, 255);
    EXPECT_EQ(layered.layers[1].opacity, 100);
    // Bottom row stored first: blue, green, red bytes 10, 11, 12 at (0, 1).
    EXPECT_EQ(layered.image.Row(1)[0], 10);
    // Row 0, the top row, comes from the second stored row.
    EXPECT_EQ(layered.image.Row(0)[0], 16);
    EXPECT_EQ(layered.layers[1].image.Row(0)[5], 100 + 6 + 5);
    ASSERT_TRUE(layered.alpha);
    EXPECT_TRUE(layered.alphaShown);
    EXPECT_FALSE(layered.editingAlpha);
    EXPECT_EQ(test::indicesOf(*layered.alpha), (std::vector<uint8_t>{128, 255, 0, 64}));

    ByteWriter out;
    ASSERT_TRUE(writePmx(doc, out));
    // Writing the read document must reproduce the fixture byte for byte, so the writer agrees
    // with the separately made layout as well as with itself.
    EXPECT_EQ(out.bytes(), bytes);
}

}  // namespace
}  // namespace pixmara
