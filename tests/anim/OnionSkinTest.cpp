#include <gtest/gtest.h>

#include "anim/OnionSkin.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

void put(COXDIB& image, int x, int y, uint32_t rgb) {
    uint8_t* p = image.Row(y) + 3 * x;
    p[0] = uint8_t(rgb), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb >> 16);
}

// Three 5 x 1 true-colour frames on white: frame 0 has red at x 0, frame 1
// black at x 4, frame 2 blue at x 1.
void makeDoc(CAnimDoc& doc) {
    doc.CreateFrames(3);
    doc.frameCount = 3;
    for (auto& f : doc.frames) {
        f->image.Create(24, 5, 1);
        f->depth = 24;
        f->width = 5;
        f->height = 1;
        for (int x = 0; x < 5; ++x) put(f->image, x, 0, kWhite);
    }
    put(doc.frames[0]->image, 0, 0, 0xFF0000);
    put(doc.frames[1]->image, 4, 0, 0x000000);
    put(doc.frames[2]->image, 1, 0, 0x0000FF);
    doc.background = 5;
    doc.trueColourTable[5] = 0xFFFFFF;  // white as a colour reference
}

}  // namespace

TEST(OnionSkin, GhostsShowNeighboursThroughTheTransparentColour) {
    CAnimDoc doc;
    makeDoc(doc);
    const COXDIB& shown = doc.frames[1]->image;
    ASSERT_EQ(transparentColour(doc, shown), kWhite);
    struct Case {
        int before, after, opacity;
        bool tint;
        uint32_t at0, at1;  // the ghost picture at x 0 and x 1
    };
    const Case cases[] = {
        {1, 1, 100, false, 0xFF0000, 0x0000FF},  // full strength, untinted: the neighbours' own colours
        {1, 0, 100, false, 0xFF0000, kWhite},    // no frame after
        {0, 1, 100, false, kWhite, 0x0000FF},    // no frame before
        {1, 1, 50, false, 0xFF8080, 0x8080FF},   // half way to white (x + (c - x) * 128 / 256)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.after << " " << c.opacity);
        OnionSkinSettings s;
        s.framesBefore = c.before;
        s.framesAfter = c.after;
        s.opacity = c.opacity;
        s.tint = c.tint;
        auto ghosts = composeGhosts(doc, 1, shown, kWhite, s);
        ASSERT_TRUE(ghosts);
        ASSERT_EQ(ghosts->Width(), 5);
        EXPECT_EQ(pixelColour(*ghosts, 0, 0), c.at0);
        EXPECT_EQ(pixelColour(*ghosts, 1, 0), c.at1);
        // Where no neighbour has a pixel the transparent colour remains.
        EXPECT_EQ(pixelColour(*ghosts, 2, 0), kWhite);
    }
    // The frames themselves are untouched.
    EXPECT_EQ(pixelColour(doc.frames[1]->image, 0, 0), kWhite);
    EXPECT_EQ(pixelColour(doc.frames[0]->image, 0, 0), 0xFF0000u);
}

TEST(OnionSkin, TintMarksEarlierFramesRedAndLaterOnesBlue) {
    CAnimDoc doc;
    makeDoc(doc);
    put(doc.frames[0]->image, 0, 0, 0x808080);
    put(doc.frames[2]->image, 1, 0, 0x808080);
    OnionSkinSettings s;
    s.opacity = 100;
    s.tint = true;
    auto ghosts = composeGhosts(doc, 1, doc.frames[1]->image, kWhite, s);
    ASSERT_TRUE(ghosts);
    const uint32_t before = pixelColour(*ghosts, 0, 0), after = pixelColour(*ghosts, 1, 0);
    EXPECT_GT(before >> 16 & 0xFF, before & 0xFF);  // redder than blue
    EXPECT_GT(after & 0xFF, after >> 16 & 0xFF);    // bluer than red
}

TEST(OnionSkin, FartherFramesAreFainterAndMissingNeighboursGiveNothing) {
    CAnimDoc doc;
    makeDoc(doc);
    OnionSkinSettings s;
    s.framesBefore = 2;
    s.framesAfter = 0;
    s.opacity = 100;
    s.tint = false;
    // From frame 2: frame 1 (distance 1, black at x 4) and frame 0 (distance 2, red at x 0, half strength).
    auto ghosts = composeGhosts(doc, 2, doc.frames[2]->image, kWhite, s);
    ASSERT_TRUE(ghosts);
    EXPECT_EQ(pixelColour(*ghosts, 4, 0), 0x000000u);
    EXPECT_EQ(pixelColour(*ghosts, 0, 0), 0xFF8080u);
    s.framesBefore = 0;
    EXPECT_FALSE(composeGhosts(doc, 2, doc.frames[2]->image, kWhite, s));
}

TEST(OnionSkin, TransparentColourFallsBackToTheTopLeftPixel) {
    CAnimDoc doc;
    makeDoc(doc);
    doc.trueColourTable[5] = 0x00FF00;  // green: in no frame
    put(doc.frames[1]->image, 0, 0, 0x123456);
    EXPECT_EQ(transparentColour(doc, doc.frames[1]->image), 0x123456u);

    // A palette frame: the background index's entry.
    COXDIB pal;
    ASSERT_TRUE(pal.Create(8, 2, 1));
    pal.SetPaletteEntry(3, 0x0000FF);  // red as a colour reference
    pal.Row(0)[0] = 0;
    pal.Row(0)[1] = 3;
    doc.background = 3;
    EXPECT_EQ(transparentColour(doc, pal), 0xFF0000u);
}

TEST(OnionSkin, SettingsAreKeptInTheirSectionAndClamped) {
    test::TempFolder dir;
    SettingsStore store(dir.file("myConfig.ini"));
    OnionSkinSettings s;
    s.enabled = true;
    s.framesBefore = 3;
    s.framesAfter = 0;
    s.opacity = 65;
    s.tint = false;
    s.save(store);
    EXPECT_EQ(store.getInt("Onion Skin", "Frames Before", -1), 3);
    EXPECT_EQ(OnionSkinSettings::load(store), s);
    store.putInt("Onion Skin", "Frames After", 99);
    store.putInt("Onion Skin", "Opacity", -5);
    const OnionSkinSettings clamped = OnionSkinSettings::load(store);
    EXPECT_EQ(clamped.framesAfter, OnionSkinSettings::kMaxFrames);
    EXPECT_EQ(clamped.opacity, 1);
}
