/*
 * Tests the colour stencil window's grid hit-testing and flag editing, and the brush effects
 * window's handling of settings. The stencil tests open the window on a paint harness state,
 * change per-colour flags by pressing or inverting, then cancel or OK to check whether the edits
 * are undone or kept. The effects test loads the window from a settings store in a fresh temporary
 * folder, edits its fields so they apply to the live settings at once, then closes it and saves it
 * back.
 */
#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "support/PaintHarness.h"
#include "support/TestFiles.h"
#include "view/ToolWindowsState.h"

namespace pixmara {
namespace {

using test::PaintHarness;

TEST(ColourStencilWindow, GridHitsAndDepthLimits) {
    // The grid starts at window point (12, 13), with rows 13 pixels high and columns 17 wide;
    // indices run down a column first, so one row down gives 1 and one column right gives 16.
    EXPECT_EQ(ColourStencilWindow::entryAt(12, 13), 0);
    EXPECT_EQ(ColourStencilWindow::entryAt(12, 13 + 13), 1);        // next row
    EXPECT_EQ(ColourStencilWindow::entryAt(12 + 17, 13), 16);       // next column
    // (283, 220) still falls in the last cell, 255, while one pixel left of the grid or below it
    // gives -1.
    EXPECT_EQ(ColourStencilWindow::entryAt(283, 220), 255);
    EXPECT_EQ(ColourStencilWindow::entryAt(11, 100), -1);
    EXPECT_EQ(ColourStencilWindow::entryAt(100, 221), -1);
    // The text is empty once the index reaches the colour count: 20 is within 256 colours but not
    // within 16.
    EXPECT_EQ(ColourStencilWindow::entryText(20, 256), "Colour: 20");
    EXPECT_EQ(ColourStencilWindow::entryText(20, 16), "");

    PaintHarness h(4);
    ColourStencilWindow w;
    w.openFor(h.state);
    EXPECT_TRUE(h.state.stencilPicking);
    // A press with true sets the flag and one with false clears it, and entries past this
    // harness's 16 colours are ignored.
    w.press(h.state, 12, 13 + 13 * 5, true);   // entry 5
    w.press(h.state, 12 + 17, 13, true);       // entry 16: beyond 16 colours
    EXPECT_EQ(h.doc.colourFlags[5], 1);
    EXPECT_EQ(h.doc.colourFlags[16], 0);
    w.press(h.state, 12, 13 + 13 * 5, false);
    EXPECT_EQ(h.doc.colourFlags[5], 0);
}

TEST(ColourStencilWindow, CancelRestoresAndOkKeeps) {
    PaintHarness h(8);
    h.doc.colourFlags[3] = 1;
    ColourStencilWindow w;
    w.openFor(h.state);
    // Inverting flips every flag, so 3 goes from 1 to 0 and 4 from 0 to 1.
    w.invert(h.state);
    EXPECT_EQ(h.doc.colourFlags[3], 0);
    EXPECT_EQ(h.doc.colourFlags[4], 1);
    // Cancelling puts back the flags from the time of openFor and ends stencil picking.
    w.cancel(h.state);
    EXPECT_EQ(h.doc.colourFlags[3], 1);
    EXPECT_EQ(h.doc.colourFlags[4], 0);
    EXPECT_FALSE(h.state.stencilPicking);
    w.openFor(h.state);
    w.clear(h.state);
    w.ok(h.state);
    EXPECT_EQ(h.doc.colourFlags[3], 0);
}

TEST(BrushEffectsWindow, StoredNoneSwitchesEffectsOffAndChangesApplyAtOnce) {
    test::TempFolder folder;
    SettingsStore store(folder.file("myConfig.ini"));
    PaintHarness h;
    h.state.chooseTool(ToolId::BrushEffects);
    EXPECT_TRUE(h.state.settings.brushEffectsOn);
    BrushEffectsWindow w;
    // With nothing stored, loading yields type 4 with from at 100 and turns effects off, even
    // though choosing the tool had just turned them on.
    w.create(store, h.state);
    EXPECT_FALSE(h.state.settings.brushEffectsOn);
    EXPECT_EQ(h.state.settings.effects.controlledType, 4);
    EXPECT_EQ(h.state.settings.effects.from, 100);
    EXPECT_FALSE(w.transparencyControlsEnabled());

    // Choosing type 2 turns effects back on at once, with the slider enabled and the directions
    // disabled.
    w.chooseType(h.state, 2);
    EXPECT_TRUE(h.state.settings.brushEffectsOn);
    EXPECT_TRUE(w.sliderEnabled());
    EXPECT_FALSE(w.directionsEnabled());
    w.allBrush = false;
    w.from = BrushEffectsWindow::percentText("250");
    // An entered 250 is limited to "100" when the change is applied.
    w.changed(h.state);
    EXPECT_EQ(w.from, "100");
    EXPECT_EQ(h.state.settings.effects.transparencyMode, 0);
    EXPECT_EQ(w.opacityText(), "50% opaque");

    // close is static and switches effects off in the state it is given.
    BrushEffectsWindow::close(h.state);
    EXPECT_FALSE(h.state.settings.brushEffectsOn);
    // Saving writes the chosen type and transparency mode under the Preferences section.
    w.save(store);
    EXPECT_EQ(store.getInt("Preferences", "FX Type", -1), 2);
    EXPECT_EQ(store.getInt("Preferences", "Transparency Mode", -1), 0);
}

}  // namespace
}  // namespace pixmara
