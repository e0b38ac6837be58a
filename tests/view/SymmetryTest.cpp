#include <gtest/gtest.h>

#include <cmath>

#include "support/PaintHarness.h"
#include "view/Symmetry.h"
#include "view/ToolDialogs.h"
#include "view/ToolSettingsCommands.h"

namespace pixmara {
namespace {

using test::PaintHarness;

TEST(Symmetry, TileClickPaints121Stamps) {
    PaintHarness h(24, 256, 256);
    h.state.settings.symmetryOn = true;
    h.state.settings.symmetryStyle = kSymmetryTile;
    h.state.settings.symmetryWidth = 20;
    h.state.settings.symmetryHeight = 18;
    h.state.chooseShape(1300);
    h.state.chooseTool(ToolId::Paint);
    h.click(120, 110);
    EXPECT_EQ(h.count(0x000000), 121);
    EXPECT_EQ(h.pixel(120 - 100, 110 - 90), 0u);
    EXPECT_EQ(h.pixel(120 + 100, 110 + 90), 0u);
    EXPECT_EQ(h.pixel(120 + 20, 110), 0u);
}

TEST(Symmetry, CyclicClickAtTheCentreStampsOncePerPoint) {
    for (int style : {kSymmetryCyclic, kSymmetryMirroredCyclic}) {
        PaintHarness h(24, 64, 64);
        h.state.settings.symmetryOn = true;
        h.state.settings.symmetryStyle = uint8_t(style);
        h.state.settings.symmetryPoints = 6;
        h.state.chooseShape(1300);
        h.state.chooseTool(ToolId::Paint);
        const uint64_t before = h.state.engine.stampCount;
        h.click(32, 32);
        EXPECT_EQ(h.state.engine.stampCount - before, style == kSymmetryCyclic ? 6u : 12u);
        EXPECT_EQ(h.count(0x000000), 1);
    }
}

TEST(Symmetry, CyclicCopiesFollowTheRotationFormula) {
    SymmetryPattern p;
    p.style = kSymmetryCyclic;
    p.points = 4;
    p.centre = {50, 50};
    const auto copies = symmetryCopies(p);
    ASSERT_EQ(copies.size(), 4u);
    // A point 10 below the centre: angle atan2(0, 10) = 0, copies at
    // quarter turns; sin and cos round off, so coordinates truncate.
    std::vector<Point> got;
    for (const auto& c : copies) got.push_back(c.apply(p, {50, 60}));
    EXPECT_EQ(got[0], (Point{50, 60}));
    EXPECT_EQ(got[1], (Point{60, 50}));
    EXPECT_EQ(got[2], (Point{50, 40}));
    // cos(3 x 6.283185307 / 4) is a hair below zero: 49.99... truncates to 49.
    EXPECT_EQ(got[3], (Point{40, 49}));

    p.style = kSymmetryMirroredCyclic;
    const auto mirrored = symmetryCopies(p);
    ASSERT_EQ(mirrored.size(), 8u);
    // The mirror of a point right of the centre is left of it.
    EXPECT_EQ(mirrored[1].apply(p, {57, 50}).x, 43);
}

TEST(Symmetry, StrokeIsRepeatedAndTheToolKeepsTheRealPoint) {
    PaintHarness h(24, 64, 64);
    h.state.settings.symmetryOn = true;
    h.state.settings.symmetryStyle = kSymmetryCyclic;
    h.state.settings.symmetryPoints = 2;
    h.state.chooseShape(1300);
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{32, 10}, {32, 14}});
    // The second copy is the point turned half way round the centre (32, 32).
    // 2 x 6.283185307 / 2 falls just short of a full turn, so the copy's x
    // is 31.99... and truncates to 31.
    for (int y = 10; y <= 14; ++y) {
        EXPECT_EQ(h.pixel(32, y), 0u) << y;
        EXPECT_EQ(h.pixel(31, 64 - y), 0u) << y;
    }
    EXPECT_EQ(h.count(0x000000), 10);
    EXPECT_EQ(h.state.currentTool()->last, (Point{32, 14}));
}

TEST(Symmetry, CentreToolPlacesTheCentreAndReturns) {
    PaintHarness h(24);
    h.state.chooseTool(ToolId::Paint);
    h.prompter.onDialog<SymmetryOptionsDialog>([](SymmetryOptionsDialog& d) {
        d.style = 0;
        d.points = "5";
        d.centrePressed = true;
        return true;
    });
    settingsCommand(h.state, 32914);
    EXPECT_EQ(h.state.settings.symmetryStyle, 0);
    EXPECT_EQ(h.state.settings.symmetryPoints, 5);
    EXPECT_EQ(h.state.currentId(), ToolId::SymmetryCentre);
    h.click(7, 9);
    EXPECT_EQ(h.doc.symmetryCentreX, 7);
    EXPECT_EQ(h.doc.symmetryCentreY, 9);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
}

}  // namespace
}  // namespace pixmara
