// Load Brush and Save Brush As after the file was chosen: the files they
// write, what loading does to the two brush sets and the brush mode, and
// every message.
#include <gtest/gtest.h>

#include <fstream>

#include "brush/BrushFile.h"
#include "platform/FileIO.h"
#include "support/PaintHarness.h"
#include "support/TestFiles.h"
#include "view/BrushFileCommands.h"

namespace pixmara {
namespace {

using test::PaintHarness;
using test::TempFolder;

// A 3-frame 10 x 4 brush in the set of the harness's depth.
void installAnimatedBrush(PaintHarness& h) {
    // The brush is built for the set that matches the picture being edited: 3 bytes per pixel for
    // true colour, 1 for palette.
    const bool tc = h.state.editingTrueColour();
    const size_t bytes = 10 * 4 * (tc ? 3 : 1);
    std::vector<std::vector<uint8_t>> frames;
    // Frame f is filled with 40 + f. After a load, frame 2 reads back as 42 and palette entry 41
    // as colour (1, 2, 3).
    for (int f = 0; f < 3; ++f) frames.emplace_back(bytes, uint8_t(40 + f));
    std::array<uint32_t, 256> palette{};
    palette[41] = makeColour(1, 2, 3);
    // Only the palette set carries a palette; a true-colour set gets std::nullopt.
    h.state.brush.install(tc, frames, 10, 4, 6, 3, tc ? std::nullopt : std::optional(palette), 0);
}

// Returns 0 when the file cannot be read, so a missing file compares as empty.
uint64_t sizeOf(const std::string& path) {
    const auto bytes = platform::readWholeFile(path);
    return bytes ? bytes->size() : 0;
}

// The caller must have produced at least one message first, because back() needs a record.
const platform::ScriptedPrompter::Record& lastMessage(const PaintHarness& h) { return h.prompter.records.back(); }

TEST(BrushFileCommands, SavingWritesTheSetOfTheEditedKind) {
    TempFolder dir;
    struct Case {
        int depth;
        uint64_t size;
        const char* text;
    };
    // The true-colour file size is 25 bytes plus 3 frames of 10 * 4 * 3 = 120 bytes.
    for (const Case& c : {Case{8, 1169, "256 Colour brush saved."}, Case{24, 25 + 3 * 120, "True Colour brush saved."}}) {
        PaintHarness h(c.depth, 20, 20);
        installAnimatedBrush(h);
        // The returned path is the file actually written, with ".bsh" added to a bare name.
        const std::string written = saveBrushFile(h.state, h.prompter, dir.file("Walk" + std::to_string(c.depth)));
        EXPECT_EQ(written, dir.file("Walk" + std::to_string(c.depth) + ".bsh"));
        EXPECT_EQ(sizeOf(written), c.size);
        EXPECT_EQ(lastMessage(h).caption, "Successfully Saved");
        EXPECT_EQ(lastMessage(h).text, c.text);
    }
    // A true-colour brush of one 2 x 2 frame.
    PaintHarness h(24, 8, 8);
    h.installBrush({{0x0000FF, 0x00FF00}, {0xFF0000, 0xFFFFFF}});
    // 37 = 25 + one 2 x 2 frame at 3 bytes a pixel. A name already ending in ".BSH", in any case,
    // gets no further extension.
    EXPECT_EQ(sizeOf(saveBrushFile(h.state, h.prompter, dir.file("Dot.BSH"))), 37u);
    EXPECT_TRUE(platform::fileExists(dir.file("Dot.BSH"))) << "the name keeps its case, no second extension";
}

TEST(BrushFileCommands, NoBrushToSave) {
    for (int depth : {8, 24}) {
        PaintHarness h(depth, 8, 8);
        // A freshly constructed set counts as never built. refuseSavingNoBrush returns true when
        // it refused and showed the message.
        h.state.brush.set(depth == 24) = BrushSet(depth == 24);  // never built
        EXPECT_TRUE(refuseSavingNoBrush(h.state, h.prompter));
        EXPECT_EQ(lastMessage(h).caption, "No Brush To Save");
        EXPECT_EQ(lastMessage(h).text,
                  depth == 24 ? "No True Colour brush currently exists." : "No 256 Colour brush currently exists.");
    }
}

TEST(BrushFileCommands, AFailedSaveLeavesTheOldFile) {
    TempFolder dir;
    const std::string path = dir.file("keep.bsh");
    { std::ofstream(path) << "old"; }
    PaintHarness h(8, 8, 8);
    installAnimatedBrush(h);
    {
        // While this guard lives, every write-access check fails, so the save must give up before
        // opening the file.
        platform::ScopedWriteAccessCheck readOnly([](const std::string&) { return false; });
        EXPECT_EQ(saveBrushFile(h.state, h.prompter, path), "");
    }
    EXPECT_EQ(lastMessage(h).caption, "File Opening Error");
    EXPECT_EQ(lastMessage(h).text, "Error - Could not open file " + path + ".");
    EXPECT_EQ(sizeOf(path), 3u);
    // A path in a missing folder fails the same way and returns an empty path.
    EXPECT_EQ(saveBrushFile(h.state, h.prompter, dir.file("no/such/folder/b")), "");
    EXPECT_EQ(lastMessage(h).caption, "File Opening Error");
}

TEST(BrushFileCommands, LoadingReplacesTheSetOfTheFilesKind) {
    TempFolder dir;
    PaintHarness source(8, 20, 20);
    installAnimatedBrush(source);
    const std::string path = saveBrushFile(source.state, source.prompter, dir.file("walk"));

    PaintHarness h(8, 20, 20);
    h.installBrush({{5}});  // a grabbed brush in use becomes the previous one
    h.state.chooseTool(ToolId::Line);
    // Only a path without an extension is given here, so this also checks that load adds ".bsh"
    // the same way save does.
    ASSERT_TRUE(loadBrushFile(h.state, h.prompter, dir.file("walk")));  // ".bsh" added as for saving
    const BrushSet& s = h.state.activeBrush();
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.height, 4);
    EXPECT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frames[2][0], 42);
    EXPECT_EQ(s.handleX, 5) << "a loaded brush has its handle at (w / 2, h / 2)";
    EXPECT_EQ(s.handleY, 2);
    EXPECT_EQ((*s.palette)[41], makeColour(1, 2, 3));
    EXPECT_EQ(s.previous.frames, std::vector<std::vector<uint8_t>>{{5}});
    // A loaded brush switches the mode to grabbed and the tool from Line to Paint, as a grab does.
    EXPECT_EQ(h.state.brush.mode, kBrushGrabbed);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    EXPECT_EQ(lastMessage(h).caption, "Successfully Loaded");
    EXPECT_EQ(lastMessage(h).text, "256 COLOUR brush loaded.");
}

TEST(BrushFileCommands, ATrueColourBrushLoadedOnAPalettePictureWaitsForTrueColour) {
    TempFolder dir;
    PaintHarness source(24, 20, 20);
    installAnimatedBrush(source);
    const std::string path = saveBrushFile(source.state, source.prompter, dir.file("tc"));

    PaintHarness h(8, 20, 20);
    // The snapshots show that loading a true-colour file leaves the palette set and the current
    // mode alone.
    const BrushSet paletteBefore = h.state.brush.paletteSet;
    const uint8_t modeBefore = h.state.brush.mode;
    ASSERT_TRUE(loadBrushFile(h.state, h.prompter, path));
    EXPECT_EQ(lastMessage(h).text, "TRUE COLOUR brush loaded.");
    EXPECT_EQ(h.state.brush.mode, modeBefore) << "the brush mode is kept";
    EXPECT_EQ(h.state.brush.paletteSet.frames, paletteBefore.frames);
    EXPECT_EQ(h.state.brush.trueColourSet.frames.size(), 3u);
    // The loaded brush's grabbed mode waits in savedTrueColour until a true-colour picture is
    // edited.
    EXPECT_EQ(h.state.brush.savedTrueColour.mode, kBrushGrabbed);
    // Editing a true-colour picture now paints with it.
    h.frame->image.Create(24, 20, 20);
    h.frame->depth = 24;
    h.show(0);
    EXPECT_EQ(h.state.brush.mode, kBrushGrabbed);
    EXPECT_EQ(h.state.activeBrush().width, 10);
}

TEST(BrushFileCommands, ADamagedOrMissingFileChangesNoBrush) {
    TempFolder dir;
    PaintHarness source(8, 20, 20);
    installAnimatedBrush(source);
    const std::string good = saveBrushFile(source.state, source.prompter, dir.file("good"));
    std::vector<uint8_t> bytes = *platform::readWholeFile(good);
    // short.bsh lacks its last byte. foreign.bsh below also has its first byte changed.
    bytes.resize(bytes.size() - 1);
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("short.bsh"), bytes));
    bytes[0] = 'X';
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("foreign.bsh"), bytes));
    // A 256-colour brush whose transparent colour is no palette index.
    bytes = *platform::readWholeFile(good);
    // The test checks byte 5 here and fails if it is not 0. Its message says that a 0 there marks
    // a 256-colour brush.
    ASSERT_FALSE(bytes.size() < 25 || bytes[5] != 0) << "a 256-colour brush";
    // In little-endian order, 0x05 + 0x01 * 256 = 261, one beyond the largest palette index of
    // 255.
    bytes[21] = 0x05;
    bytes[22] = 0x01;  // index 261
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("index.bsh"), bytes));

    struct Case {
        std::string name;
        const char* caption;
        std::string text;
    };
    const Case cases[] = {
        {"short", "Load Aborted", "Cannot load brush.\n" + dir.file("short.bsh") + " is not a valid Pixmara brush file."},
        {"foreign", "Load Aborted", "Cannot load brush.\n" + dir.file("foreign.bsh") + " is not a valid Pixmara brush file."},
        {"index", "Load Aborted", "Cannot load brush.\n" + dir.file("index.bsh") + " is not a valid Pixmara brush file."},
        {"missing", "File Opening Error",
         "Error - Could not open file " + dir.file("missing.bsh") + ".\n\nNo such file."},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh harness holding a grabbed palette brush, so a failed load
        // must keep its frames and leave the true-colour set unusable.
        PaintHarness h(8, 20, 20);
        h.installBrush({{5, 6}});
        const BrushSet before = h.state.activeBrush();
        EXPECT_FALSE(loadBrushFile(h.state, h.prompter, dir.file(c.name)));
        EXPECT_EQ(lastMessage(h).caption, c.caption) << c.name;
        EXPECT_EQ(lastMessage(h).text, c.text);
        EXPECT_EQ(h.state.activeBrush().frames, before.frames);
        EXPECT_FALSE(h.state.brush.trueColourSet.usable());
    }
}

}  // namespace
}  // namespace pixmara
