// The palette editor's model: grid hits, RGB/HSV, Copy / Swap / Spread,
// the undo ring's exchange, Exclude and the hover texts.

#include <gtest/gtest.h>

#include "PaletteTestSupport.h"
#include "colour/PaletteColourSpace.h"
#include "colour/PaletteEditorModel.h"
#include "colour/PaletteGrid.h"
#include "colour/PaletteRemap.h"
#include "image/AnimFrame.h"
#include "platform/ScriptedPrompter.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

// In the bar grid, x 9 and 10 fall on either side of a column edge and y 53 and 54 on either side
// of a row edge, and one column to the right adds 16, so cells are numbered column by column, 16
// to a column. A cell whose index is not below valid gives -1, e.g. column 1 (index 16) of a
// 16-colour image, or row 3 of a 2-colour one. The editor grid follows the same numbering, so
// (33,131) is column 1, row 1, index 17.
TEST(PaletteGrid, HitsAreColumnMajorAndLimitedToValidEntries) {
    struct Case {
        const PaletteGridGeometry* grid;
        int x, y, valid, index;
    };
    const Case cases[] = {
        {&kPaletteBarGrid, 3, 45, 256, 0},      {&kPaletteBarGrid, 9, 53, 256, 0},
        {&kPaletteBarGrid, 10, 45, 256, 16},    {&kPaletteBarGrid, 3, 54, 256, 1},
        {&kPaletteBarGrid, 114, 188, 256, 255}, {&kPaletteBarGrid, 2, 45, 256, -1},
        {&kPaletteBarGrid, 115, 100, 256, -1},  {&kPaletteBarGrid, 10, 45, 16, -1},  // column 2 of a 16-colour image
        {&kPaletteBarGrid, 3, 72, 2, -1},       {&kPaletteBarGrid, 3, 54, 2, 1},
        {&kPaletteEditorGrid, 11, 118, 256, 0}, {&kPaletteEditorGrid, 33, 131, 256, 17},
        {&kPaletteEditorGrid, 362, 325, 256, 255}, {&kPaletteEditorGrid, 10, 118, 256, -1},
        {&kPaletteEditorGrid, 33, 131, 16, -1}, {&kPaletteEditorGrid, 32, 313, 16, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paletteGridIndexAt(*c.grid, c.x, c.y, c.valid), c.index) << c.x << "," << c.y << " of " << c.valid;
    // No cell (-1) shows no hover text at all.
    EXPECT_EQ(hoverLabel(-1), "");
    EXPECT_EQ(hoverLabel(17), "(17)");
    EXPECT_EQ(foregroundLabel(3), "Fore: 3");
    EXPECT_EQ(backgroundLabel(0), "Back: 0");
}

TEST(PaletteColourSpace, ConversionsTruncate) {
    struct Case {
        uint32_t colour;
        int h, s, v;
    };
    // rgb(10,20,30) truncates: V = 30/255*100 = 11.76 -> 11, S = (30-10)/30*100 = 66.6 -> 66.
    const Case cases[] = {
        {rgb(255, 0, 0), 0, 100, 100},   {rgb(0, 0, 255), 240, 100, 100}, {rgb(128, 128, 128), 0, 0, 50},
        {rgb(255, 0, 43), 349, 100, 100}, {rgb(0, 0, 0), 0, 0, 0},        {rgb(10, 20, 30), 210, 66, 11},
    };
    for (const Case& c : cases) {
        const HsvColour hsv = rgbToHsv(c.colour);
        EXPECT_EQ(int(hsv.h), c.h);
        EXPECT_EQ(int(hsv.s), c.s);
        EXPECT_EQ(int(hsv.v), c.v);
    }
    EXPECT_EQ(hsvToRgb({0, 100, 100}), rgb(255, 0, 0));
    // A hue of 360 wraps round to red, like 0.
    EXPECT_EQ(hsvToRgb({360, 100, 100}), rgb(255, 0, 0));
    // 255 * 50 / 100 = 127.5 truncates to 127; the same holds for 84.15 -> 84 and for 191.25 and
    // 127.5 in the last case.
    EXPECT_EQ(hsvToRgb({120, 100, 50}), rgb(0, 127, 0));
    EXPECT_EQ(hsvToRgb({200, 0, 33}), rgb(84, 84, 84));
    EXPECT_EQ(hsvToRgb({30, 50, 100}), rgb(255, 191, 127));
}

struct PaletteEditor : ::testing::Test {
    CAnimDoc doc;
    // The frame comes from the document, so member order matters: doc is built before frame is
    // taken from it.
    AnimFrame& frame = addPaletteFrame(doc, 8, 4, 4);
    PaletteEditorModel model;
    int referencesChanged = 0;

    void SetUp() override {
        // Entry i becomes (i, 255-i, 3i mod 256), so entry 7 is (7, 248, 21), as the opening test
        // expects. The palette and references are set before open, which reads them.
        for (int i = 0; i < 256; ++i) frame.image.SetPaletteEntry(i, rgb(i, 255 - i, (i * 3) % 256));
        doc.foreground = 7;
        doc.background = 0;
        // Counts callbacks from the model; it is set before open so nothing fired during opening
        // is missed.
        model.referencesChanged = [this] { ++referencesChanged; };
        model.open(&doc, &frame);
    }
    std::array<uint32_t, 256> palette() const { return imagePaletteColours(frame.image); }
    // A left press fixes the range's start and a drag extends it to last.
    void select(int first, int last) {
        model.pressCell(first, true);
        model.dragToCell(last);
    }
};

TEST_F(PaletteEditor, OpensOnTheForeground) {
    EXPECT_EQ(model.currentIndex(), 7);
    EXPECT_EQ(model.indexText(), "7");
    EXPECT_EQ(model.mode(), PaletteEditorModel::Mode::Rgb);
    EXPECT_EQ(model.channelValues(), (std::array<int, 3>{7, 248, 21}));
    EXPECT_EQ(model.undoRing().position(), 0);
}

TEST_F(PaletteEditor, ClicksSetTheReferencesAndDragsSelectARange) {
    model.pressCell(20, false);
    EXPECT_EQ(doc.background, 20);
    // A left click on the background's cell swaps the two references rather than making both the
    // same.
    model.pressCell(20, true);  // the background's cell: the references swap
    EXPECT_EQ(doc.foreground, 20);
    EXPECT_EQ(doc.background, 7);
    model.dragToCell(12);
    EXPECT_EQ(model.rangeFirst(), 12);
    EXPECT_EQ(model.rangeLast(), 20);
    EXPECT_EQ(model.indexText(), "12-20");
    // Each press pushes one undo snapshot; the drag pushes none.
    EXPECT_EQ(model.undoRing().position(), 2);  // a snapshot per click
}

TEST_F(PaletteEditor, CopyAtTheEndOnlyCopiesWhatFits) {
    // Six entries are copied, but pasting at 253 leaves room for only 253, 254 and 255, so
    // 250..252 land there and the rest is dropped.
    select(250, 255);
    model.copy();
    EXPECT_EQ(model.hoverText(3), "COPY (3)");
    const auto before = palette();
    model.pressCell(253, true);
    const auto after = palette();
    for (int i = 0; i < 253; ++i) EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << i;
    EXPECT_EQ(after[253], before[250]);
    EXPECT_EQ(after[254], before[251]);
    EXPECT_EQ(after[255], before[252]);
    // Completing the paste clears the pending action, and the hover text loses its COPY prefix.
    EXPECT_EQ(model.pendingAction(), PaletteEditorModel::Action::None);
    EXPECT_EQ(model.hoverText(3), "(3)");
    // Undo restores exactly, Redo repeats.
    model.undo();
    EXPECT_EQ(palette(), before);
    model.redo();
    EXPECT_EQ(palette(), after);
    model.undo();
    model.undo();
    // Undo past the first snapshot does nothing: the palette stays at its opening state and the
    // position stays 0.
    model.undo();  // past the first snapshot: nothing left
    EXPECT_EQ(palette(), before);
    EXPECT_EQ(model.undoRing().position(), 0);
}

TEST_F(PaletteEditor, UndoWhileCopyIsPendingOnlyCancelsIt) {
    model.pressCell(3, true);
    model.setChannel(0, 99);
    model.copy();
    // With a copy pending, the first undo only cancels the copy; the 99 typed into channel 0,
    // red's low byte, survives until the second undo restores entry 3 to (3, 252, 9).
    model.undo();
    EXPECT_EQ(model.pendingAction(), PaletteEditorModel::Action::None);
    EXPECT_EQ(frame.image.GetPaletteEntry(3) & 0xFF, 99u);
    model.undo();
    EXPECT_EQ(frame.image.GetPaletteEntry(3), rgb(3, 252, 9));
}

TEST_F(PaletteEditor, SwapExchangesTwoRanges) {
    select(0, 2);
    // Swap waits for a destination; clicking 10 exchanges 0..2 with 10..12 and leaves entry 3
    // alone.
    model.swap();
    EXPECT_EQ(model.hoverText(0), "SWAP (0)");
    const auto before = palette();
    model.pressCell(10, true);
    const auto after = palette();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(after[size_t(k)], before[size_t(10 + k)]);
        EXPECT_EQ(after[size_t(10 + k)], before[size_t(k)]);
    }
    EXPECT_EQ(after[3], before[3]);
}

TEST_F(PaletteEditor, SpreadMakesATruncatedGradient) {
    frame.image.SetPaletteEntry(10, rgb(0, 100, 255));
    frame.image.SetPaletteEntry(13, rgb(10, 0, 0));
    select(10, 13);
    model.spread();
    EXPECT_EQ(frame.image.GetPaletteEntry(10), rgb(0, 100, 255));
    // Three steps from (0,100,255) to (10,0,0): entry 11 is 10/3 = 3.33 -> 3, 100 - 33.3 = 66.7 ->
    // 66 and 255 - 85 = 170; entry 12 is 6.67 -> 6, 33.3 -> 33 and 85.
    EXPECT_EQ(frame.image.GetPaletteEntry(11), rgb(3, 66, 170));
    EXPECT_EQ(frame.image.GetPaletteEntry(12), rgb(6, 33, 85));
    EXPECT_EQ(frame.image.GetPaletteEntry(13), rgb(10, 0, 0));
    // A single entry waits for the destination; backwards works too.
    frame.image.SetPaletteEntry(20, rgb(40, 40, 40));
    frame.image.SetPaletteEntry(16, rgb(0, 0, 0));
    model.pressCell(20, true);
    model.spread();
    EXPECT_EQ(model.hoverText(1), "SPRD (1)");
    model.pressCell(16, true);
    // From 20 down to 16, 40 falls by 10 a step, so 18 gets 20 and 17 gets 10.
    EXPECT_EQ(frame.image.GetPaletteEntry(18), rgb(20, 20, 20));
    EXPECT_EQ(frame.image.GetPaletteEntry(17), rgb(10, 10, 10));
}

TEST_F(PaletteEditor, SpreadToItselfChangesNothing) {
    model.pressCell(40, true);
    model.spread();
    const auto before = palette();
    model.pressCell(40, true);
    EXPECT_EQ(palette(), before);
}

TEST_F(PaletteEditor, SlidersInBothModes) {
    model.pressCell(5, false);
    // A typed 400 is clamped to 255 and lands in blue.
    model.setChannel(2, 400);  // typed beyond 255
    EXPECT_EQ(frame.image.GetPaletteEntry(5), rgb(5, 250, 255));
    EXPECT_EQ(doc.background, 5);  // the last click was a right one
    model.setMode(PaletteEditorModel::Mode::Hsv);
    EXPECT_EQ(model.channelLabels()[0], std::string("H"));
    EXPECT_EQ(model.channelMaxima(), (std::array<int, 3>{359, 100, 100}));
    EXPECT_EQ(model.clampTyped(0, 500), 359);
    model.setChannel(2, 60);
    model.setChannel(1, 0);  // no saturation: a grey of 255 * V / 100
    // With saturation 0 the colour is grey at 255 * 60 / 100 = 153; hue 120 at full saturation
    // then gives (0, 153, 0).
    EXPECT_EQ(frame.image.GetPaletteEntry(5), rgb(153, 153, 153));
    model.setChannel(1, 100);
    model.setChannel(0, 120);
    EXPECT_EQ(frame.image.GetPaletteEntry(5), rgb(0, 153, 0));
}

TEST_F(PaletteEditor, HueStripSetsFullColours) {
    model.pressCell(9, true);
    // The strip starts at x 10, so x 250 is hue 240, pure blue.
    model.pressHueStrip(10 + 240);
    EXPECT_EQ(frame.image.GetPaletteEntry(9), rgb(0, 0, 255));
    // x 5 lies left of the strip and is clamped to hue 0; the drag edits the colour without a
    // snapshot.
    model.dragHueStrip(5);  // clamped to hue 0
    EXPECT_EQ(frame.image.GetPaletteEntry(9), rgb(255, 0, 0));
    EXPECT_EQ(model.undoRing().position(), 2);  // the click and the press, not the drag
    // The drawn hue is capped at 360.
    EXPECT_EQ(PaletteEditorModel::hueStripDrawnHue(362), 360);
    EXPECT_EQ(PaletteEditorModel::hueStripDrawnHue(11), 0);
}

TEST_F(PaletteEditor, RingKeepsTheLastFiftySnapshots) {
    // Sixty rounds of a click and an edit overflow the ring, which keeps only the newest 50
    // snapshots.
    for (int k = 0; k < 60; ++k) {
        model.pressCell(1, true);
        model.setChannel(0, k);
    }
    EXPECT_EQ(model.undoRing().position(), 50);
    for (int k = 0; k < 60; ++k) model.undo();
    // Undo stops at the oldest snapshot kept, where the red byte is 9 from round k = 9; redo runs
    // forward again to 59.
    EXPECT_EQ(frame.image.GetPaletteEntry(1) & 0xFF, 9u);  // the state before the 11th change
    for (int k = 0; k < 60; ++k) model.redo();
    EXPECT_EQ(frame.image.GetPaletteEntry(1) & 0xFF, 59u);
}

TEST_F(PaletteEditor, ExcludeMapsPixelsAndRecordsADocumentStep) {
    setPixels(frame.image, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 3});
    for (int i = 0; i < 256; ++i) frame.image.SetPaletteEntry(i, rgb(200, 200, 200));
    frame.image.SetPaletteEntry(1, rgb(10, 0, 0));
    frame.image.SetPaletteEntry(2, rgb(0, 10, 0));
    frame.image.SetPaletteEntry(3, rgb(0, 0, 200));
    frame.image.SetPaletteEntry(0, rgb(0, 0, 0));
    // Entry 70 (0,0,190) is the nearest colour to entry 3's (0,0,200) outside the excluded range
    // 1..3, while entries 1 and 2 are nearest to black at 0.
    frame.image.SetPaletteEntry(70, rgb(0, 0, 190));
    const auto colours = palette();
    select(1, 3);
    platform::ScriptedPrompter prompter;
    model.exclude(prompter);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].caption, "Advice");
    // Pixels that used 1 and 2 now use 0, and those that used 3 now use 70; the colours themselves
    // are unchanged, and one Advice message was shown.
    const auto pixels = pixelsOf(frame.image);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 70);
    EXPECT_EQ(palette(), colours);
    EXPECT_EQ(doc.undo.undoCount, 0);
}

TEST(PaletteEditorTrueColour, EditsTheColourTableAndCannotExclude) {
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    // A 24-bit frame has no palette of its own, so the editor edits the document's true-colour
    // table, offers all 256 cells and disables Exclude.
    frame->depth = 24;
    frame->image.Create(24, 2, 2);
    doc.foreground = 2;
    PaletteEditorModel model;
    model.open(&doc, frame);
    EXPECT_FALSE(model.excludeEnabled());
    EXPECT_EQ(model.validCount(), 256);
    model.pressCell(200, true);
    model.setChannel(1, 77);
    // Channel 1, green, sits in bits 8 to 15 of the table entry.
    EXPECT_EQ((doc.trueColourTable[200] >> 8) & 0xFF, 77u);
    EXPECT_EQ(doc.foreground, 200);
}

}  // namespace
