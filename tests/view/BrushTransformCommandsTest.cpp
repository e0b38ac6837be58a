/*
 * Exercises the brush transform commands (flip, quarter turn, double, halve, resize, stretch,
 * handle, rotate and deform) through a PaintHarness, which holds the painter state, a prompter
 * that records messages and answers dialogs, and simulated mouse presses, moves and releases. Each
 * test builds its own harness, so no brush or image state carries from one test to the next; a
 * SettingsStore is created inside the tests that need one. Two helpers install a counting palette
 * brush and collect message captions in the order they were shown. The tests check guard order,
 * resulting sizes and handles, the saved previous brush, the size limit, which dialog choices
 * reach the settings, and the deform tool's clamping, preview and hint.
 */
#include <gtest/gtest.h>

#include "brush/ResizeBrushDialog.h"
#include "settings/SettingsStore.h"
#include "support/PaintHarness.h"
#include "view/BrushTransformCommands.h"
#include "view/tools/BrushDeformTool.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// A w x h palette brush whose pixels count up from 1 (0 is transparent).
void installCounting(PaintHarness& h, int w, int height, int frames = 1) {
    // Every frame is built first and then installed in a single call.
    std::vector<std::vector<uint8_t>> all;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> px(size_t(w * height));
        // Pixel i of frame f is 1 + (i + 7f) % 200, so values run from 1 to 200 and are never the
        // transparent 0, and frames differ by an offset of 7. For example, frame 1 starts at 8.
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(1 + (i + size_t(f) * 7) % 200);
        all.push_back(px);
    }
    // The handle goes at (w / 2 + 1, h / 2 + 1), which is (3, 2) for a 5 x 3 brush.
    h.state.brush.install(false, all, w, height, w / 2 + 1, height / 2 + 1, std::nullopt, 0);
}

// Captions keep the order in which the prompter recorded them, so tests can compare the whole
// sequence.
std::vector<std::string> captions(const PaintHarness& h) {
    std::vector<std::string> out;
    for (const auto& m : h.prompter.messages()) out.push_back(m.caption);
    return out;
}

// Each command runs twice. With the Text tool active it must show only "Brush Not Active" and
// leave the frames alone, even though a built-in shape is chosen, so the text guard comes first.
// With the Paint tool and a built-in shape, only the commands that need a grabbed brush report "No
// Brush To Deform".
TEST(BrushTransformCommands, GuardsInOrderAndWhichCommandsNeedAGrabbedBrush) {
    SettingsStore settings;
    using Command = std::function<void(PainterState&)>;
    struct Case {
        const char* name;
        Command run;
        bool needsGrabbed;
    };
    // Flip, quarter turn and handle also work on built-in shapes; every other command needs a
    // grabbed brush.
    const Case cases[] = {
        {"flip", [](PainterState& s) { flipBrushCommand(s, BrushFlip::Horizontal); }, false},
        {"quarter", [](PainterState& s) { rotateBrush90Command(s); }, false},
        {"double", [](PainterState& s) { doubleBrushCommand(s); }, true},
        {"halve", [](PainterState& s) { halveBrushCommand(s); }, true},
        {"resize", [&settings](PainterState& s) { resizeBrushCommand(s, settings); }, true},
        {"stretch", [](PainterState& s) { startBrushStretch(s); }, true},
        {"handle", [](PainterState& s) { startBrushHandle(s); }, false},
        {"rotate", [](PainterState& s) { startBrushRotate(s); }, true},
        {"deform", [&settings](PainterState& s) { startBrushDeform(s, settings); }, true},
    };
    for (const Case& c : cases) {
        // Text wins over the brush kind.
        PaintHarness text(8, 32, 32);
        text.state.chooseShape(1033);  // a built-in 11 x 11
        text.state.textPreview = nullptr;
        text.state.tools.chooseTool(ToolId::Text);
        // Earlier records are cleared so that only the command's own message is compared.
        text.prompter.records.clear();
        const auto before = text.state.activeBrush().frames;
        c.run(text.state);
        EXPECT_EQ(captions(text), std::vector<std::string>{"Brush Not Active"}) << c.name;
        EXPECT_EQ(text.state.activeBrush().frames, before) << c.name;

        // A fresh harness is used, so the Text tool and the cleared preview from the first run do
        // not carry over.
        PaintHarness shape(8, 32, 32);
        shape.state.chooseShape(1033);
        shape.state.chooseTool(ToolId::Paint);
        c.run(shape.state);
        if (c.needsGrabbed)
            EXPECT_EQ(captions(shape), std::vector<std::string>{"No Brush To Deform"}) << c.name;
        else
            EXPECT_TRUE(captions(shape).empty()) << c.name;
    }
}

// Two frames are installed, but the harness document has one frame, so only one brush frame
// remains after the turn.
TEST(BrushTransformCommands, QuarterTurnOfFiveByThreeAndFourTurnsRestore) {
    PaintHarness h(8, 32, 32);
    installCounting(h, 5, 3, 2);
    const auto original = h.state.activeBrush().frames;
    rotateBrush90Command(h.state);
    const BrushSet& set = h.state.activeBrush();
    EXPECT_EQ(set.width, 3);
    EXPECT_EQ(set.height, 5);
    EXPECT_EQ(set.handleX, 1);
    EXPECT_EQ(set.handleY, 2);
    // The turn first saves the untouched 5 x 3 brush as the previous brush.
    EXPECT_EQ(set.previous.width, 5) << "saved as the previous brush first";
    ASSERT_EQ(set.frames.size(), 1u) << "a one-frame document keeps one brush frame";
    // Three more quarter turns make four, which must give back frame 0 pixel for pixel.
    for (int k = 0; k < 3; ++k) rotateBrush90Command(h.state);
    EXPECT_EQ(set.frames[0], original[0]);

    // Every frame of an animated brush turns.
    PaintHarness anim(8, 32, 32);
    anim.addFrames(1);
    installCounting(anim, 5, 3, 2);
    rotateBrush90Command(anim.state);
    ASSERT_EQ(anim.state.activeBrush().frames.size(), 2u);
    // Index 10 of the old 5 x 3 frame is row 2, column 0, the bottom-left pixel. Finding it at the
    // new top-left shows a clockwise turn, applied to frame 1 as well.
    EXPECT_EQ(anim.state.activeBrush().frames[1][0], anim.state.activeBrush().previous.frames[1][10]);
}

TEST(BrushTransformCommands, FlipsKeepTheHandleAndTheOtherSetIsUntouched) {
    PaintHarness h(24, 32, 32);
    // A single row of three pixels in a 24-bit harness.
    h.installBrush({{0x0000FF, 0x00FF00, 0xFFFFFF}});
    BrushSet& set = h.state.activeBrush();
    set.handleX = 2;
    set.handleY = 1;
    const auto paletteFrames = h.state.brush.paletteSet.frames;
    flipBrushCommand(h.state, BrushFlip::Horizontal);
    // The row is reversed, so white, green and then 0x0000FF. Each pixel takes three bytes with
    // the lowest byte first, so 0x0000FF reads 255, 0, 0.
    EXPECT_EQ(set.frames[0], (std::vector<uint8_t>{255, 255, 255, 0, 255, 0, 255, 0, 0}));
    EXPECT_EQ(set.handleX, 2);
    EXPECT_EQ(set.handleY, 1);
    // The 24-bit harness flips its active set, and the palette set's frames must stay as they
    // were.
    EXPECT_EQ(h.state.brush.paletteSet.frames, paletteFrames);
}

TEST(BrushTransformCommands, DoubleHalveAndTheOnePixelBrush) {
    PaintHarness h(8, 64, 64);
    installCounting(h, 4, 6);
    // Doubling turns 4 x 6 into 8 x 12, and two halvings then give 4 x 6 and 2 x 3.
    doubleBrushCommand(h.state);
    EXPECT_EQ(h.state.activeBrush().width, 8);
    EXPECT_EQ(h.state.activeBrush().height, 12);
    halveBrushCommand(h.state);
    halveBrushCommand(h.state);
    EXPECT_EQ(h.state.activeBrush().width, 2);
    EXPECT_EQ(h.state.activeBrush().height, 3);

    PaintHarness thin(8, 64, 64);
    installCounting(thin, 1, 6);
    const auto before = thin.state.activeBrush().frames;
    // Halving a one-pixel-wide brush changes nothing: the size and frames stay the same and no
    // previous brush is saved.
    halveBrushCommand(thin.state);
    EXPECT_EQ(thin.state.activeBrush().width, 1);
    EXPECT_EQ(thin.state.activeBrush().height, 6);
    EXPECT_EQ(thin.state.activeBrush().frames, before);
    EXPECT_TRUE(thin.state.activeBrush().previous.empty) << "nothing happened, nothing was saved";
}

TEST(BrushTransformCommands, ASizePastTheLimitIsRefusedWithItsReasonAndKeepsThePreviousBrush) {
    // 10000 pixels wide: doubled, or resized to 9000 x 30000, it would pass
    // the 16384-pixel side.
    SettingsStore settings;
    PaintHarness h(8, 64, 64);
    installCounting(h, 10000, 2);
    const auto before = h.state.activeBrush().frames;
    doubleBrushCommand(h.state);
    // The dialog handler picks an absolute size and returns true, which stands for OK.
    h.prompter.onDialog<ResizeBrushDialog>([](ResizeBrushDialog& d) {
        d.type = ResizeBrushDialog::Size;
        d.width = "9000";
        d.height = "30000";
        return true;
    });
    resizeBrushCommand(h.state, settings);
    const BrushSet& set = h.state.activeBrush();
    EXPECT_EQ(set.width, 10000);
    EXPECT_EQ(set.frames, before);
    EXPECT_TRUE(set.previous.empty) << "a refused resize saves no previous brush";
    // Each refused command reports once, so double and resize give two messages.
    ASSERT_EQ(h.prompter.messages().size(), 2u);
    for (const auto& m : h.prompter.messages()) {
        EXPECT_EQ(m.caption, "Brush Too Large");
        EXPECT_NE(m.text.find("at most 16384 pixels"), std::string::npos) << m.text;
    }
    // The double's message names the size it would have produced: 10000 x 2 doubled is 20000 x 4.
    EXPECT_NE(h.prompter.messages()[0].text.find("20000 x 4"), std::string::npos) << h.prompter.messages()[0].text;
}

TEST(BrushTransformCommands, ResizeDialogPercentageAndSettingsOnOkOnly) {
    SettingsStore settings;
    PaintHarness h(24, 64, 64);
    // Nine rows of seven pixels make a 7 x 9 brush.
    std::vector<std::vector<uint32_t>> rows(9, std::vector<uint32_t>(7, 0x123456));
    h.installBrush(rows);
    h.prompter.onDialog<ResizeBrushDialog>([](ResizeBrushDialog& d) {
        EXPECT_EQ(d.oldSizeText(), "7 x 9");
        d.type = ResizeBrushDialog::Percentage;
        d.percentage = "50";
        return true;
    });
    resizeBrushCommand(h.state, settings);
    // 50 % of 7 x 9 is 3.5 x 4.5, which is truncated to 3 x 4.
    EXPECT_EQ(h.state.activeBrush().width, 3);
    EXPECT_EQ(h.state.activeBrush().height, 4);
    // An accepted dialog stores its percentage under "Resize Brush".
    EXPECT_EQ(settings.getInt("Resize Brush", "Percentage", 0), 50);

    // This handler does not set the type, yet 100 is taken as a percentage and the brush stays 3 x
    // 4.
    h.prompter.onDialog<ResizeBrushDialog>([](ResizeBrushDialog& d) {
        d.percentage = "100";
        return true;
    });
    resizeBrushCommand(h.state, settings);
    EXPECT_EQ(h.state.activeBrush().width, 3) << "100 % keeps the size";
    EXPECT_EQ(h.state.activeBrush().height, 4);

    h.prompter.onDialog<ResizeBrushDialog>([](ResizeBrushDialog& d) {
        d.percentage = "400";
        // Returning false cancels the dialog, so neither the brush nor the stored 100 changes.
        return false;
    });
    resizeBrushCommand(h.state, settings);
    EXPECT_EQ(h.state.activeBrush().width, 3);
    EXPECT_EQ(settings.getInt("Resize Brush", "Percentage", 0), 100) << "Cancel writes nothing";
}

TEST(BrushTransformCommands, EnlargeAndShrinkResizeTheGrabbedBrush) {
    PaintHarness h(8, 64, 64);
    installCounting(h, 5, 4);
    // The handle is placed on the right edge so that its scaling shows up in the result.
    h.state.activeBrush().handleX = 5;
    h.state.enlargeBrush();
    EXPECT_EQ(h.state.activeBrush().width, 7);
    EXPECT_EQ(h.state.activeBrush().height, 6);
    EXPECT_EQ(h.state.activeBrush().handleX, 7) << "the handle scales: trunc(5 / (5 / 7))";
    // Two shrinks take 7 x 6 down to 3 x 2. Width is the side checked against the 3-pixel floor.
    h.state.shrinkBrush();
    h.state.shrinkBrush();
    EXPECT_EQ(h.state.activeBrush().width, 3);
    EXPECT_EQ(h.state.activeBrush().height, 2);
    h.state.shrinkBrush();
    EXPECT_EQ(h.state.activeBrush().width, 3) << "below 3 pixels Shrink does nothing";
}

TEST(BrushTransformCommands, StretchMirrorsPastTheFixedCornerAndHandleMovesThePoint) {
    PaintHarness h(8, 64, 64);
    // With bilinear filtering off, scaled pixels keep the original values 1 to 4, so single pixels
    // can be checked.
    h.state.settings.brushBilinear = false;
    h.state.brush.install(false, {{1, 2, 3, 4}}, 2, 2, 2, 2, std::nullopt, 0);
    h.state.chooseTool(ToolId::Paint);
    ASSERT_TRUE(startBrushStretch(h.state));
    EXPECT_EQ(h.state.currentId(), ToolId::BrushStretch);
    // Press at (20, 20): the fixed corner is (18, 18).
    h.down(20, 20);
    // The fixed corner is 18, so the size is 22 − 18 by 24 − 18, which is 4 x 6.
    h.moveTo(22, 24, kLeftButton);
    EXPECT_EQ(h.state.activeBrush().width, 4);
    EXPECT_EQ(h.state.activeBrush().height, 6);
    // Four pixels left of and above the corner gives a 4 x 4 brush flipped on both axes, with the
    // handle at its far corner (4, 4).
    h.moveTo(14, 18 - 4, kLeftButton);  // left of and above the fixed corner
    const BrushSet& set = h.state.activeBrush();
    EXPECT_EQ(set.width, 4);
    EXPECT_EQ(set.height, 4);
    EXPECT_EQ(set.handleX, 4);
    EXPECT_EQ(set.handleY, 4);
    EXPECT_EQ(set.frames[0][0], 4) << "mirrored both ways: the old bottom-right comes first";
    EXPECT_EQ(set.frames[0][15], 1);
    // Releasing ends the stretch, sets the handle to (2, 2) and returns to the tool that was
    // active before.
    h.up(14, 14);
    EXPECT_EQ(set.handleX, 2);
    EXPECT_EQ(set.handleY, 2);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint) << "back to the previous tool";

    ASSERT_TRUE(startBrushHandle(h.state));
    h.down(30, 30);
    // The drag is (−3, +5), and the handle moves the opposite way from (2, 2) to (5, −3). The
    // handle may end up outside the brush.
    h.up(27, 35);
    EXPECT_EQ(h.state.activeBrush().handleX, 5);
    EXPECT_EQ(h.state.activeBrush().handleY, -3);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
}

// Shift with the left button keeps the brush's width-to-height ratio: the
// coordinate nearer the fixed corner follows the other one.
TEST(BrushTransformCommands, ShiftKeepsTheRatioWhileStretchingWithTheLeftButton) {
    // The fixed corner is the press point minus the brush size: (20 − 4, 20 − 2) is (16, 18). Each
    // target is measured from there.
    struct Case {
        const char* what;
        unsigned flags;
        Point to;
        int width, height;
        bool mirroredX;
    };
    // A 4 x 2 brush pressed at (20, 20): the fixed corner is (16, 18).
    const Case cases[] = {
        {"no Shift", kLeftButton, {26, 30}, 10, 12, false},
        {"height leads", kLeftButton | kShiftKey, {26, 30}, 24, 12, false},
        {"width leads", kLeftButton | kShiftKey, {36, 21}, 20, 10, false},
        {"left of the corner", kLeftButton | kShiftKey, {6, 23}, 10, 5, true},
        {"left of and above", kLeftButton | kShiftKey, {14, 8}, 20, 10, true},
        {"the right button keeps no ratio", kRightButton | kShiftKey, {26, 30}, 10, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintHarness h(8, 64, 64);
        h.state.settings.brushBilinear = false;
        h.state.brush.install(false, {{1, 2, 3, 4, 5, 6, 7, 8}}, 4, 2, 2, 1, std::nullopt, 0);
        h.state.chooseTool(ToolId::Paint);
        ASSERT_TRUE(startBrushStretch(h.state));
        // The press carries only the button bits; Shift takes part only in the move.
        h.down(20, 20, c.flags & kAnyButton);
        h.moveTo(c.to.x, c.to.y, c.flags);
        const BrushSet& set = h.state.activeBrush();
        EXPECT_EQ(set.width, c.width);
        EXPECT_EQ(set.height, c.height);
        // A horizontally mirrored brush puts its handle at the right edge, width; otherwise the
        // handle stays at 0.
        EXPECT_EQ(set.handleX, c.mirroredX ? c.width : 0);
    }
}

TEST(BrushTransformCommands, RotateToolTurnsFromItsCopyAndStatusShowsDegrees) {
    PaintHarness h(8, 64, 64);
    h.state.settings.brushBilinear = false;
    installCounting(h, 6, 2);
    h.state.chooseTool(ToolId::Paint);
    ASSERT_TRUE(startBrushRotate(h.state));
    h.down(30, 30);
    // Angles are measured from straight up. A drag to the right is a quarter turn, which makes the
    // 6 x 2 brush 2 x 6.
    h.moveTo(40, 30, kLeftButton);  // straight right: a quarter turn
    EXPECT_EQ(h.state.activeBrush().width, 2);
    EXPECT_EQ(h.state.activeBrush().height, 6);
    h.moveTo(30, 20, kLeftButton);  // straight up again: the original
    EXPECT_EQ(h.state.activeBrush().width, 6);
    // Each rotation starts again from the copy saved when the tool began, so returning to straight
    // up gives back the original frames exactly.
    EXPECT_EQ(h.state.activeBrush().frames, h.state.activeBrush().previous.frames);
    h.up(30, 20);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);

    struct Case {
        int px, py, cx, cy, degrees;
    };
    // Degrees run clockwise from straight up, where y is negative. For (1, 10) the angle is
    // atan2(1, −10), about 174.3, which gives 174.
    for (const Case& c : {Case{0, 0, 0, -5, 0}, Case{0, 0, 5, 0, 90}, Case{0, 0, -5, 0, -90}, Case{0, 0, 5, -5, 45},
                          Case{0, 0, 1, 10, 174}})
        EXPECT_EQ(brushRotationDegrees(c.px, c.py, c.cx, c.cy), c.degrees);
}

TEST(BrushTransformCommands, DeformRefusedWhenTheImageIsOnlySixPixelsLarger) {
    SettingsStore settings;
    // A 10 x 10 brush cannot be deformed in images 16 or 17 pixels wide; deform can start from 18
    // pixels. The height is always the width plus 4.
    for (auto [side, refused] : {std::pair{16, true}, std::pair{17, true}, std::pair{18, false}}) {
        PaintHarness h(8, side, side + 4);
        installCounting(h, 10, 10);
        h.state.chooseTool(ToolId::Paint);
        const bool started = startBrushDeform(h.state, settings);
        EXPECT_EQ(started, !refused) << side;
        if (refused) EXPECT_EQ(captions(h), std::vector<std::string>{"Deform Not Available"});
    }
}

TEST(BrushTransformCommands, DeformCornersStopFourPixelsInsideAndFinishingRestoresTheImage) {
    SettingsStore settings;
    PaintHarness h(8, 60, 50);
    h.clientW = 60;
    h.clientH = 50;
    h.fill(0);
    h.setPixel(3, 3, 9);
    installCounting(h, 20, 16);
    h.state.chooseTool(ToolId::Paint);
    // A snapshot of the untouched image bits, taken with the marker pixel at (3, 3), used later to
    // show that the preview left no trace.
    const std::vector<uint8_t> clean(h.image().GetBits(), h.image().GetBits() + h.image().ImageSize());
    auto isClean = [&] { return std::equal(clean.begin(), clean.end(), h.image().GetBits()); };

    ASSERT_TRUE(startBrushDeform(h.state, settings));
    // The first deform shows the "Deform Brush" hint and records it as done in the settings.
    EXPECT_EQ(captions(h), std::vector<std::string>{"Deform Brush"}) << "the hint, once";
    EXPECT_EQ(settings.getInt("Hints Done", "Deform Right Click", 0), 1);
    auto* tool = dynamic_cast<BrushDeformTool*>(h.state.currentTool());
    ASSERT_NE(tool, nullptr);
    // The simulated press at the middle of the view: corners at +-w/2, +-h/2.
    EXPECT_EQ(tool->quad()[0], (QuadPoint{20, 17}));
    EXPECT_EQ(tool->quad()[2], (QuadPoint{40, 33}));
    EXPECT_EQ(h.state.activeBrush().width, 20);
    EXPECT_EQ(h.state.activeBrush().height, 16);
    // Pixel (25, 21) is 5 right of and 4 below the corner (20, 17). Brush index 4 × 20 + 5 = 85
    // holds 1 + 85 = 86.
    EXPECT_EQ(h.pixel(25, 21), 86u) << "the brush is shown on the quad: brush pixel (5, 4)";

    // Drag the top-left corner far outside: it stops 4 pixels inside.
    h.down(19, 16);
    EXPECT_EQ(tool->grabbed(), 0);
    h.moveTo(-50, -70, kLeftButton);
    h.up(-50, -70);
    EXPECT_EQ(tool->quad()[0], (QuadPoint{4, 4}));
    // Clamped to (4, 4), the quad runs from (4, 4) to (40, 33), so the brush becomes 36 x 29.
    EXPECT_EQ(h.state.activeBrush().width, 36);
    EXPECT_EQ(h.state.activeBrush().height, 29);
    // The bottom-right corner beyond the other edges.
    h.down(41, 34);
    EXPECT_EQ(tool->grabbed(), 2);
    h.moveTo(500, 500, kLeftButton);
    h.up(500, 500);
    // 60 − 4 and 50 − 4: the same 4-pixel margin from the far edges.
    EXPECT_EQ(tool->quad()[2], (QuadPoint{56, 46}));
    // The centre handle moves every corner (each clamped).
    const auto handles = tool->handles();
    // Handle 8 is the centre handle; dragging it by (2, 1) shifts all corners by that amount.
    h.down(handles[8].x, handles[8].y);
    EXPECT_EQ(tool->grabbed(), 8);
    h.moveTo(handles[8].x + 2, handles[8].y + 1, kLeftButton);
    h.up(handles[8].x + 2, handles[8].y + 1);
    EXPECT_EQ(tool->quad()[0], (QuadPoint{6, 5}));
    // Corner 1 started at (40, 17), so it moves to (42, 18) without hitting a limit.
    EXPECT_EQ(tool->quad()[1], (QuadPoint{42, 18}));
    EXPECT_EQ(tool->quad()[2], (QuadPoint{56, 46})) << "already at the limit";

    // Other brush commands wait for the deform to end.
    h.prompter.records.clear();
    flipBrushCommand(h.state, BrushFlip::Horizontal);
    EXPECT_FALSE(startBrushDeform(h.state, settings));
    EXPECT_EQ(captions(h), (std::vector<std::string>{"Deforming Brush", "Deforming Brush"}));
    EXPECT_FALSE(h.state.chooseTool(ToolId::Fill));

    // Taking the preview off (as Undo, Save and frame changes do) leaves the
    // picture clean.
    h.state.previewOff();
    EXPECT_TRUE(isClean());
    // Any mouse move redraws the quad preview onto the image.
    h.moveTo(10, 10);  // the quad comes back
    EXPECT_FALSE(isClean());

    // A right click finishes.
    h.down(10, 10, kRightButton);
    h.up(10, 10);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    const BrushSet& set = h.state.activeBrush();
    EXPECT_EQ(set.handleX, set.width / 2);
    EXPECT_EQ(set.handleY, set.height / 2);
    h.state.previewOff();
    EXPECT_TRUE(isClean());

    // A second deform shows no hint.
    h.prompter.records.clear();
    ASSERT_TRUE(startBrushDeform(h.state, settings));
    EXPECT_TRUE(captions(h).empty());
    finishBrushDeform(h.state);  // Enter
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
}

TEST(BrushTransformCommands, DeformStatusBlinksOnTicksSixToTen) {
    const std::string normal = "Size: (8 x 8)    Coordinates: (1 x 1)    Colour: #0 (R:0 G:0 B:0)";
    const std::string blink = "Size: (8 x 8)    Coordinates: (1 x 1)      *** RIGHT CLICK MOUSE TO FINISH DEFORM ***";
    for (int tick = 0; tick < 22; ++tick)
        EXPECT_EQ(deformStatusText(normal, tick), tick % 11 >= 6 ? blink : normal) << tick;
}

}  // namespace
}  // namespace pixmara
