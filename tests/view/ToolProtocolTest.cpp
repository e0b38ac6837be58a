/*
 * Exercises how the tool state chooses, remembers and hands back tools, how picking changes
 * colours or stencil flags, which tools are refused, how tool dialogs store settings, and how
 * ToolSettings round-trips through a settings store with clamping. The mouse tests drive presses,
 * moves and releases through PaintHarness and check undo steps, events dropped during playback,
 * Ctrl clamping, origin movement for Handle Image and Scroll Push, and the rubber band's copy and
 * its cancel. Closing checks cover the status line's brush kind and each mouse tool's traits.
 */
#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "support/PaintHarness.h"
#include "support/TestFiles.h"
#include "view/PainterToolInput.h"
#include "view/ToolCursor.h"
#include "view/ToolSettingsCommands.h"
#include "view/ToolDialogs.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// HandleImage is current at start, and each mouse tool chosen makes the one before it
// previousTool; SymmetryCentre is internal, so choosing Fill after it leaves no previous tool.
TEST(ToolChoice, StartsWithHandleImageAndRemembersMouseTools) {
    PaintHarness h;
    EXPECT_EQ(h.state.currentId(), ToolId::HandleImage);
    h.state.chooseTool(ToolId::Paint);
    EXPECT_EQ(h.state.previousTool()->id(), ToolId::HandleImage);
    h.state.chooseTool(ToolId::Line);
    EXPECT_EQ(h.state.currentId(), ToolId::Line);
    EXPECT_EQ(h.state.previousTool()->id(), ToolId::Paint);
    // An internal tool is not remembered.
    h.state.chooseTool(ToolId::SymmetryCentre);
    h.state.chooseTool(ToolId::Fill);
    EXPECT_EQ(h.state.previousTool(), nullptr);
}

// Choosing the current tool again returns the same object with its phase and line start intact and
// leaves previousTool as it was.
TEST(ToolChoice, ChoosingTheCurrentToolKeepsItsState) {
    PaintHarness h;
    h.state.chooseTool(ToolId::Line);
    Tool* line = h.state.currentTool();
    line->phase = 2;
    line->lineStart = {3, 4};
    h.state.chooseTool(ToolId::Line);
    EXPECT_EQ(h.state.currentTool(), line);
    EXPECT_EQ(line->phase, 2);
    EXPECT_EQ(line->lineStart, (Point{3, 4}));
    EXPECT_EQ(h.state.previousTool()->id(), ToolId::HandleImage);
}

// One click of Pick Up A Colour sets the foreground (left) or background (right) from the pixel's
// index and goes back to Paint, even when it was chosen twice in a row.
TEST(ToolChoice, PickUpAColourReturnsToThePreviousTool) {
    PaintHarness h(8);
    h.setPixel(5, 5, 42);
    h.setPixel(6, 6, 17);
    h.state.chooseTool(ToolId::Paint);
    Tool* paint = h.state.currentTool();
    h.state.chooseTool(ToolId::PickColour);
    h.state.chooseTool(ToolId::PickColour);  // twice: still returns to Paint
    h.click(5, 5);
    EXPECT_EQ(h.doc.foreground, 42);
    EXPECT_EQ(h.state.currentTool(), paint);
    h.state.chooseTool(ToolId::PickColour);
    h.click(6, 6, kRightButton);
    EXPECT_EQ(h.doc.background, 17);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    EXPECT_EQ(h.undoSteps, 0) << "picking changes no pixel";

    // Picking the background's index as foreground swaps the two.
    h.state.pickColourUnderCursor(false, {6, 6});
    EXPECT_EQ(h.doc.foreground, 17);
    EXPECT_EQ(h.doc.background, 42);
}

// On a true-colour image a pick writes the colour into the foreground's table entry.
TEST(ToolChoice, PickKeysAndTheColourClashMessageOncePerRun) {
    PaintHarness h(24);
    h.setPixel(3, 3, 0x123456);
    h.setPixel(4, 4, 0xFFFFFF);
    h.state.pickColourUnderCursor(false, {3, 3});  // "C"
    EXPECT_EQ(h.doc.trueColourTable[h.doc.foreground], 0x123456u);
    EXPECT_TRUE(h.prompter.messages().empty());

    // "Shift+C" on a pixel of the foreground colour: the background takes it,
    // the foreground is nudged by one per channel.
    h.state.pickColourUnderCursor(true, {3, 3});
    EXPECT_EQ(h.doc.trueColourTable[h.doc.background], 0x123456u);
    // Each channel moves up by one: 0x12, 0x34, 0x56 become 0x13, 0x35, 0x57.
    EXPECT_EQ(h.doc.trueColourTable[h.doc.foreground], 0x133557u);
    ASSERT_EQ(h.prompter.messages().size(), 1u);
    EXPECT_EQ(h.prompter.messages()[0].caption, "Colour Clash");

    // Again with white: 255 becomes 254, and no second message.
    h.state.pickColourUnderCursor(false, {4, 4});
    h.state.pickColourUnderCursor(true, {4, 4});
    EXPECT_EQ(h.doc.trueColourTable[h.doc.foreground], 0xFEFEFEu);
    EXPECT_EQ(h.prompter.messages().size(), 1u);

    // Outside the image nothing happens.
    h.state.pickColourUnderCursor(false, {-1, 3});
    EXPECT_EQ(h.doc.trueColourTable[h.doc.foreground], 0xFEFEFEu);
}

// With stencilPicking set, a pick toggles the stencil flag of the pixel's index and leaves the
// foreground at its starting index 1.
TEST(ToolChoice, StencilPickingTogglesFlagsInsteadOfColours) {
    PaintHarness h(8);
    h.setPixel(2, 2, 9);
    h.state.stencilPicking = true;
    h.state.pickColourUnderCursor(false, {2, 2});
    EXPECT_EQ(h.doc.colourFlags[9], 1);
    EXPECT_EQ(h.doc.foreground, 1);
    h.state.pickColourUnderCursor(false, {2, 2});
    EXPECT_EQ(h.doc.colourFlags[9], 0);
}

// Red Eye is refused on palette images and while the alpha channel is edited, returning false with
// a message and leaving the tool unchanged; on a plain true-colour image it is chosen.
TEST(ToolChoice, RedEyeRefusals) {
    PaintHarness palette(8);
    palette.state.chooseTool(ToolId::Paint);
    EXPECT_FALSE(palette.state.chooseTool(ToolId::RedEye));
    EXPECT_EQ(palette.state.currentId(), ToolId::Paint);
    ASSERT_EQ(palette.prompter.messages().size(), 1u);
    EXPECT_EQ(palette.prompter.messages()[0].caption, "Red Eye Filter Not Available");
    EXPECT_EQ(palette.prompter.messages()[0].text,
              "The Red Eye filter is only available for True Colour images. Please convert image to True Colour "
              "first.");

    PaintHarness alpha(24);
    // An alpha plane is attached and marked as being edited, the case Red Eye refuses.
    alpha.frame->alpha = std::make_unique<COXDIB>();
    alpha.frame->alpha->Create(8, 64, 64);
    alpha.frame->hasAlpha = alpha.frame->editingAlpha = true;
    EXPECT_FALSE(alpha.state.chooseTool(ToolId::RedEye));
    EXPECT_EQ(alpha.prompter.messages().at(0).text, "The Red Eye filter is not available for the Alpha Channel.");

    PaintHarness trueColour(24);
    EXPECT_TRUE(trueColour.state.chooseTool(ToolId::RedEye));
    EXPECT_EQ(trueColour.state.currentId(), ToolId::RedEye);
}

// Undo and Clear Image run once and are recorded in oneShots; Scroll Push, Symmetry Pattern and
// Brush Effects flip settings; none of them replaces the current tool.
TEST(ToolChoice, TogglesAndOneShotsLeaveTheToolInPlace) {
    PaintHarness h;
    h.state.chooseTool(ToolId::Paint);
    Tool* paint = h.state.currentTool();
    h.state.chooseTool(ToolId::Undo);
    h.state.chooseTool(ToolId::ClearImage);
    EXPECT_EQ(h.state.currentTool(), paint);
    EXPECT_EQ(h.oneShots, (std::vector<ToolId>{ToolId::Undo, ToolId::ClearImage}));
    h.state.chooseTool(ToolId::ScrollPush);
    h.state.chooseTool(ToolId::SymmetryPattern);
    EXPECT_TRUE(h.state.settings.scrollPushOn);
    EXPECT_TRUE(h.state.settings.symmetryOn);
    h.state.chooseTool(ToolId::BrushEffects);
    EXPECT_TRUE(h.state.settings.brushEffectsOn);
    EXPECT_EQ(h.state.currentTool(), paint);
}

// A right click on Fill does nothing and prompts nothing; on Paint it opens the brush selector and
// on Colour Stencil the stencil window, which a true-colour image refuses with a message.
TEST(ToolChoice, RightClicksOnToolButtons) {
    PaintHarness h(8);
    h.state.chooseTool(ToolId::Paint);
    rightClickToolButton(h.state, ToolId::Fill);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    EXPECT_TRUE(h.prompter.records.empty());
    rightClickToolButton(h.state, ToolId::Paint);
    EXPECT_EQ(h.brushSelectorShown, 1);
    rightClickToolButton(h.state, ToolId::ColourStencil);
    EXPECT_EQ(h.colourStencilShown, 1);

    PaintHarness t(24);
    rightClickToolButton(t.state, ToolId::ColourStencil);
    EXPECT_EQ(t.colourStencilShown, 0);
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "Stencil Not Available");
}

// Each handler sees the current values as strings, edits them and returns true for OK; a cancelled
// Circle dialog leaves circleMode at 0, and both circle buttons share that one setting.
TEST(ToolSettings, DialogsStoreTheirValuesOnOkOnly) {
    PaintHarness h;
    h.prompter.onDialog<SprayOptionsDialog>([](SprayOptionsDialog& d) {
        EXPECT_EQ(d.diameter, "50");
        EXPECT_EQ(d.density, "750");
        d.diameter = "12";
        d.density = "0";
        return true;
    });
    rightClickToolButton(h.state, ToolId::Spray);
    EXPECT_EQ(h.state.settings.spraySize, 12);
    EXPECT_EQ(h.state.settings.sprayDensity, 1) << "the spin's lowest value";

    h.prompter.cancelDialog();
    rightClickToolButton(h.state, ToolId::FilledCircle);
    EXPECT_EQ(h.state.settings.circleMode, 0);
    h.prompter.onDialog<CircleToolDialog>([](CircleToolDialog& d) {
        d.mode = 1;
        return true;
    });
    rightClickToolButton(h.state, ToolId::UnfilledCircle);
    EXPECT_EQ(h.state.settings.circleMode, 1);

    h.prompter.onDialog<MagnificationOptionsDialog>([](MagnificationOptionsDialog& d) {
        EXPECT_EQ(d.type, 7);
        d.type = 6;
        d.fixed = "12";
        return true;
    });
    rightClickToolButton(h.state, ToolId::Magnify);
    EXPECT_EQ(h.state.settings.magnifyType, 6);
    EXPECT_EQ(h.state.settings.magnifyFixed, 12);
    EXPECT_EQ(h.state.currentId(), ToolId::Magnify);
}

// load fills defaults from an empty store and saved values read back; out-of-range stored values
// are clamped on load, a huge width to 999 and zero points to 2, while fields not rewritten keep
// what save stored.
TEST(ToolSettings, PreferencesRoundTrip) {
    test::TempFolder folder;
    SettingsStore store(folder.path() + "/myConfig.ini");
    ToolSettings defaults;
    defaults.load(store);
    EXPECT_EQ(defaults.symmetryStyle, kSymmetryMirroredCyclic);
    EXPECT_EQ(defaults.symmetryWidth, 320);
    EXPECT_EQ(defaults.squareMode, 1);
    EXPECT_EQ(defaults.magnifyType, 7);
    EXPECT_TRUE(defaults.brushBilinear);

    defaults.spraySize = 77;
    defaults.symmetryStyle = kSymmetryTile;
    defaults.brushAntiAlias = true;
    defaults.save(store);
    EXPECT_EQ(store.getInt("Preferences", "Spray Size", 0), 77);
    ToolSettings again;
    again.load(store);
    EXPECT_EQ(again.spraySize, 77);
    store.putInt("Preferences", "Symmetry Width", 2000000000);
    store.putInt("Preferences", "Symmetry Points", 0);
    again.load(store);
    EXPECT_EQ(again.symmetryWidth, 999);
    EXPECT_EQ(again.symmetryPoints, 2);
    EXPECT_EQ(again.symmetryStyle, kSymmetryTile);
    EXPECT_TRUE(again.brushAntiAlias);
}

// Paint records its undo step on press, so a three-point stroke and a click give two steps; Handle
// Image adds none.
TEST(MouseProtocol, PaintingToolsRecordOneUndoStepPerPress) {
    PaintHarness h;
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{1, 1}, {5, 5}, {9, 9}});
    h.click(20, 20);
    EXPECT_EQ(h.undoSteps, 2);
    h.state.chooseTool(ToolId::HandleImage);
    h.click(3, 3);
    EXPECT_EQ(h.undoSteps, 2);
}

// While playback is playing the events reach no tool: nothing is painted and no step recorded.
TEST(MouseProtocol, PaintEventsAreDroppedWhilePlaying) {
    PaintHarness h;
    h.state.chooseTool(ToolId::Paint);
    h.doc.playback.playing = true;
    h.stroke({{1, 1}, {9, 9}});
    EXPECT_EQ(h.count(0x000000), 0);
    EXPECT_EQ(h.undoSteps, 0);
}

// With Ctrl held the point is clamped so the brush stays inside: Diam 5 reaches 2 pixels each
// side, so x -5 becomes 2 and y 40 becomes 32 - 1 - 2 = 29, and the cursor is moved to the clamped
// point too.
TEST(MouseProtocol, CtrlKeepsTheBrushInsideTheImage) {
    PaintHarness h(24, 32, 32);
    h.state.chooseShape(1031);  // Diam 5: 2 pixels each side
    h.state.chooseTool(ToolId::Paint);
    h.down(10, 10);
    h.moveTo(-5, 40, kLeftButton, kCtrlKey);
    EXPECT_EQ(h.state.currentTool()->last, (Point{2, 29}));
    EXPECT_EQ(h.lastCursorMove, (Point{2, 29}));
    h.up(-5, 40);

    // Even sizes: 2 x 2 may touch column 0 and stops one short of the right.
    h.state.chooseShape(1028);
    h.down(10, 10);
    h.moveTo(-5, 100, kLeftButton, kCtrlKey);
    // The 2 x 2 brush clamps x to 0 and y to 32 - 2 = 30.
    EXPECT_EQ(h.state.currentTool()->last, (Point{0, 30}));
    h.up(0, 30);

    // An image narrower than the brush: the point goes to one side.
    PaintHarness n(24, 4, 40);
    n.state.chooseShape(1032);  // Diam 7
    n.state.chooseTool(ToolId::Paint);
    n.down(1, 10);
    n.moveTo(1, 10, kLeftButton, kCtrlKey);
    // Diam 7 reaches 3 each side, more than a 4-wide image allows: from x 1 the clamp lands on 3,
    // and from x 3 on 0.
    EXPECT_EQ(n.state.currentTool()->last.x, 3);
    n.moveTo(3, 10, kLeftButton, kCtrlKey);
    EXPECT_EQ(n.state.currentTool()->last.x, 4 - 3 - 1);
}

// The origin follows the screen pointer's movement since the press: 50 left and 30 down give (-50,
// 0), the downward part clamped at 0, and a far move clamps to client size minus image size.
TEST(MouseProtocol, HandleImageMovesTheOriginWithinLimits) {
    PaintHarness h(24, 400, 300);
    h.clientW = 200;
    h.clientH = 200;
    h.state.chooseTool(ToolId::HandleImage);
    h.cursorScreenPos = {500, 500};
    h.down(10, 10);
    h.cursorScreenPos = {450, 530};
    h.moveTo(10, 10, kLeftButton);
    EXPECT_EQ(h.view.originX, -50);
    EXPECT_EQ(h.view.originY, 0);
    h.cursorScreenPos = {0, 0};
    h.moveTo(10, 10, kLeftButton);
    EXPECT_EQ(h.view.originX, 200 - 400);
    EXPECT_EQ(h.view.originY, 200 - 300);
    h.up(10, 10);
}

// Dragging 11 pixels past a 100-wide client scrolls the origin by -11 and pulls the cursor back to
// column 99, while the tool still receives the real point 110.
TEST(MouseProtocol, ScrollPushMovesTheImageWhenDraggingPastTheEdge) {
    PaintHarness h(24, 400, 400);
    h.clientW = h.clientH = 100;
    h.state.settings.scrollPushOn = true;
    h.state.chooseTool(ToolId::Paint);
    h.down(50, 50);
    h.moveTo(110, 50, kLeftButton);  // 11 pixels past the right edge
    EXPECT_EQ(h.view.originX, -11);
    EXPECT_EQ(h.lastCursorMove, (Point{99, 50}));
    EXPECT_EQ(h.state.currentTool()->last, (Point{110, 50}));
    h.up(110, 50);
}

// Line draws into a rubber band copy: strokeSegment with kRubberBandMarker leaves the image's
// pixels at 0 and shows index 1 in the band; release clears the band and its capture.
TEST(MouseProtocol, RubberBandToolsWorkOnACopy) {
    PaintHarness h(8, 32, 32);
    h.state.chooseTool(ToolId::Line);
    h.down(4, 4);
    EXPECT_TRUE(h.state.engine.rubberBand.active);
    h.state.engine.strokeSegment({0, 0}, {31, 0}, kRubberBandMarker, false);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(h.pixel(x, 0), 0u);
        EXPECT_EQ(h.state.engine.rubberBand.shown(h.image(), x, 0)[0], 1) << "white paper gets the darkest index";
    }
    h.up(4, 4);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    EXPECT_FALSE(h.state.engine.rubberBand.captured());
}

}  // namespace
}  // namespace pixmara

namespace pixmara {
namespace {

// Escape while a rubber band is up: the band goes, nothing is drawn, no
// undo step is left, and the release that follows does nothing.
TEST(ToolProtocol, CancelDropsTheBandWithoutDrawingOrUndo) {
    // For each rubber-band tool, cancel returns false before a press and true once a band is up;
    // after it the image is still all white at 40 x 40, so Crop cut nothing, no undo step exists,
    // Magnify zoomed nothing and the tool stays current.
    for (ToolId id : {ToolId::Line, ToolId::UnfilledSquare, ToolId::FilledSquare, ToolId::UnfilledCircle,
                      ToolId::FilledCircle, ToolId::Crop, ToolId::Magnify, ToolId::Curve}) {
        PaintHarness h(24, 40, 40);
        h.state.chooseTool(id);
        EXPECT_FALSE(h.state.tools.cancel()) << toInt(id) << ": no band, nothing to cancel";
        h.down(5, 5);
        h.moveTo(20, 15, kLeftButton);
        h.moveTo(30, 25, kLeftButton);
        ASSERT_TRUE(h.state.engine.rubberBand.active) << toInt(id);
        EXPECT_TRUE(h.state.tools.cancel()) << toInt(id);
        EXPECT_FALSE(h.state.engine.rubberBand.active) << toInt(id);
        EXPECT_FALSE(h.state.engine.rubberBand.captured()) << toInt(id);
        EXPECT_EQ(h.count(0xFFFFFF), 40 * 40) << toInt(id);
        EXPECT_EQ(h.undoSteps, 0) << toInt(id);
        EXPECT_EQ(h.image().Width(), 40) << toInt(id);
        EXPECT_TRUE(h.magnifies.empty()) << toInt(id);
        EXPECT_EQ(h.state.currentId(), id);
    }
}

// Curve's first stroke lays the base line, reaches phase 1 and keeps the mouse captured; moving
// bends it. Cancel goes back to phase 0 and releases the capture.
TEST(ToolProtocol, CancelAbandonsACurveBetweenItsClicks) {
    PaintHarness h(24, 40, 40);
    h.state.chooseTool(ToolId::Curve);
    h.stroke({{2, 20}, {30, 20}});
    EXPECT_EQ(h.state.currentTool()->phase, 1);
    EXPECT_TRUE(h.mouseCaptured);
    h.moveTo(15, 5);  // bending
    ASSERT_TRUE(h.state.engine.rubberBand.active);
    EXPECT_TRUE(h.state.tools.cancel());
    EXPECT_EQ(h.state.currentTool()->phase, 0);
    EXPECT_FALSE(h.mouseCaptured);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    EXPECT_EQ(h.undoSteps, 1) << "only the base line's step, which copies nothing";
    EXPECT_EQ(h.unchangedSteps, 1);
    h.moveTo(16, 6);
    EXPECT_FALSE(h.state.engine.rubberBand.active) << "hovering shows the preview again, no curve";
    EXPECT_EQ(h.count(0xFFFFFF), 40 * 40 - 1) << "only the one-pixel preview";
}

// The observer hears of a tool change once, whether the user or the
// program made it, and never of painting.
TEST(ToolProtocol, ToolChangesAreToldOnce) {
    // Choosing PickColour counts once and its click handing back to Line counts again, giving 3;
    // the toggle adds a fourth without changing the current tool.
    PaintHarness h(8);
    h.setPixel(3, 3, 7);
    h.state.chooseTool(ToolId::Line);
    EXPECT_EQ(h.toolChanges, 1);
    h.state.chooseTool(ToolId::Line);
    EXPECT_EQ(h.toolChanges, 1) << "the tool already current";
    h.stroke({{1, 1}, {9, 9}});
    EXPECT_EQ(h.toolChanges, 1);
    h.state.chooseTool(ToolId::PickColour);
    h.click(3, 3);
    EXPECT_EQ(h.toolChanges, 3) << "the pick hands back to Line";
    EXPECT_EQ(h.state.currentId(), ToolId::Line);
    h.state.chooseTool(ToolId::SymmetryPattern);
    EXPECT_EQ(h.toolChanges, 4) << "a toggle changes the cursor and the check marks";
    EXPECT_EQ(h.state.currentId(), ToolId::Line);
}

// While the Colour Stencil window picks, Pick Up A Colour stays current.
TEST(ToolProtocol, PickUpAColourStaysWhileTheStencilPicks) {
    // With stencilPicking on, a pick toggles index 9's flag and Pick Up A Colour stays current;
    // once off, the pick sets the foreground and returns to Paint.
    PaintHarness h(8);
    h.setPixel(4, 4, 9);
    h.state.chooseTool(ToolId::Paint);
    h.state.stencilPicking = true;
    h.state.chooseTool(ToolId::PickColour);
    h.click(4, 4);
    EXPECT_EQ(h.doc.colourFlags[9], 1);
    EXPECT_EQ(h.state.currentId(), ToolId::PickColour);
    h.state.stencilPicking = false;
    h.click(4, 4);
    EXPECT_EQ(h.doc.foreground, 9);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
}

// The tools read the view's own origin and zoom: Handle Image at zoom 2
// with the image scrolled moves it by exactly the pointer's movement.
TEST(ToolProtocol, HandleImageUsesTheViewsOriginAndZoom) {
    // At zoom 2 the image is 600 by 400 on screen; a pointer move of (-100, -60) takes the origin
    // from (-150, -100) to (-250, -160), and a far move clamps to the 200-pixel client minus the
    // zoomed size.
    PaintHarness h(24, 300, 200);
    h.view.zoom = 2.0;
    h.view.originX = -150;
    h.view.originY = -100;
    h.cursorScreenPos = {400, 300};
    h.state.chooseTool(ToolId::HandleImage);
    h.down(10, 10);
    h.cursorScreenPos = {300, 240};
    h.moveTo(11, 11, kLeftButton);
    EXPECT_EQ(h.view.originX, -250);
    EXPECT_EQ(h.view.originY, -160);
    h.cursorScreenPos = {-2000, -2000};
    h.moveTo(12, 12, kLeftButton);
    EXPECT_EQ(h.view.originX, 200 - 600) << "clamped to the image's right edge at zoom 2";
    EXPECT_EQ(h.view.originY, 200 - 400);
    h.up(12, 12);
}

// describeStatus reports None for the built-in brush and SingleFrame for a grabbed one, and
// Animated only once animatedBrush is on and the brush has a second frame; statusLineText then
// adds the animated note.
TEST(StatusLine, NamesTheKindOfAGrabbedBrush) {
    PaintHarness h(24, 32, 32);
    PainterToolInput input(h.state);
    StatusInfo info;
    input.describeStatus(info);
    EXPECT_EQ(info.brush, StatusInfo::Brush::None) << "the built-in Single Pixel brush";
    h.installBrush({{0x000000, 0x000000}, {0x000000, 0x000000}});
    input.describeStatus(info);
    EXPECT_EQ(info.brush, StatusInfo::Brush::SingleFrame);
    BrushSet& set = h.state.activeBrush();
    set.frames.push_back(set.frames.front());
    input.describeStatus(info);
    EXPECT_EQ(info.brush, StatusInfo::Brush::SingleFrame) << "animated brushes are off";
    h.state.settings.animatedBrush = true;
    input.describeStatus(info);
    EXPECT_EQ(info.brush, StatusInfo::Brush::Animated);
    EXPECT_NE(statusLineText(info).find("    (Animated Brush)"), std::string::npos);
}

// Each tool carries its own traits; the tool bar's check marks, cursors
// and prompts come from them.
TEST(ToolTraits, EveryMouseToolHasItsCursorAndPrompt) {
    // Walks a range of tool ids, skipping those that are not mouse tools; each mouse tool needs a
    // nonzero plain cursor and a prompt over 20 characters, and the tool makeTool builds must
    // report the same cursor as the table.
    for (int v = 32775; v <= 32792; ++v) {
        const ToolId id = ToolId(v);
        if (!isMouseTool(id)) continue;
        const ToolTraits& t = toolTraits(id);
        EXPECT_NE(t.cursor.plain, 0) << v;
        EXPECT_GT(std::string(toolButtonPrompt(id)).size(), 20u) << v;
        EXPECT_EQ(makeTool(id)->traits().cursor.plain, t.cursor.plain) << v;
    }
    // Line uses a rubber band, honours symmetry and records its undo step on release; Paint
    // records on press, which is why a stroke and a click gave two steps above.
    EXPECT_TRUE(toolTraits(ToolId::Line).rubberBand && toolTraits(ToolId::Line).symmetry);
    EXPECT_EQ(toolTraits(ToolId::Line).undo, UndoAt::Up);
    EXPECT_EQ(toolTraits(ToolId::Paint).undo, UndoAt::Down);
    EXPECT_FALSE(toolTraits(ToolId::HandleImage).guardsActivation);
    EXPECT_TRUE(showsCheckMark(ToolId::Line, ToolId::Line));
}

}  // namespace
}  // namespace pixmara
