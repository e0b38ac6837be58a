/*
 * Tests AnimationStrip on documents whose frames are named after their starting positions. The
 * tests cover where the strip's cells start when it opens and when the current frame moves, and
 * how StripScroll maps scroll positions to frames beyond 32001 frames. They also check swapping by
 * click and parsing of the frames-per-second text. Frame numbers in the code are zero-based, while
 * cell labels are one-based ("#7" is frame 6). While the document plays, scrolling and clicking
 * are ignored, and the rate setter returns nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/AnimationStrip.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// n frames, each named after its original position so moves can be seen.
void makeFrames(CAnimDoc& doc, int n) {
    // frameCount and rangeLast are set by hand next to CreateFrames, so the document agrees on n
    // frames.
    doc.CreateFrames(n);
    doc.frameCount = n;
    for (int i = 0; i < n; ++i) doc.frames[size_t(i)]->name = "f" + std::to_string(i);
    doc.playback.rangeLast = n;
}

std::vector<std::string> labels(const AnimationStrip& strip) {
    std::vector<std::string> out;
    // The tests compare this vector with eight labels, so kCells is eight.
    for (int k = 0; k < AnimationStrip::kCells; ++k) out.push_back(strip.cellLabel(k));
    return out;
}

}  // namespace

TEST(AnimationStrip, OpeningOnFrameTenOfTwentyShowsSevenToFourteen) {
    CAnimDoc doc;
    makeFrames(doc, 20);
    doc.currentFrame = 9;
    AnimationStrip strip(doc);
    // Current frame 9 opens in cell 3, so the strip starts at frame 9 - 3 = 6 and shows "#7"
    // through "#14".
    strip.placeForOpening();
    EXPECT_EQ(labels(strip),
              (std::vector<std::string>{"#7", "#8", "#9", "#10", "#11", "#12", "#13", "#14"}));
    EXPECT_EQ(strip.frameInCell(0), 6);
    EXPECT_EQ(strip.frameInCell(7), 13);
    EXPECT_EQ(strip.currentCell(), 3);

    // Advancing to frame 15 scrolls so that it shows frames 8 to 15.
    doc.currentFrame = 14;
    // Frame 14 would fall past the last cell, so the strip starts at 14 - 7 = 7 and the current
    // frame sits in cell 7.
    strip.keepCurrentVisible();
    EXPECT_EQ(strip.cellLabel(0), "#8");
    EXPECT_EQ(strip.cellLabel(7), "#15");
    EXPECT_EQ(strip.currentCell(), 7);
    // Going back before the first cell scrolls back to it.
    doc.currentFrame = 2;
    strip.keepCurrentVisible();
    // A frame before the first cell moves the start to that frame, putting it in cell 0.
    EXPECT_EQ(strip.first(), 2);
    EXPECT_EQ(strip.currentCell(), 0);
}

TEST(AnimationStrip, OpeningNearTheStartDoesNotGoBelowFrameOne) {
    CAnimDoc doc;
    makeFrames(doc, 5);
    doc.currentFrame = 1;
    AnimationStrip strip(doc);
    strip.placeForOpening();
    // The opening start would be 1 - 3 = -2, which is raised to frame 0.
    EXPECT_EQ(strip.first(), 0);
    // Cells past the last frame show no frame.
    EXPECT_EQ(strip.frameInCell(4), 4);
    // Cells 5..7 lie past the last of five frames. Cells -1 and 8 are outside the strip. All three
    // report no frame.
    EXPECT_FALSE(strip.frameInCell(5));
    EXPECT_FALSE(strip.frameInCell(-1));
    EXPECT_FALSE(strip.frameInCell(8));
}

TEST(AnimationStrip, ScrollScaleFollowsTheFrameCount) {
    struct Case {
        int frames;
        int maximum;
        int position;
        int frameAtPosition;
    };
    // Up to 32001 frames the maximum is n - 1 and a position is the frame itself. With 32002
    // frames the scale is 32001/32000, so position 32000 gives frame 32001. With 50000 frames,
    // position 16000 × 1.56246875 = 24999.5, truncated to 24999.
    const Case cases[] = {
        {1, 0, 0, 0},
        {20, 19, 5, 5},
        {32001, 32000, 32000, 32000},
        // Past 32001 frames the range stays 0..32000, scaled by (n-1)/32000.
        {32002, 32000, 32000, 32001},
        {50000, 32000, 16000, 24999},
        {50000, 32000, 32000, 49999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const StripScroll s = StripScroll::forFrames(c.frames);
        EXPECT_EQ(s.maximum, c.maximum);
        EXPECT_EQ(s.frameAt(c.position), c.frameAtPosition);
    }
    // 0.00003125 is 1/32000, so the scale for 50000 frames is 49999/32000 = 1.56246875.
    EXPECT_DOUBLE_EQ(StripScroll::forFrames(50000).scale, 49999 * 0.00003125);
    // Position to frame and back loses one: frame 24999 maps to position 15999, not 16000.
    EXPECT_EQ(StripScroll::forFrames(50000).positionOf(24999), 15999);  // trunc(24999 / 1.56246875)
}

TEST(AnimationStrip, ScrollingAMovieOfFiftyThousandFrames) {
    CAnimDoc doc;
    makeFrames(doc, 50000);
    AnimationStrip strip(doc);
    strip.scrollTo(16000);
    EXPECT_EQ(strip.first(), 24999);
    EXPECT_EQ(strip.cellLabel(0), "#25000");
    // 99999 is clamped to position 32000, which is frame 49999; -4 is clamped to 0.
    strip.scrollTo(99999);  // beyond the range: the last position
    EXPECT_EQ(strip.first(), 49999);
    strip.scrollTo(-4);
    EXPECT_EQ(strip.first(), 0);
    strip.scrollBy(3);
    EXPECT_EQ(strip.first(), 4);  // trunc(3 x 1.56246875)
    // Ignored while the document plays.
    doc.playback.playing = true;
    strip.scrollTo(100);
    EXPECT_EQ(strip.first(), 4);
}

TEST(AnimationStrip, SwapThenClickExchangesTheFramesAndMakesTheClickedPositionCurrent) {
    CAnimDoc doc;
    makeFrames(doc, 6);
    doc.currentFrame = 4;  // frame 5
    AnimationStrip strip(doc);
    strip.placeForOpening();
    // Frame 4 opens in cell 3, so the strip starts at frame 1.
    ASSERT_EQ(strip.first(), 1);
    strip.startSwap();
    // Cell 1 holds frame 2. It trades places with current frame 4 and becomes current, and the
    // click ends swap mode.
    ASSERT_TRUE(strip.click(1));  // frame 3
    EXPECT_FALSE(strip.swapMode());
    EXPECT_EQ(doc.currentFrame, 2);
    EXPECT_EQ(doc.frames[2]->name, "f4");
    EXPECT_EQ(doc.frames[4]->name, "f2");
    // Each moved frame's index field is updated to its new position.
    EXPECT_EQ(doc.frames[2]->index, 2);
    EXPECT_EQ(doc.frames[4]->index, 4);
    EXPECT_TRUE(doc.isModified());

    // Without swap mode a click only moves the current frame.
    doc.setModified(false);
    // Cell 0 is frame 1, which becomes current without any reordering, and the modified flag stays
    // cleared.
    ASSERT_TRUE(strip.click(0));
    EXPECT_EQ(doc.currentFrame, 1);
    EXPECT_EQ(doc.frames[1]->name, "f1");
    EXPECT_FALSE(doc.isModified());

    // No frame in the cell, or the document plays: nothing happens.
    EXPECT_FALSE(strip.click(7));
    doc.playback.playing = true;
    EXPECT_FALSE(strip.click(2));
    EXPECT_EQ(doc.currentFrame, 1);
}

TEST(AnimationStrip, RateEditTakesTheAbsoluteValueAndRemembersIt) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    struct Case {
        const char* typed;
        float rate;
        const char* shown;  // "" when the edit keeps what was typed
        const char* stored;
    };
    // A minus sign is dropped and the value kept, leading spaces are ignored, and text that does
    // not parse gives 0. A value comes back only when the edit's text must change. The stored
    // setting is written with six decimals.
    const Case cases[] = {
        {"-12", 12.0f, "12", "12.000000"},
        {"-", 0.0f, "", "0.000000"},
        {"7.5", 7.5f, "", "7.500000"},
        {"  -2.25", 2.25f, "2.25", "2.250000"},
        {"abc", 0.0f, "", "0.000000"},
        {"", 0.0f, "", "0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CAnimDoc doc;
        makeFrames(doc, 3);
        const auto shown = applyRateText(doc, c.typed, settings);
        EXPECT_EQ(shown.value_or(""), c.shown);
        EXPECT_FLOAT_EQ(doc.playback.framesPerSecond, c.rate);
        EXPECT_EQ(settings.getString("Animation Controls", "Frames Per Second", "?"), c.stored);
        // The document is marked modified for every typed text, even when the rate ends up 0.
        EXPECT_TRUE(doc.isModified());
    }
    CAnimDoc playing;
    makeFrames(playing, 3);
    playing.playback.playing = true;
    playing.playback.framesPerSecond = 4.0f;
    // While playing, nothing is returned and the rate stays at 4.
    EXPECT_FALSE(applyRateText(playing, "9", settings));
    EXPECT_FLOAT_EQ(playing.playback.framesPerSecond, 4.0f);
    EXPECT_EQ(rateText(12.5f), "12.5");
    // A whole number keeps one decimal, so 2.0f is shown as "2.0".
    EXPECT_EQ(rateText(2.0f), "2.0");
}
