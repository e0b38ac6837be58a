// Make New Image From Brush: the refusals, and the new picture made from the
// brush's current frame in the kind of the picture being edited.
#include <gtest/gtest.h>

#include "brush/Brush.h"
#include "brush/BrushImage.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"

namespace pixmara {
namespace {

// store, prompter and counters are declared before context, so they are built before the
// NewDocumentContext made from them and destroyed after it.
struct Context {
    SettingsStore store;
    platform::ScriptedPrompter prompter;
    UntitledCounters counters;
    NewDocumentContext context{store, prompter, counters, nullptr};
};

// Makes a 4 x 4 picture of the given bit count whose palette entry i is (i, 0, 0). The palette
// brush without a palette below takes entry 9 from it.
COXDIB picture(int bits) {
    COXDIB image;
    image.Create(bits, 4, 4);
    for (int i = 0; i < 256; ++i) image.SetPaletteEntry(i, makeColour(uint8_t(i), 0, 0));
    return image;
}

TEST(BrushImage, WithoutAGrabbedBrushOfTheKindNothingIsMade) {
    struct Case {
        int bits;
        bool grabbedOtherKind;
        const char* text;
    };
    // Covers picture kinds 8 and 24, each with only a built-in shape or only a grabbed brush of
    // the other kind. The message names the kind that is missing.
    for (const Case& c : {Case{8, false, kNoPaletteBrushText}, Case{24, false, kNoTrueColourBrushText},
                          Case{8, true, kNoPaletteBrushText}, Case{24, true, kNoTrueColourBrushText}}) {
        Context ctx;
        Brush brush;
        // The 1 x 1 frame has 3 bytes for a true-colour brush and 1 for a palette one, so the
        // install is accepted.
        if (c.grabbedOtherKind) {
            // Grabbed, but for pictures of the other kind only.
            brush.install(c.bits != 24, {std::vector<uint8_t>(c.bits == 24 ? 1 : 3, 1)}, 1, 1, 1, 1, std::nullopt, 0);
        } else {
            brush.buildBuiltIn(1031, c.bits == 24, BrushColours{});  // a built-in shape is no grabbed brush
            brush.mode = kBrushBuiltIn;
        }
        EXPECT_EQ(makeNewImageFromBrush(brush, picture(c.bits), ctx.context), nullptr);
        ASSERT_EQ(ctx.prompter.records.size(), 1u);
        EXPECT_EQ(ctx.prompter.records[0].caption, kCannotMakeImageCaption);
        EXPECT_EQ(ctx.prompter.records[0].text, c.text);
        // The counter still reads 1 after the refusal. The first picture actually made is named
        // untitled1, as the next test checks.
        EXPECT_EQ(ctx.counters.pictures, 1) << "no untitled name was used up";
    }
}

TEST(BrushImage, APaletteBrushBecomesA256ColourPictureOfItsCurrentFrame) {
    Context ctx;
    Brush brush;
    std::array<uint32_t, 256> palette{};
    palette[7] = makeColour(1, 2, 3);
    // Two 3 x 2 frames: in frame 1, row 0 is all 7 and row 1 all 8. currentFrame 1 picks it, so
    // (0, 0) is 7 and (2, 1) is 8.
    brush.install(false, {{1, 2, 3, 4, 5, 6}, {7, 7, 7, 8, 8, 8}}, 3, 2, 2, 2, palette, 0);
    brush.paletteSet.currentFrame = 1;
    auto doc = makeNewImageFromBrush(brush, picture(8), ctx.context);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->frameCount, 1);
    const AnimFrame& f = *doc->frames[0];
    EXPECT_EQ(f.image.GetBitCount(), 8);
    EXPECT_EQ(f.depth, 8);
    EXPECT_EQ(f.image.Width(), 3);
    EXPECT_EQ(f.image.Height(), 2);
    EXPECT_EQ(f.image.Row(0)[0], 7);
    EXPECT_EQ(f.image.Row(1)[2], 8);
    EXPECT_EQ(f.image.GetPaletteEntry(7), makeColour(1, 2, 3));
    EXPECT_EQ(f.image.GetPaletteEntry(9), 0u) << "all 256 entries are the brush palette";
    EXPECT_TRUE(ctx.prompter.records.empty());
    EXPECT_NE(doc->path.find("untitled1"), std::string::npos);
}

TEST(BrushImage, APaletteBrushWithoutPaletteTakesThePictures) {
    Context ctx;
    Brush brush;
    // With no palette given, the picture's palette is used, and its entry 9 is (9, 0, 0).
    brush.install(false, {{9}}, 1, 1, 1, 1, std::nullopt, 0);
    auto doc = makeNewImageFromBrush(brush, picture(8), ctx.context);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->frames[0]->image.GetPaletteEntry(9), makeColour(9, 0, 0));
}

TEST(BrushImage, ATrueColourBrushBecomesATrueColourPicture) {
    Context ctx;
    Brush brush;
    // The 2 x 1 brush holds red, green, blue bytes: pixel 0 is (10, 20, 30) and pixel 1 is (40,
    // 50, 60).
    brush.install(true, {{10, 20, 30, 40, 50, 60}}, 2, 1, 2, 1, std::nullopt, 0);
    auto doc = makeNewImageFromBrush(brush, picture(24), ctx.context);
    ASSERT_NE(doc, nullptr);
    const COXDIB& image = doc->frames[0]->image;
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(doc->frames[0]->depth, 24);
    const uint8_t* p = image.Row(0);
    EXPECT_EQ(p[0], 30) << "the picture stores blue, green, red";
    EXPECT_EQ(p[2], 10);
    // Pixel 1 starts at byte 3, so its red lands at 3 + 2.
    EXPECT_EQ(p[5], 40);
}

}  // namespace
}  // namespace pixmara
