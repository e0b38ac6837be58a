// Load Palette, Save Palette As, Import and Export through the file
// dialog: titles, filters, the folder kept under "Previous Paths" for each,
// and nothing done when the dialog is cancelled.

#include <gtest/gtest.h>

#include <filesystem>

#include "PaletteTestSupport.h"
#include "colour/PaletteRemap.h"
#include "formats/FileDialogRequest.h"
#include "formats/PaletteFileDialogs.h"
#include "image/AnimFrame.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

// Drives the four palette file commands through a scripted prompter that answers in place of the
// file dialog, checking the request each command builds and how it uses the "Previous Paths"
// section of a settings store kept in a temporary folder. The fixture puts one depth-8, 2 by 2
// frame in a document and binds it, with the prompter, into the context every command takes.
// answer() must be called before each command that reaches the dialog: it queues one reply, copies
// the request into seen, and either hands back the given path or reports a cancel.
struct PaletteDialogs : ::testing::Test {
    TempFolder folder;
    SettingsStore settings{folder.file("myConfig.ini")};
    CAnimDoc doc;
    AnimFrame& frame = addPaletteFrame(doc, 8, 2, 2);
    platform::ScriptedPrompter prompter;
    PaletteCommandContext context{targetOf(doc, frame), prompter, nullptr, nullptr, nullptr};
    FileDialogRequest seen;

    // The next dialog records its request and answers with `path` (or is cancelled for "").
    void answer(const std::string& path) {
        // The request is copied before the cancel check, so seen holds the title, filter and start
        // folder even when the reply is a cancel.
        prompter.onDialog<FileDialogRequest>([this, path](FileDialogRequest& r) {
            seen = r;
            if (path.empty()) return false;
            r.paths = {path};
            return true;
        });
    }
};

TEST_F(PaletteDialogs, SaveAndLoadKeepTheirOwnFolders) {
    std::filesystem::create_directory(folder.file("a"));
    // The save dialog is expected to open in the folder stored under this key, and afterwards the
    // key should hold the folder of the chosen file, here a.
    settings.putString("Previous Paths", "Palette Save As", folder.file("start"));
    frame.image.SetPaletteEntry(9, rgb(1, 2, 3));
    answer(folder.file("a/Mine"));
    EXPECT_TRUE(savePaletteAsCommand(context, settings));
    EXPECT_EQ(seen.title, "Save Palette");
    EXPECT_EQ(seen.filter, "PAL Files (*.pal)|*.pal|All Files (*.*)|*.*|");
    EXPECT_EQ(seen.proposedName, "Untitled");
    EXPECT_TRUE(seen.confirmOverwrite);
    EXPECT_EQ(seen.startFolder, folder.file("start"));
    EXPECT_EQ(settings.getString("Previous Paths", "Palette Save As", ""), folder.file("a"));
    // The chosen name had no extension, so .pal is expected to be added before writing.
    EXPECT_TRUE(std::filesystem::exists(folder.file("a/Mine.pal")));

    frame.image.SetPaletteEntry(9, 0);
    answer(folder.file("a/Mine.pal"));
    EXPECT_TRUE(loadPaletteCommand(context, settings));
    EXPECT_EQ(seen.title, "Load Palette");
    EXPECT_EQ(seen.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(seen.startFolder, "");  // "Palette Load" was never set
    EXPECT_EQ(settings.getString("Previous Paths", "Palette Load", ""), folder.file("a"));
    // Entry 9 was cleared after saving, so getting rgb(1, 2, 3) back shows the load read the saved
    // file.
    EXPECT_EQ(frame.image.GetPaletteEntry(9), rgb(1, 2, 3));
}

TEST_F(PaletteDialogs, CancelChangesNothing) {
    const auto before = imagePaletteColours(frame.image);
    for (auto command : {loadPaletteCommand, savePaletteAsCommand, importPaletteCommand, exportPaletteCommand}) {
        answer("");
        EXPECT_FALSE(command(context, settings));
    }
    EXPECT_EQ(imagePaletteColours(frame.image), before);
    EXPECT_EQ(settings.getString("Previous Paths", "Palette Load", "unset"), "unset");
    // The temporary folder has no entries at all: no palette file was written and no settings file
    // was either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST_F(PaletteDialogs, ExportWithoutAnExtensionWritesAGimpPalette) {
    answer(folder.file("colours"));
    EXPECT_TRUE(exportPaletteCommand(context, settings));
    EXPECT_EQ(seen.title, "Export Palette");
    const auto bytes = *platform::readWholeFile(folder.file("colours.gpl"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "GIMP Palette");
    answer(fixturePath("palettes/pico16.hex"));
    EXPECT_TRUE(importPaletteCommand(context, settings));
    EXPECT_EQ(seen.title, "Import Palette");
    EXPECT_EQ(frame.image.GetPaletteEntry(15), rgb(255, 204, 170));
    // Entry 16 lies past the 16 colours of the hex fixture and is expected to keep the colour it
    // had.
    EXPECT_EQ(frame.image.GetPaletteEntry(16), rgb(16, 16, 16));
}

TEST_F(PaletteDialogs, AlphaPlaneIsRefusedBeforeTheDialog) {
    frame.image.flags = 1;
    for (auto command : {loadPaletteCommand, savePaletteAsCommand, importPaletteCommand, exportPaletteCommand})
        EXPECT_FALSE(command(context, settings));
    // Four records, all messages, so no command reached the dialog.
    ASSERT_EQ(prompter.records.size(), 4u);
    for (const auto& r : prompter.records) {
        EXPECT_EQ(r.kind, "message");
        EXPECT_EQ(r.caption, "Alpha Channel Palette");
    }
}

}  // namespace
