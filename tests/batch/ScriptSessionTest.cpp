// Scripts run without a window: real editing work replayed through the
// tool dispatch and the menu commands' engine flows, checked by the pixels
// of the files they save; and bad scripts, which fail with their line
// numbers and never crash.

#include <gtest/gtest.h>

#include <sstream>

#include "app/Commands.h"
#include "batch/ScriptHeadlessHost.h"
#include "batch/ScriptRunner.h"
#include "formats/DocumentLoad.h"
#include "image/DefaultPalette.h"
#include "image/Palette.h"
#include "platform/FileIO.h"
#include "process/ProcessOperations.h"
#include "settings/SettingsStore.h"
#include "support/MovieFiles.h"
#include "support/TestFiles.h"

namespace pixmara::batch {
namespace {

// One script run with its own settings, painter and documents.
struct ScriptRun {
    std::ostringstream err;
    SettingsStore settings;
    platform::LcgRandom random{1};
    ScriptPrompter prompter{err};
    ScriptHeadlessHost host{prompter, settings, random};
    ScriptSession session{host, prompter, commandTable()};
    ScriptRunSummary summary;

    explicit ScriptRun(const std::string& script) { summary = runScript(script, "test.txt", session, prompter, err); }
    int exitCode() const { return summary.exitCode; }
    std::string errors() const { return err.str(); }
};

std::string q(const std::string& path) { return "\"" + path + "\""; }

std::unique_ptr<CAnimDoc> load(const std::string& path) {
    platform::NullProgress progress;
    auto doc = readDocumentFile(path, progress);
    if (!doc) return nullptr;
    return std::move(*doc);
}

// The colour of a pixel as shown (red in the low byte), whatever the depth.
uint32_t shownColour(const COXDIB& image, int x, int y) {
    if (image.GetBitCount() == 24) {
        const uint8_t* p = image.Row(y) + x * 3;
        return makeColour(p[2], p[1], p[0]);
    }
    return image.GetPaletteEntry(image.Row(y)[x]);
}

// A colour of the built-in palette (held as colour-table words, blue in
// the low byte) as a colour reference.
uint32_t paletteColour(int index) {
    const uint32_t word = DefaultPalette()[size_t(index)];
    return makeColour(uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word));
}

uint32_t negated(uint32_t c) { return makeColour(255 - colourRed(c), 255 - colourGreen(c), 255 - colourBlue(c)); }

TEST(ScriptSession, WalkCycleAnimationPaintedFilledNegatedAndSavedAsGif) {
    test::TempFolder temp;
    const std::string gif = temp.file("walk.gif");
    std::string script = "new animation 32 24 256 4\n";
    for (int k = 1; k <= 4; ++k) {
        // A leg that moves right from frame to frame, each in its own colour.
        script += "frame " + std::to_string(k) + "\n";
        script += "tool paint\nbrush \"Diam 3\"\n";
        script += "colour foreground " + std::to_string(10 + k) + "\n";
        script += "drag " + std::to_string(4 * k) + ",20 " + std::to_string(4 * k) + ",4\n";
        script += "tool fill\ncolour foreground 200\nclick 30,2\n";
    }
    script += "frame 2\ncommand \"Negative\"\nsave " + q(gif) + "\n";
    ScriptRun run(script);
    ASSERT_EQ(run.exitCode(), kScriptOk) << run.errors();

    auto doc = load(gif);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->frameCount, 4);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const COXDIB& image = doc->FrameAt(k - 1)->image;
        ASSERT_EQ(image.Width(), 32);
        ASSERT_EQ(image.Height(), 24);
        const uint32_t leg = paletteColour(10 + k), ground = paletteColour(200);
        const bool negative = k == 2;
        // On the leg, either side of its centre line, and in the filled ground.
        for (int y : {4, 12, 20}) {
            EXPECT_EQ(shownColour(image, 4 * k, y), negative ? negated(leg) : leg) << y;
            EXPECT_EQ(shownColour(image, 4 * k + 1, y), negative ? negated(leg) : leg) << y;
        }
        EXPECT_EQ(shownColour(image, 30, 2), negative ? negated(ground) : ground);
        EXPECT_EQ(shownColour(image, 4 * k + 3, 12), negative ? negated(ground) : ground);
        // The other frames' legs are not on this one.
        const int other = k == 4 ? 12 : 4 * (k + 1);
        EXPECT_EQ(shownColour(image, other, 12), negative ? negated(ground) : ground);
    }
}

TEST(ScriptSession, PhotoCroppedWithTheCropToolGivenContrastAndSavedAsPng) {
    test::TempFolder temp;
    const std::string jpeg = test::fixturePath("jpeg/baseline.jpg");
    const std::string png = temp.file("rose out.png");
    ScriptRun run("open " + q(jpeg) + "\ntool crop\ndrag 5,4 24,19\n" +
            "answer dialog \"Contrast\" value=20\ncommand \"Contrast Adjustment\"\nsave " + q(png) + "\n");
    ASSERT_EQ(run.exitCode(), kScriptOk) << run.errors();

    // The same work done directly: the dragged rectangle, corners included,
    // then the contrast operation.
    auto original = load(jpeg);
    ASSERT_TRUE(original);
    const COXDIB& source = original->FrameAt(0)->image;
    COXDIB expected;
    expected.Create(24, 20, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            for (int c = 0; c < 3; ++c) expected.Row(y)[x * 3 + c] = source.Row(y + 4)[(x + 5) * 3 + c];
    platform::LcgRandom random(1);
    const int value = 20;
    applyProcessOperation(ProcessOp::Contrast, expected, std::span<const int>(&value, 1), random);

    auto saved = load(png);
    ASSERT_TRUE(saved);
    const COXDIB& image = saved->FrameAt(0)->image;
    ASSERT_EQ(image.Width(), 20);
    ASSERT_EQ(image.Height(), 16);
    int differing = 0, changedByContrast = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            differing += shownColour(image, x, y) != shownColour(expected, x, y);
            changedByContrast += shownColour(expected, x, y) != shownColour(source, x + 5, y + 4);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changedByContrast, 100);  // the adjustment did change the picture
}

TEST(ScriptSession, KeysRunTheCommandsTheMenusShowThemWith) {
    // A dot in colour 5; Shift+C at the dot makes 5 the background, which
    // the right button paints at (9, 3); Ctrl+Z undoes that; Shift+H flips.
    const std::string start =
        "new image 16 8 256\ntool paint\ncolour foreground 5\nclick 2,3\ncolour foreground 7\nkeys shift+c\n"
        "click right 9,3\n";
    const struct {
        std::string keys;
        int dotAt, secondAt;  // x of the first dot, and of the second dot (-1: none)
    } cases[] = {
        {"", 2, 9},
        {"keys ctrl+z\n", 2, -1},
        {"keys Shift+H\n", 13, 6},
        {"keys ctrl+z\nkeys shift+h\n", 13, -1},
    };
    const uint32_t dot = paletteColour(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TempFolder temp;
        const std::string out = temp.file("keys.bmp");
        ScriptRun run(start + c.keys + "save " + q(out) + "\n");
        ASSERT_EQ(run.exitCode(), kScriptOk) << run.errors();
        auto doc = load(out);
        ASSERT_TRUE(doc);
        const COXDIB& image = doc->FrameAt(0)->image;
        EXPECT_EQ(shownColour(image, c.dotAt, 3), dot);
        int painted = 0;
        for (int x = 0; x < 16; ++x) painted += shownColour(image, x, 3) == dot;
        EXPECT_EQ(painted, c.secondAt < 0 ? 1 : 2);
        if (c.secondAt >= 0) EXPECT_EQ(shownColour(image, c.secondAt, 3), dot);
    }
}

// A brush grabbed from the picture is flipped by its key and stretched by
// the mouse tool; a transform that needs a grabbed brush stops the script.
TEST(ScriptSession, GrabbedBrushesAreFlippedAndStretched) {
    // A black dot at the top left corner of the grabbed rectangle.
    const std::string grab =
        "new image 16 8 true\nkeys E\ncolour foreground \"#000000\"\nclick 0,0\n"
        "tool \"Grab Square Brush\"\ndrag 0,0 4,2\n";
    ScriptRun grabbed(grab);
    ASSERT_EQ(grabbed.exitCode(), kScriptOk) << grabbed.errors();
    const BrushSet before = grabbed.host.painter().activeBrush();
    ASSERT_GT(before.width, 2);
    ASSERT_EQ(before.frames.size(), 1u);
    const auto black = [](const BrushSet& set, int x, int y) {
        const uint8_t* p = set.frames[0].data() + (size_t(y) * size_t(set.width) + size_t(x)) * 3;
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    ASSERT_TRUE(black(before, 0, 0));

    ScriptRun flipped(grab + "keys H\n");
    ASSERT_EQ(flipped.exitCode(), kScriptOk) << flipped.errors();
    const BrushSet& after = flipped.host.painter().activeBrush();
    EXPECT_EQ(after.width, before.width);
    EXPECT_TRUE(black(after, after.width - 1, 0)) << "the dot went to the other side";
    EXPECT_FALSE(black(after, 0, 0));

    // Stretch: pressed at (10, 5), the fixed corner lies a brush's size up and left.
    ScriptRun stretched(grab + "command Stretch\ndrag 10,5 13,6\n");
    ASSERT_EQ(stretched.exitCode(), kScriptOk) << stretched.errors();
    EXPECT_EQ(stretched.host.painter().activeBrush().width, before.width + 3);
    EXPECT_EQ(stretched.host.painter().activeBrush().height, before.height + 1);
    EXPECT_EQ(stretched.host.painter().currentId(), ToolId::Paint);

    ScriptRun refused("new image 16 8 true\nkeys >\n");
    EXPECT_NE(refused.exitCode(), kScriptOk);
    EXPECT_NE(refused.errors().find("No Brush To Deform"), std::string::npos) << refused.errors();
    EXPECT_NE(refused.errors().find("line 2"), std::string::npos) << refused.errors();
}

// Ordering the palette moves the pixels with their colours; "." and ","
// step the foreground colour reference.
TEST(ScriptSession, PaletteOrderAndForegroundSteps) {
    test::TempFolder temp;
    const std::string out = temp.file("ordered.bmp");
    ScriptRun run("new image 8 4 256\ntool paint\nkeys E\ncolour foreground 5\nclick 0,0\n"
                  "colour foreground 200\nclick 1,0\ncommand \"Light To Dark\"\n"
                  "colour foreground 5\nkeys .\nkeys .\nkeys ,\nclick 2,0\nsave " + q(out) + "\n");
    ASSERT_EQ(run.exitCode(), kScriptOk) << run.errors();
    auto doc = load(out);
    ASSERT_TRUE(doc);
    const COXDIB& image = doc->FrameAt(0)->image;
    EXPECT_EQ(shownColour(image, 0, 0), paletteColour(5));
    EXPECT_EQ(shownColour(image, 1, 0), paletteColour(200));
    EXPECT_EQ(image.GetPaletteEntry(0), makeColour(255, 255, 255)) << "the lightest colour comes first";
    // Two steps up and one down from 5 in the ordered palette.
    EXPECT_EQ(image.Row(0)[2], 6);
}

// A movie's frames still in its file keep their depth: a script is refused
// as the window is.
TEST(ScriptSession, ColourDepthOfAMovieReadFromItsFileIsRefused) {
    ScriptRun run("open " + q(test::moviePath(test::Movie::Raw1000)) + "\ncommand \"Change Number Of Colours\"\n");
    EXPECT_EQ(run.exitCode(), kScriptFailed);
    EXPECT_NE(run.errors().find("line 2: refused: Layers Not Available: Changing the colour depth is unavailable"),
              std::string::npos)
        << run.errors();
}

TEST(ScriptSession, ResizeDialogValuesAndTheFrameRange) {
    test::TempFolder temp;
    const std::string out = temp.file("half.png");
    ScriptRun run("new image 40 20 true\nanswer dialog \"Resize/Crop\" size=50% filter=none\ncommand Resize/Crop\n"
            "save " + q(out) + "\n");
    ASSERT_EQ(run.exitCode(), kScriptOk) << run.errors();
    auto doc = load(out);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->FrameAt(0)->image.Width(), 20);
    EXPECT_EQ(doc->FrameAt(0)->image.Height(), 10);
}

TEST(ScriptSession, FailedLinesStopWithTheirNumbers) {
    test::TempFolder temp;
    const struct {
        std::string script;
        int exitCode;
        std::string expected;  // in the error output
    } cases[] = {
        {"open " + q(temp.file("missing.png")) + "\n", kScriptFailed,
         "test.txt: line 1: cannot open '" + temp.file("missing.png") + "': no such file"},
        {"open " + q(temp.path()) + "\n", kScriptFailed, "it is a folder"},
        {"drag 1,1 2,2\n", kScriptFailed, "line 1: no document: open a file or make a new one first"},
        {"new image 8 8 256\n\nframe 2\n", kScriptFailed, "line 3: no frame 2: the document has 1 frame"},
        {"new image 8 8 256\ndrag 1,1 5000,1\n", kScriptFailed,
         "line 2: the point 5000,1 is more than 4096 pixels outside the picture"},
        {"new image 8 8 256\ntool eraser\n", kScriptFailed, "line 2: unknown tool 'eraser'; the tools are paint,"},
        {"new image 8 8 256\nbrush \"Diam 4\"\n", kScriptFailed, "line 2: unknown brush 'Diam 4'"},
        {"new image 8 8 256\ncommand \"Tile\"\n", kScriptFailed,
         "line 2: \"Tile\" is not available in a script: it needs the editor's window"},
        {"new image 8 8 256\ncommand \"Frobnicate\"\n", kScriptFailed, "line 2: unknown menu command 'Frobnicate'"},
        {"new image 8 8 256\nkeys ctrl+alt+q\n", kScriptFailed, "line 2: no command has the key 'ctrl+alt+q'"},
        {"new image 8 8 256\ncolour foreground 0\n", kScriptFailed, "line 2: the foreground and background colours must differ"},
        {"new image 8 8 16\ncolour foreground 20\n", kScriptFailed, "line 2: no colour 20: the picture has 16 colours"},
        {"new image 8 8 256\ncolour foreground \"#ff0000\"\n", kScriptFailed, "needs a true-colour picture"},
        {"new image 8 8 256\ncommand \"Gamma Correction\"\n", kScriptFailed, "line 2: refused: Not True Colour Image: "},
        {"new image 8 8 256\nsave " + q(temp.file("x.xyz")) + "\n", kScriptFailed, "the name must end in the extension of a format"},
        {"new image 8 8 256\nsave " + q(temp.file("no/such/x.png")) + "\n", kScriptFailed, "no such folder"},
        {"new image 8 8 256\nanswer yes\ncommand Negative\n", kScriptFailed,
         "line 3: the prepared answer Yes was not asked for"},
        {"new image 8 8 true\nanswer dialog \"Blur Image\" value=30\ncommand \"Contrast Adjustment\"\n", kScriptFailed,
         "line 3: the answer prepared for the dialog \"Blur Image\" was not asked for"},
        {"new image 8 8 true\nanswer dialog \"Contrast\" strength=3\ncommand \"Contrast Adjustment\"\n", kScriptFailed,
         "the dialog \"Contrast\" has no setting 'strength'; it takes value=-100..100"},
        {"new image 8 8 true\nanswer dialog \"Contrast\" value=300\ncommand \"Contrast Adjustment\"\n", kScriptFailed,
         "bad value '300' for value: expected -100 to 100"},
        {"new image 8 8 256\nanswer no\n", kScriptFailed, "line 2: the prepared answer No was not asked for"},
        {"new image 80000 8 256\n", kScriptBadUsage, "line 1: bad size '80000'"},
        {"new image 65535 65535 true\n", kScriptFailed, "line 1: too large"},
        {"tool paint\nfrobnicate\ndrag 1,1 99999,1\n", kScriptBadUsage, "test.txt: line 2: unknown command 'frobnicate'"},
    };
    for (const auto& c : cases) {
        ScriptRun run(c.script);
        EXPECT_EQ(run.exitCode(), c.exitCode) << c.script << run.errors();
        EXPECT_NE(run.errors().find(c.expected), std::string::npos) << c.script << "\n" << run.errors();
    }
}

TEST(ScriptSession, KeepGoingRunsTheLinesAfterAFailure) {
    test::TempFolder temp;
    const std::string out = temp.file("kept.bmp");
    ScriptRun stopped("new image 8 8 256\nframe 5\nsave " + q(out) + "\n");
    EXPECT_EQ(stopped.exitCode(), kScriptFailed);
    EXPECT_FALSE(platform::fileExists(out));

    ScriptRun kept("set keep-going\nnew image 8 8 256\nframe 5\ncommand Tile\nsave " + q(out) + "\n");
    EXPECT_EQ(kept.exitCode(), kScriptFailed);
    EXPECT_EQ(kept.summary.linesFailed, 2);
    EXPECT_TRUE(platform::fileExists(out));
}

TEST(ScriptSession, QuestionsWithoutAnAnswerTakeTheDefaultAndSaySo) {
    // Removing a frame asks first; the default of its box is Yes.
    ScriptRun run("new animation 8 8 256 3\ncommand \"Remove Frame\"\n");
    ASSERT_EQ(run.exitCode(), kScriptOk) << run.errors();
    EXPECT_NE(run.errors().find("[no answer prepared: Yes, the default]"), std::string::npos) << run.errors();
    EXPECT_EQ(run.host.document()->frameCount, 2);

    ScriptRun no("new animation 8 8 256 3\nanswer no\ncommand \"Remove Frame\"\n");
    ASSERT_EQ(no.exitCode(), kScriptOk) << no.errors();
    EXPECT_EQ(no.host.document()->frameCount, 3);
}

TEST(ScriptSession, StartsWithHandleImageAndKeepsTheChosenToolAcrossABrushChange) {
    ScriptRun run("new image 16 16 256\n");
    EXPECT_EQ(run.host.painter().currentId(), ToolId::HandleImage);
    ScriptRun line("new image 16 16 256\ntool line\nbrush \"Diam 3\"\ndrag 2,8 13,8\n");
    ASSERT_EQ(line.exitCode(), kScriptOk) << line.errors();
    EXPECT_EQ(line.host.painter().currentId(), ToolId::Line);
    // A line three pixels thick.
    const COXDIB& image = line.host.document()->FrameAt(0)->image;
    EXPECT_EQ(image.Row(7)[8], 1);
    EXPECT_EQ(image.Row(9)[8], 1);
    EXPECT_EQ(image.Row(11)[8], 0);
}

}  // namespace
}  // namespace pixmara::batch
