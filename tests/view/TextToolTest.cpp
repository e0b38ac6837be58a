/*
 * Tests the Text tool through a harness that swaps the platform text rasteriser for a fake that
 * draws predictable blocks, and that answers the Text Options dialog in advance. Choosing Text
 * shows the dialog, stores its answers in the settings store and rasterises the text once into a
 * brush stamp. The tests then check the stamp's size rule, how left and right clicks and drags
 * stamp it, when a colour change rebuilds it without the dialog, and how palette images map its
 * smoothed edges. Each test builds its own harness, and a dialog answer must be queued with
 * onDialog before the choice that shows the dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "colour/PaletteNearest.h"
#include "platform/TextRasteriser.h"
#include "settings/SettingsStore.h"
#include "support/PaintHarness.h"
#include "view/TextCommands.h"
#include "view/TextOptionsDialog.h"
#include "view/ToolSettingsCommands.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// Draws every character as a solid block in the foreground colour with a
// smoothed right edge (half foreground, half background), one block per
// size / 2 pixels of advance; the measured height is size + 2.
class FakeRasteriser final : public platform::TextRasteriser {
public:
    // Three families, so typeface index 2 selects "Serif", as the first test checks.
    std::vector<std::string> families() override { return {"Mono", "Sans", "Serif"}; }
    // Records the request for the tests, fills the whole bitmap with the background, then lays
    // each character as a block advance - 1 pixels wide on rows 1 to font.size, clipped to the
    // bitmap; the last column of each block is the mixed edge colour. With size 20 a block spans 9
    // columns, 8 of them pure foreground. The reported text extent is advance per character by
    // size + 2, whatever the bitmap size.
    platform::TextBitmap draw(const std::string& text, const platform::TextFont& font, int width, int height,
                              uint32_t foreground, uint32_t background) override {
        // Counts rasterisations; tests use it to tell whether a cancel or a colour change drew
        // again.
        ++draws;
        lastFont = font;
        lastForeground = foreground;
        lastBitmapWidth = width;
        lastBitmapHeight = height;
        platform::TextBitmap b;
        b.width = width, b.height = height;
        // Three bytes per pixel in red, green, blue order, row after row with no padding; the
        // size_t products keep the byte count out of int arithmetic.
        b.rgb.resize(size_t(width) * size_t(height) * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) put(b, x, y, background);
        const int advance = advanceOf(font);
        const uint32_t edge = mix(foreground, background);
        for (size_t i = 0; i < text.size(); ++i) {
            // Row 0 and the column at left + advance - 1 stay background, leaving a row above each
            // letter and a gap after it that the stamp treats as transparent.
            const int left = int(i) * advance;
            for (int y = 1; y <= font.size && y < height; ++y)
                for (int x = left; x < left + advance - 1 && x < width; ++x)
                    put(b, x, y, x == left + advance - 2 ? edge : foreground);
        }
        // The measured extent, not the bitmap size, feeds the stamp size rule: size 20 and "AB"
        // give 20 by 22.
        b.textWidth = advance * int(text.size());
        b.textHeight = font.size + 2;
        return b;
    }

    // Size 20 gives an advance of 10, so one letter block is 9 wide with its smoothed column at
    // offset 8.
    static int advanceOf(const platform::TextFont& font) { return font.size / 2; }
    // Channel-wise average, truncated: mixing 255 with 0 gives 127.
    static uint32_t mix(uint32_t a, uint32_t b) {
        return makeColour(uint8_t((colourRed(a) + colourRed(b)) / 2), uint8_t((colourGreen(a) + colourGreen(b)) / 2),
                          uint8_t((colourBlue(a) + colourBlue(b)) / 2));
    }

    // Last arguments seen by draw, read by the tests after a choice or a rebuild.
    int draws = 0;
    platform::TextFont lastFont;
    uint32_t lastForeground = 0;
    int lastBitmapWidth = 0, lastBitmapHeight = 0;

private:
    // No bounds check; draw only calls it with x below width and y below height.
    static void put(platform::TextBitmap& b, int x, int y, uint32_t c) {
        uint8_t* p = b.rgb.data() + (size_t(y) * size_t(b.width) + size_t(x)) * 3;
        p[0] = colourRed(c), p[1] = colourGreen(c), p[2] = colourBlue(c);
    }
};

// Points the state at the fake rasteriser and the harness's prompter so the Text tool's dialog and
// drawing both go through test doubles; only fake's address is taken here, and fake is built
// before this constructor body runs.
struct TextHarness : PaintHarness {
    TextHarness(int depth, int width, int height) : PaintHarness(depth, width, height) {
        state.textRasteriser = &fake;
        state.prompter = &prompter;
    }
    // Chooses Text and answers its dialog with the text, size and typeface.
    void chooseText(const std::string& text, int size = 20, int typeface = 1) {
        // sizeIndex is the size less TextOptionsDialog::kSmallestSize, and the store keeps that
        // index, which is why size 30 is read back as 22 below.
        prompter.onDialog<TextOptionsDialog>([=](TextOptionsDialog& d) {
            d.text = text;
            d.sizeIndex = size - TextOptionsDialog::kSmallestSize;
            d.typeface = typeface;
            d.bold = d.italic = d.underline = d.strikeOut = false;
            return true;
        });
        state.chooseTool(ToolId::Text);
    }
    // Counts only dialog records captioned "Text Options", so message boxes do not add to the
    // tally.
    int dialogsShown() const {
        return int(std::count_if(prompter.records.begin(), prompter.records.end(),
                                 [](const auto& r) { return r.kind == "dialog" && r.caption == "Text Options"; }));
    }
    // Picks the text stamp set that matches whether the edited image is true colour.
    const BrushSet& stamp() { return state.engine.text.set(state.editingTrueColour()); }
    FakeRasteriser fake;
};

// Size 30 and typeface 2 must reach the rasteriser as a plain 30-point Serif font on a bitmap
// twice the 100-pixel image width.
TEST(TextTool, ChoosingAsksForTheTextAndBuildsTheStampFromIt) {
    TextHarness h(24, 100, 60);
    h.chooseText("Hi", 30, 2);
    EXPECT_EQ(h.state.currentId(), ToolId::Text);
    EXPECT_EQ(h.dialogsShown(), 1);
    EXPECT_EQ(h.fake.lastFont.faceName, "Serif");
    EXPECT_EQ(h.fake.lastFont.size, 30);
    EXPECT_FALSE(h.fake.lastFont.bold);
    EXPECT_EQ(h.fake.lastBitmapWidth, 200) << "twice the image width";
    EXPECT_EQ(h.fake.lastBitmapHeight, 144);
    // Stored in the "Text" section and shown again the next time.
    EXPECT_EQ(GetSettingString("Text", "String", ""), "Hi");
    EXPECT_EQ(GetSettingInt("Text", "Size", -1), 22);
    EXPECT_EQ(GetSettingInt("Text", "Font", -1), 2);
    std::string shown;
    int shownSize = -1;
    // Records what the dialog is pre-filled with and returns false, which the tool takes as
    // Cancel.
    h.prompter.onDialog<TextOptionsDialog>([&](TextOptionsDialog& d) {
        shown = d.text;
        shownSize = d.sizeIndex;
        return false;
    });
    h.state.chooseTool(ToolId::Text);  // chosen again while current: the dialog shows again
    EXPECT_EQ(h.dialogsShown(), 2);
    EXPECT_EQ(shown, "Hi");
    EXPECT_EQ(shownSize, 22);
    EXPECT_EQ(h.fake.draws, 1) << "Cancel rebuilds nothing";
    EXPECT_TRUE(h.stamp().usable()) << "the old stamp stays";
    EXPECT_EQ(h.state.currentId(), ToolId::Text);
}

// The first handler clears the text and presses OK; the queued cancel answers the second showing,
// so the tool reports "No Text", asks again, is cancelled and ends with no stamp and no drawing.
TEST(TextTool, OkWithEmptyTextSaysNoTextAndAsksAgain) {
    TextHarness h(24, 40, 40);
    h.prompter.onDialog<TextOptionsDialog>([](TextOptionsDialog& d) {
        d.text.clear();
        return true;
    });
    h.prompter.cancelDialog();
    h.state.chooseTool(ToolId::Text);
    ASSERT_EQ(h.prompter.messages().size(), 1u);
    EXPECT_EQ(h.prompter.messages()[0].caption, "No Text");
    EXPECT_EQ(h.prompter.messages()[0].text, "Please input some text.");
    EXPECT_EQ(h.dialogsShown(), 2);
    EXPECT_EQ(h.fake.draws, 0);
    EXPECT_FALSE(h.stamp().usable());
}

// A right click on the Text button goes through the same dialog and rasterises once.
TEST(TextTool, RightClickOnTheButtonChoosesText) {
    TextHarness h(24, 40, 40);
    h.prompter.onDialog<TextOptionsDialog>([](TextOptionsDialog& d) {
        d.text = "R";
        return true;
    });
    rightClickToolButton(h.state, ToolId::Text);
    EXPECT_EQ(h.state.currentId(), ToolId::Text);
    EXPECT_EQ(h.fake.draws, 1);
}

// With advance 10 and height 22, "AB" measures 20, so 20 + 11 - 1 = 30 fits a 100- or 30-wide
// image; at 29 it no longer fits and the stamp becomes twice the image width, 58. The handle is
// one past half of each side: width 30 gives 16, height 22 gives 12.
TEST(TextTool, StampSizeFollowsTheMeasuredWidthRule) {
    struct Case {
        int imageWidth;
        std::string text;
        int expectedWidth;
    };
    // Size 20: advance 10 per character, measured height 22.
    const Case cases[] = {
        {100, "AB", 20 + 22 / 2 - 1},  // fits: measured width + measured height / 2 - 1
        {30, "AB", 30},                // exactly wide enough
        {29, "AB", 58},                // one pixel narrower: twice the image width
        {20, "ABCDEFGHIJ", 40},        // far wider than the image
    };
    for (const Case& c : cases) {
        TextHarness h(24, c.imageWidth, 40);
        h.chooseText(c.text);
        const BrushSet& s = h.stamp();
        ASSERT_TRUE(s.usable()) << c.text << " on " << c.imageWidth;
        EXPECT_EQ(s.width, c.expectedWidth) << c.text << " on " << c.imageWidth;
        EXPECT_EQ(s.height, 22);
        EXPECT_EQ(s.handleX, c.expectedWidth / 2 + 1);
        EXPECT_EQ(s.handleY, 22 / 2 + 1);
        // In every case the rasteriser gets a bitmap twice the image width, whatever the final
        // stamp width.
        EXPECT_EQ(h.fake.lastBitmapWidth, 2 * c.imageWidth);
    }
}

// A right click paints every non-background pixel of the stamp, smoothed ones included, in the
// background colour, while a left click keeps the stamp's own colours; in both, the bitmap's
// background pixels leave the green field untouched.
TEST(TextTool, LeftStampsForegroundRightPaintsTheLettersInBackground) {
    TextHarness h(24, 80, 40);
    const uint32_t ground = makeColour(10, 200, 30);
    const uint32_t fg = h.doc.trueColourTable[h.doc.foreground] & 0xFFFFFF;
    const uint32_t bg = h.doc.trueColourTable[h.doc.background] & 0xFFFFFF;
    h.chooseText("W", 20);  // one block of 9 x 20, its right column smoothed
    h.fill(ground);
    // The stamp is centred on the click: left = x + handleX - width.
    const BrushSet& s = h.stamp();
    // For "W" at size 20 the stamp is 20 by 22 with handle (11, 12), so a click at (40, 20) puts
    // its corner at (31, 10) and the letter rows start at top + 1.
    const int left = 40 + s.handleX - s.width, top = 20 + s.handleY - s.height;

    h.click(40, 20, kRightButton);
    EXPECT_EQ(h.pixel(left, top + 1), bg) << "a letter pixel takes the background colour";
    EXPECT_EQ(h.pixel(left + 8, top + 1), bg) << "so does a smoothed one";
    EXPECT_EQ(h.pixel(left, top), ground) << "the row above the letter is transparent";
    EXPECT_EQ(h.pixel(left + 9, top + 1), ground) << "and so is the gap after it";
    // 9 columns by 20 letter rows, all in the background colour.
    EXPECT_EQ(h.count(bg), 9 * 20);

    h.fill(ground);
    h.click(40, 20, kLeftButton);
    EXPECT_EQ(h.pixel(left, top + 1), fg);
    EXPECT_EQ(h.pixel(left + 8, top + 1), FakeRasteriser::mix(fg, bg));
    // Only 8 columns are pure foreground; the ninth holds the mix, and together they replace 9 x
    // 20 field pixels.
    EXPECT_EQ(h.count(fg), 8 * 20);
    EXPECT_EQ(h.count(ground), 80 * 40 - 9 * 20);
}

TEST(TextTool, ClickStampsOnceDragStampsAtEveryPointAndHoverLeavesNoTrace) {
    TextHarness h(24, 80, 40);
    h.chooseText("W", 20);
    // stampCount is a running total, so each check compares it with the value before the press.
    const uint64_t before = h.state.engine.stampCount;
    h.down(10, 10);
    EXPECT_EQ(h.state.engine.stampCount - before, 1u);
    h.moveTo(15, 10, kLeftButton);
    EXPECT_EQ(h.state.engine.stampCount - before, 7u) << "the segment 10..15 stamps each of its 6 points";
    h.up(15, 10);
    EXPECT_EQ(h.undoSteps, 1);

    // The preview follows the cursor and goes without a trace.
    h.fill(0xFFFFFF);
    // Hovering with no button shows the preview stamp on the image; previewOff restores the
    // covered pixels, so the all-white count returns.
    h.moveTo(40, 20);
    EXPECT_GT(h.count(0), 0);
    h.moveTo(60, 30);
    h.state.previewOff();
    EXPECT_EQ(h.count(0xFFFFFF), 80 * 40);
}

// While Text is current, or is the previous tool behind another one, coloursChanged rasterises
// again with the new colours and no dialog; after two more tools have been chosen it no longer
// rebuilds.
TEST(TextTool, ColourChangeRebuildsWithoutTheDialogWhileTextIsCurrentOrPrevious) {
    TextHarness h(24, 80, 40);
    h.chooseText("W", 20);
    ASSERT_EQ(h.fake.draws, 1);
    const uint32_t red = makeColour(255, 0, 0);
    h.doc.trueColourTable[h.doc.foreground] = red;
    h.state.coloursChanged();
    EXPECT_EQ(h.fake.draws, 2);
    EXPECT_EQ(h.fake.lastForeground, red);
    EXPECT_EQ(h.dialogsShown(), 1) << "no dialog for a colour change";
    h.fill(0xFFFFFF);
    h.click(40, 20);
    // The 8 x 20 pure foreground pixels of the letter, now red.
    EXPECT_EQ(h.count(red), 8 * 20);

    // Text handed over to Paint: still rebuilt while it is the previous tool.
    h.state.chooseTool(ToolId::Paint);
    h.doc.trueColourTable[h.doc.foreground] = makeColour(0, 0, 255);
    h.state.coloursChanged();
    EXPECT_EQ(h.fake.draws, 3);
    // Two tools later it is forgotten.
    h.state.chooseTool(ToolId::Line);
    h.state.coloursChanged();
    EXPECT_EQ(h.fake.draws, 3);
}

// On an 8-bit image the stamp holds palette indexes: untouched bitmap pixels become the background
// index, letter pixels the foreground index, and the half-mixed edge the index nearestColourIndex
// finds for the mix of entries 1 and 0. Requiring the edge index to differ from 0 and 1 keeps the
// counts below apart.
TEST(TextTool, OnPaletteImagesSmoothedEdgesTakeNearestColoursAndBackgroundStaysTransparent) {
    TextHarness h(8, 80, 40);  // the default 256-colour palette: index 0 white, 1 black
    h.chooseText("W", 20);
    const BrushSet& s = h.stamp();
    ASSERT_TRUE(s.usable());
    ASSERT_FALSE(s.trueColour);
    const Palette palette = h.image().GetPalette();
    std::array<uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = palette.colour(i);
    const uint32_t edge = FakeRasteriser::mix(colours[1], colours[0]);
    const int expectedEdge = nearestColourIndex(colours.data(), 256, edge);
    ASSERT_NE(expectedEdge, 0);
    ASSERT_NE(expectedEdge, 1);
    // One byte per pixel, row-major: offset width is row 1, column 0, the letter's first row;
    // column 8 is its smoothed edge.
    const uint8_t* p = s.pixels();
    EXPECT_EQ(p[0], h.doc.background) << "untouched bitmap pixels are the background index";
    EXPECT_EQ(p[size_t(s.width) + 0], h.doc.foreground);
    EXPECT_EQ(p[size_t(s.width) + 8], expectedEdge);

    h.fill(7);
    h.click(40, 20);
    EXPECT_EQ(h.count(1), 8 * 20);
    EXPECT_EQ(h.count(uint32_t(expectedEdge)), 20);
    // The field of index 7 survives everywhere outside the 9 x 20 letter block.
    EXPECT_EQ(h.count(7), 80 * 40 - 9 * 20) << "background pixels of the stamp stay transparent";
}

// With the text stamp current, singleColour is turned down with a "Brush Not Active" message.
TEST(TextTool, BrushManipulationIsRefusedWhileTextIsCurrent) {
    TextHarness h(24, 40, 40);
    h.chooseText("W");
    h.state.singleColour();
    ASSERT_EQ(h.prompter.messages().size(), 1u);
    EXPECT_EQ(h.prompter.messages()[0].caption, "Brush Not Active");
}

}  // namespace
}  // namespace pixmara
