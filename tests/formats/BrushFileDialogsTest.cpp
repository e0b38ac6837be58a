// Load Brush and Save Brush As from the menu: the file dialogs they ask
// for, the folders kept under "Previous Paths", and the whole round trip.
#include <gtest/gtest.h>

#include "formats/BrushFileDialogs.h"
#include "formats/FileDialogRequest.h"
#include "settings/SettingsStore.h"
#include "support/PaintHarness.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// Saves a three-colour brush through the Save dialog, then loads the file into a fresh harness
// through the Open dialog.
TEST(BrushFileDialogs, SaveThenLoadThroughTheDialogs) {
    test::TempFolder dir;
    SettingsStore settings;
    // Seeding both keys shows that each dialog starts in the folder stored under its own key.
    settings.putString("Previous Paths", "Brush Save As", "/start/save");
    settings.putString("Previous Paths", "Brush Open", "/start/open");

    PaintHarness source(24, 16, 16);
    source.installBrush({{0x0000FF, 0x00FF00, 0xFF0000}});
    FileDialogRequest seenSave;
    source.prompter.onDialog<FileDialogRequest>([&](FileDialogRequest& r) {
        seenSave = r;
        // The path is chosen without an extension, and the later load of "Stripe.bsh" succeeds
        // only if the save appended one.
        r.paths = {dir.file("Stripe")};
        return true;
    });
    ASSERT_TRUE(saveBrushAsCommand(source.state, source.prompter, settings));
    EXPECT_EQ(seenSave.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(seenSave.title, "Save Brush");
    EXPECT_EQ(seenSave.proposedName, "Untitled");
    EXPECT_EQ(seenSave.filter, "BSH Files (*.bsh)|*.bsh|All Files (*.*)|*.*|");
    EXPECT_TRUE(seenSave.confirmOverwrite);
    EXPECT_EQ(seenSave.startFolder, "/start/save");
    // After the save, the key holds the folder of the chosen file, not the file itself.
    EXPECT_EQ(settings.getString("Previous Paths", "Brush Save As", ""), dir.path());

    PaintHarness h(24, 16, 16);
    FileDialogRequest seenLoad;
    h.prompter.onDialog<FileDialogRequest>([&](FileDialogRequest& r) {
        seenLoad = r;
        r.paths = {dir.file("Stripe.bsh")};
        return true;
    });
    ASSERT_TRUE(loadBrushCommand(h.state, h.prompter, settings));
    EXPECT_EQ(seenLoad.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(seenLoad.title, "Load Brush");
    EXPECT_EQ(seenLoad.startFolder, "/start/open");
    EXPECT_EQ(settings.getString("Previous Paths", "Brush Open", ""), dir.path());
    // The loaded brush must have the same frames as the saved one and must be set to grabbed mode.
    EXPECT_EQ(h.state.activeBrush().frames, source.state.activeBrush().frames);
    EXPECT_EQ(h.state.brush.mode, kBrushGrabbed);
}

// A cancelled Open leaves the brush as it was and writes no key, so the default "none" comes back.
TEST(BrushFileDialogs, CancelChangesNothingAndNoBrushAsksNoFile) {
    SettingsStore settings;
    PaintHarness h(8, 16, 16);
    const BrushSet before = h.state.activeBrush();
    h.prompter.cancelDialog();
    EXPECT_FALSE(loadBrushCommand(h.state, h.prompter, settings));
    EXPECT_EQ(h.state.activeBrush().frames, before.frames);
    EXPECT_EQ(settings.getString("Previous Paths", "Brush Open", "none"), "none");

    // With BrushSet(false) as the palette set there is nothing to save, so Save refuses and the
    // one record is a message, with no dialog before it.
    h.state.brush.paletteSet = BrushSet(false);
    h.prompter.records.clear();
    EXPECT_FALSE(saveBrushAsCommand(h.state, h.prompter, settings));
    ASSERT_EQ(h.prompter.records.size(), 1u);
    EXPECT_EQ(h.prompter.records[0].kind, "message") << "refused before the dialog";
    EXPECT_EQ(h.prompter.records[0].caption, "No Brush To Save");
}

}  // namespace
}  // namespace pixmara
