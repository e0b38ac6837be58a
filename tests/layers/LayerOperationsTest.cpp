// Operations on the layer list and the alpha channel, the compiled-image
// refresh, merging, and the messages of the Layer Editor guards.

#include <gtest/gtest.h>

#include "layers/AlphaChannel.h"
#include "layers/CompiledImage.h"
#include "layers/LayerMessages.h"
#include "layers/LayerOperations.h"
#include "layers/MergeLayers.h"
#include "layers/SavingLayers.h"
#include "platform/ScriptedPrompter.h"
#include "LayerTestSupport.h"

using namespace pixmara;
using namespace pixmara::test;
using platform::ScriptedPrompter;

namespace {

// Each test gets a fresh document holding one 6 by 4 true-colour frame of colour (10, 20, 30). The
// members are built in the order declared, so `doc` exists before `frame` is taken from it, and
// `prompter` exists before `services` stores its address. Reordering these fields would hand out
// references to unbuilt objects.
struct LayerOps : ::testing::Test {
    CAnimDoc doc;
    ScriptedPrompter prompter;
    // Counts calls of the view-update callback in `services`, so a test can check how many times
    // an operation asked for a redraw.
    int viewUpdates = 0;
    // The second member is the callback that raises `viewUpdates`; the third is left at its
    // default.
    LayerServices services{&prompter, [this] { ++viewUpdates; }, {}};
    AnimFrame& frame = addTrueColourFrame(doc, 6, 4, {10, 20, 30});

    // Layers with distinct solid colours, numbered from 1 by red = 40 * n.
    void giveLayers(int n) {
        // Layer i (from 0) is red 40 * (i + 1), so three layers are red 40, 80 and 120, all at
        // opacity 100 with transparent index 1. The loop restarts at i = 0 on each call, so
        // calling it twice appends a second layer of red 40 rather than red 80.
        for (int i = 0; i < n; ++i) frame.layers.push_back(makeLayer(6, 4, {40 * (i + 1), 0, 0}, 100, 1));
        // Resets the current layer to 0 even when layers were already there.
        frame.currentLayer = 0;
    }
    // Reads the red of pixel (0, 0), which is enough to tell the solid layers apart. A null image
    // gives -1, so a vanished undo owner never matches a real red value.
    static int redOf(const COXDIB* image) { return image ? pixelAt(*image, 0, 0)[0] : -1; }
};

}  // namespace

TEST_F(LayerOps, FirstLayerTakesThePictureAndTheUndoReferencesFollowIt) {
    // The step is recorded on the plain picture while the frame has no layers yet.
    const int step = rememberInUndo(doc, frame, frame.image);
    ASSERT_TRUE(addLayer(doc, frame, services));
    ASSERT_EQ(frame.layers.size(), 1u);
    EXPECT_EQ(frame.currentLayer, 0);
    // (5, 3) is the far corner of the 6 by 4 picture, so the whole copy reached layer 0.
    EXPECT_EQ(pixelAt(frame.layers[0].image, 5, 3), (Rgb{10, 20, 30}));
    // The step recorded on the picture now refers to the image of layer 0.
    EXPECT_EQ(undoOwner(doc, step), &frame.layers[0].image);
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(doc.saveAsRequired);
    EXPECT_EQ(viewUpdates, 1);

    // More layers may move the list; the reference still finds the picture.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(addLayer(doc, frame, services));
    // After those moves, the step still finds layer 0's image at its new address.
    EXPECT_EQ(undoOwner(doc, step), &frame.layers[0].image);
    const Layer& last = frame.layers.back();
    // All the layer's transparent colour, entry 0 of the colour table.
    const uint32_t key = doc.trueColourTable[0];
    EXPECT_EQ(pixelAt(last.image, 0, 0), (Rgb{colourRed(key), colourGreen(key), colourBlue(key)}));
    EXPECT_TRUE(last.visible);
    EXPECT_EQ(last.opacity, 100);
    EXPECT_EQ(last.transparentIndex, 0);
    // Adding layers leaves the current layer where it was.
    EXPECT_EQ(frame.currentLayer, 0);
}

TEST_F(LayerOps, NoLayerOnAPaletteImage) {
    // `Create(bits, width, height)` as in `solidImage`; an 8-bit picture is a palette image, so
    // `addLayer` must refuse it and leave the document unmodified.
    frame.image.Create(8, 6, 4);
    EXPECT_FALSE(addLayer(doc, frame, services));
    EXPECT_TRUE(frame.layers.empty());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(LayerOps, DeletingTheSecondOfTwoLayersReturnsToAPlainPictureEqualToLayerZero) {
    giveLayers(2);
    frame.currentLayer = 1;
    const int onLayer0 = rememberInUndo(doc, frame, frame.layers[0].image);
    const int onLayer1 = rememberInUndo(doc, frame, frame.layers[1].image);
    ASSERT_TRUE(deleteLayer(doc, frame, 1));
    EXPECT_TRUE(frame.layers.empty());
    // A current layer of -1 marks a frame with no layers.
    EXPECT_EQ(frame.currentLayer, -1);
    // The plain picture takes layer 0's pixels (red 40), not those of the deleted current layer.
    EXPECT_EQ(pixelAt(frame.image, 2, 2), (Rgb{40, 0, 0}));
    EXPECT_EQ(undoOwner(doc, onLayer0), &frame.image);
    // The image of the deleted layer is gone, so its step reports no owner.
    EXPECT_EQ(undoOwner(doc, onLayer1), nullptr);
    // The test expects deleting to set `savedShow`.
    EXPECT_TRUE(doc.savedShow);
}

// After the delete, the two survivors sit at indices 0 and 1 and must keep their own visibility,
// opacity and transparent index. They must not take those fields from the slot they move into.
TEST_F(LayerOps, DeletingLayerZeroOfThreeKeepsTheFieldsOfTheLayersThatMoveDown) {
    giveLayers(3);
    frame.layers[1].opacity = 40;
    frame.layers[1].transparentIndex = 7;
    frame.layers[2].visible = false;
    frame.layers[2].opacity = 60;
    frame.layers[2].transparentIndex = 9;
    const int onLayer2 = rememberInUndo(doc, frame, frame.layers[2].image);
    // Cleared first, so the later check proves that `deleteLayer` itself sets `savedShow`.
    doc.savedShow = false;
    ASSERT_TRUE(deleteLayer(doc, frame, 0));
    ASSERT_EQ(frame.layers.size(), 2u);
    // Red 80 was layer 1 before the delete.
    EXPECT_EQ(redOf(&frame.layers[0].image), 80);
    EXPECT_TRUE(frame.layers[0].visible);
    EXPECT_EQ(frame.layers[0].opacity, 40);
    EXPECT_EQ(frame.layers[0].transparentIndex, 7);
    EXPECT_FALSE(frame.layers[1].visible);
    EXPECT_EQ(frame.layers[1].opacity, 60);
    EXPECT_EQ(frame.layers[1].transparentIndex, 9);
    EXPECT_EQ(frame.currentLayer, 0);
    EXPECT_TRUE(doc.savedShow);
    // Red 120 is the old layer 2, now at index 1.
    EXPECT_EQ(redOf(undoOwner(doc, onLayer2)), 120) << "the step follows its layer down";
}

TEST_F(LayerOps, DeletingMakesTheNewCurrentLayerVisible) {
    giveLayers(3);
    frame.currentLayer = 2;
    // The layer that will become current is hidden, so the test can see the delete show it.
    frame.layers[1].visible = false;
    ASSERT_TRUE(deleteLayer(doc, frame, 2));
    EXPECT_EQ(frame.currentLayer, 1);
    EXPECT_TRUE(frame.layers[1].visible);
    // A negative index is refused.
    EXPECT_FALSE(deleteLayer(doc, frame, -1));
}

// Opacities are set so the test can see that they stay in their slots while the pixels move.
TEST_F(LayerOps, SwappingExchangesImagesOnlyAndUndoFollowsThePixels) {
    giveLayers(3);
    frame.layers[0].opacity = 11;
    frame.layers[2].opacity = 33;
    const int onFirst = rememberInUndo(doc, frame, frame.layers[0].image);
    const int onThird = rememberInUndo(doc, frame, frame.layers[2].image);
    ASSERT_TRUE(swapLayers(doc, frame, 0, 2));
    // The images of layers 0 and 2 traded places: red 120 is now first and red 40 last.
    EXPECT_EQ(redOf(&frame.layers[0].image), 120);
    EXPECT_EQ(redOf(&frame.layers[2].image), 40);
    EXPECT_EQ(frame.layers[0].opacity, 11);
    EXPECT_EQ(frame.layers[2].opacity, 33);
    // The step recorded on layer 0's pixels (red 40) now owns the image at index 2.
    EXPECT_EQ(redOf(undoOwner(doc, onFirst)), 40);
    EXPECT_EQ(redOf(undoOwner(doc, onThird)), 120);
    // Index 3 is past the end of three layers, so the swap is refused.
    EXPECT_FALSE(swapLayers(doc, frame, 0, 3));
}

TEST_F(LayerOps, CollapseNeedsOneLayerAndNoAlphaChannel) {
    giveLayers(1);
    giveAlpha(frame, 255);
    // A single layer cannot be collapsed while an alpha channel exists.
    EXPECT_FALSE(collapseLayers(doc, frame));
    // Both the plane and the flag are cleared before the collapse is retried.
    frame.alpha.reset();
    frame.hasAlpha = false;
    EXPECT_TRUE(collapseLayers(doc, frame));
    EXPECT_TRUE(frame.layers.empty());
}

TEST_F(LayerOps, RefreshBuildsOncePerChange) {
    giveLayers(2);
    frame.layers[1].opacity = 50;
    // `true` means a build took place. Layer 1 (red 80) at opacity 50 over layer 0 (red 40) gives
    // 40 + (80 - 40) * 50 / 100 = 60.
    EXPECT_TRUE(refreshCompiledImage(doc, frame, services));
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{60, 0, 0}));
    // A second refresh with nothing changed builds nothing and returns `false`.
    EXPECT_FALSE(refreshCompiledImage(doc, frame, services)) << "nothing changed";

    // Changing pixels directly does not mark the frame stale.
    setPixel(frame.layers[1].image, 0, 0, {0, 0, 1});
    // Marks the frame stale so the next refresh rebuilds it. Red 40 halfway toward 0 then gives
    // 20.
    invalidateCompiledImage(frame);
    EXPECT_TRUE(refreshCompiledImage(doc, frame, services));
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{20, 0, 0}));

    // During playback a built frame stays as it is.
    doc.playback.playing = true;
    // While playback runs, a frame that is already built is left alone.
    EXPECT_FALSE(refreshCompiledImage(doc, frame, services));
    // Marks every frame of the document stale, which forces a rebuild even during playback.
    invalidateCompiledImages(doc);
    EXPECT_TRUE(refreshCompiledImage(doc, frame, services));
}

TEST_F(LayerOps, RefreshGivesAFrameWithAShownAlphaChannelItsFirstLayer) {
    // The plane is all 0 and shown, while the frame still has no layers.
    giveAlpha(frame, 0);
    doc.trueColourTable[0] = makeColour(1, 2, 3);
    EXPECT_TRUE(refreshCompiledImage(doc, frame, services));
    ASSERT_EQ(frame.layers.size(), 1u);
    // The refresh makes layer 0 from the picture's own pixels.
    EXPECT_EQ(pixelAt(frame.layers[0].image, 0, 0), (Rgb{10, 20, 30}));
    // Alpha 0 lets the colour of table entry 0 through instead of the picture.
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{1, 2, 3})) << "alpha 0 shows the base colour";
    EXPECT_TRUE(frame.compositeBuilt);

    // A second frame, turned into an 8-bit palette picture.
    AnimFrame& palette = *doc.CreateFrames(1);
    palette.image.Create(8, 4, 4);
    // A palette frame gets no build (`false`) but is still marked built, so it is not tried again.
    EXPECT_FALSE(refreshCompiledImage(doc, palette, services));
    EXPECT_TRUE(palette.compositeBuilt);
}

TEST_F(LayerOps, CreatingTheAlphaChannel) {
    ASSERT_TRUE(createAlphaChannel(doc, frame, services));
    ASSERT_TRUE(frame.alpha);
    const COXDIB& a = *frame.alpha;
    // The plane is 8-bit and the same size as the 6 by 4 picture.
    EXPECT_EQ(a.GetBitCount(), 8);
    EXPECT_EQ(a.Width(), 6);
    EXPECT_EQ(a.Height(), 4);
    // The marker is kept in the low byte of `flags`.
    EXPECT_EQ(a.flags & 0xFF, kAlphaPlaneMarker);
    // The palette is a grey ramp: entry i is (i, i, i), checked at both ends and in the middle.
    for (int i : {0, 1, 128, 255}) EXPECT_EQ(a.GetPaletteEntry(i), makeColour(uint8_t(i), uint8_t(i), uint8_t(i)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(a.Row(y)[x], 255);
    EXPECT_TRUE(frame.hasAlpha && frame.alphaShown);
    EXPECT_EQ(frame.alphaForeground, 128);
    EXPECT_EQ(frame.alphaBackground, 255);
    EXPECT_TRUE(doc.saveAsRequired && doc.isModified());
    EXPECT_EQ(frame.layers.size(), 1u) << "the refresh made layer 0";
    // With alpha 255 everywhere, the compiled picture equals the original colour.
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{10, 20, 30}));
}

TEST_F(LayerOps, AlphaChannelNeedsTrueColour) {
    // Only true-colour frames can get an alpha channel; this 8-bit picture shows one message and
    // gets no plane.
    frame.image.Create(8, 6, 4);
    EXPECT_FALSE(createAlphaChannel(doc, frame, services));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Layers Not Available");
    EXPECT_EQ(prompter.messages()[0].text,
              "Alpha channel capabilities are only available for True Colour images. Please convert image to True "
              "Colour first.");
    EXPECT_FALSE(frame.alpha);
}

TEST_F(LayerOps, DeletingTheAlphaChannelCollapsesASingleLayer) {
    ASSERT_TRUE(createAlphaChannel(doc, frame, services));
    // A step recorded on the alpha plane, to check that it vanishes with the plane.
    const int onAlpha = rememberInUndo(doc, frame, *frame.alpha);
    frame.editingAlpha = true;
    // Cleared so the test can see the delete set it again.
    doc.saveAsRequired = false;
    ASSERT_TRUE(deleteAlphaChannel(doc, frame, services));
    EXPECT_FALSE(frame.hasAlpha || frame.editingAlpha || frame.alpha);
    EXPECT_TRUE(frame.layers.empty());
    EXPECT_TRUE(doc.saveAsRequired);
    // The plane is gone, so the step has no owner.
    EXPECT_EQ(undoOwner(doc, onAlpha), nullptr);

    giveLayers(3);
    giveAlpha(frame, 255);
    // After the delete with three layers, the current layer is expected to equal this scroll value
    // of 2, not the 0 set by `giveLayers`.
    doc.layerScroll = 2;
    ASSERT_TRUE(deleteAlphaChannel(doc, frame, services));
    EXPECT_EQ(frame.currentLayer, 2);
    EXPECT_EQ(frame.layers.size(), 3u);
}

TEST_F(LayerOps, CalculateMakesTheKeyColourTransparent) {
    giveLayers(2);
    // 128 is neither result value, so both checked values must be written by the calculation.
    giveAlpha(frame, 128);
    doc.background = 5;
    // The background index picks the key colour (80, 0, 0), which equals layer 1's red.
    doc.trueColourTable[5] = makeColour(80, 0, 0);
    frame.currentLayer = 1;  // the edited image is layer 1, red 80
    setPixel(frame.layers[1].image, 2, 1, {7, 7, 7});
    ASSERT_TRUE(calculateAlphaChannel(doc, frame, services));
    // A pixel of key colour becomes fully transparent.
    EXPECT_EQ(frame.alpha->Row(0)[0], 0);
    // A pixel that differs from the key becomes fully opaque.
    EXPECT_EQ(frame.alpha->Row(1)[2], 255);

    // While the alpha channel is edited: the layers composed without the
    // alpha step, keyed on layer 0's transparent colour.
    frame.editingAlpha = true;
    frame.layers[1].opacity = 50;
    // While editing the alpha channel, the key is layer 0's transparent colour. `giveLayers` set
    // that to index 1, so entry 1 becomes (60, 0, 0).
    doc.trueColourTable[1] = makeColour(60, 0, 0);
    ASSERT_TRUE(calculateAlphaChannel(doc, frame, services));
    EXPECT_EQ(frame.alpha->Row(0)[0], 0) << "40 half way to 80 is 60";
    // (7, 7, 7) blended with red 40 does not give (60, 0, 0), so this pixel stays opaque.
    EXPECT_EQ(frame.alpha->Row(1)[2], 255);

    frame.layers.clear();
    // With no layers there is no layer 0 to read the key from.
    EXPECT_FALSE(calculateAlphaChannel(doc, frame, services)) << "needs a layer 0";
}

TEST_F(LayerOps, MergeKeepsTheMergedLayerAndTheHiddenOne) {
    giveLayers(3);
    // Layers 0 and 1 are visible and blend to red 60; hidden layer 2 is expected to stay apart
    // from the merge.
    frame.layers[1].opacity = 50;
    frame.layers[2].visible = false;
    frame.currentLayer = 2;
    // Set away from 0 so the test can see the merge reset it.
    doc.layerScroll = 1;
    doc.savedShow = false;
    // The merge first asks for confirmation in a dialog, which is accepted here.
    prompter.acceptDialog();
    ASSERT_TRUE(mergeLayers(doc, &frame, services));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].caption, "Merge Layers/Alpha Channel");
    ASSERT_EQ(frame.layers.size(), 2u);
    EXPECT_EQ(redOf(&frame.layers[0].image), 60);
    EXPECT_EQ(redOf(&frame.layers[1].image), 120);
    // The kept layer stays hidden and moves down to index 1.
    EXPECT_FALSE(frame.layers[1].visible);
    EXPECT_EQ(frame.currentLayer, 0);
    EXPECT_EQ(doc.layerScroll, 0);
    EXPECT_TRUE(doc.savedShow);
    EXPECT_TRUE(doc.isModified());
}

// Merging records no step of its own, but the steps taken before it follow
// the images: a stroke on layer 0 is undone in the merged picture, one on
// a merged-away layer is passed over.
TEST_F(LayerOps, MergeTakesTheUndoStepsOfTheLayersAlong) {
    giveLayers(2);
    // Index 0 and a fill with table entry 0 make layer 1 transparent everywhere, so after the
    // merge only its painted pixel shows.
    frame.layers[1].transparentIndex = 0;
    fill(frame.layers[1].image, {colourRed(doc.trueColourTable[0]), colourGreen(doc.trueColourTable[0]),
                                 colourBlue(doc.trueColourTable[0])});  // all holes
    const int onLayer0 = rememberInUndo(doc, frame, frame.layers[0].image);
    // The stroke on layer 0 comes after its step, so the step holds the plain red 40.
    setPixel(frame.layers[0].image, 1, 1, {200, 0, 0});
    const int onLayer1 = rememberInUndo(doc, frame, frame.layers[1].image);
    // The stroke on layer 1 is recorded last, so it is undone first.
    setPixel(frame.layers[1].image, 2, 2, {0, 200, 0});
    prompter.acceptDialog();
    ASSERT_TRUE(mergeLayers(doc, &frame, services));
    ASSERT_TRUE(frame.layers.empty());
    // Layer 0's step now refers to the merged picture.
    EXPECT_EQ(undoOwner(doc, onLayer0), &frame.image);
    // Layer 1's image was merged away, so its step has no owner.
    EXPECT_EQ(undoOwner(doc, onLayer1), nullptr);
    EXPECT_EQ(pixelAt(frame.image, 2, 2), (Rgb{0, 200, 0}));

    UndoHooks hooks;
    // The newest step, on the vanished layer 1, is passed over.
    EXPECT_EQ(undoStep(doc, prompter, hooks), UndoResult::Skipped);
    // Layer 0's step is exchanged into the merged picture.
    EXPECT_EQ(undoStep(doc, prompter, hooks), UndoResult::Exchanged);
    // The whole snapshot of layer 0 comes back. That snapshot was taken before either stroke, so
    // both (1, 1) and the merged-in green at (2, 2) return to red 40.
    EXPECT_EQ(pixelAt(frame.image, 1, 1), (Rgb{40, 0, 0}));
    EXPECT_EQ(pixelAt(frame.image, 2, 2), (Rgb{40, 0, 0}));
}

TEST_F(LayerOps, MergeWithDeleteInvisibleAndAShownAlphaGivesAPlainPicture) {
    giveLayers(3);
    frame.layers[2].visible = false;
    giveAlpha(frame, 0);
    // Entry 1 is the transparent index `giveLayers` gave every layer; with alpha 0 everywhere it
    // is the colour expected to be left after the merge.
    doc.trueColourTable[1] = makeColour(0, 0, 9);
    // The handler checks the dialog's starting state, sets the option, and returns `true` to
    // accept.
    prompter.onDialog<MergeLayersDialog>([](MergeLayersDialog& d) {
        EXPECT_FALSE(d.deleteInvisible) << "starts clear";
        d.deleteInvisible = true;
        return true;
    });
    ASSERT_TRUE(mergeLayers(doc, &frame, services));
    EXPECT_TRUE(frame.layers.empty());
    EXPECT_FALSE(frame.alpha);
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{0, 0, 9})) << "the alpha was applied before it went";
}

TEST_F(LayerOps, MergeKeepsAHiddenAlphaChannelAndStopsOnNo) {
    giveLayers(2);
    // The third argument is `false`, so the alpha channel exists but is hidden.
    giveAlpha(frame, 0, false);
    prompter.cancelDialog();
    // A cancelled dialog stops the merge and leaves the document unmodified.
    EXPECT_FALSE(mergeLayers(doc, &frame, services));
    EXPECT_EQ(frame.layers.size(), 2u);
    EXPECT_FALSE(doc.isModified());

    prompter.acceptDialog();
    ASSERT_TRUE(mergeLayers(doc, &frame, services));
    EXPECT_TRUE(frame.alpha);
    EXPECT_EQ(frame.layers.size(), 1u) << "layer 0 stays beside the alpha channel";
    // A null frame is refused.
    EXPECT_FALSE(mergeLayers(doc, nullptr, services));
}

TEST_F(LayerOps, MergeIsEnabledForTwoLayersOrAnAlphaChannelOnTrueColour) {
    // A plain frame with no layers cannot merge.
    EXPECT_FALSE(mergeLayersEnabled(frame));
    giveLayers(1);
    EXPECT_FALSE(mergeLayersEnabled(frame));
    // The second call appends another layer, giving two.
    giveLayers(1);
    EXPECT_TRUE(mergeLayersEnabled(frame));
    frame.layers.clear();
    giveAlpha(frame, 255);
    EXPECT_TRUE(mergeLayersEnabled(frame));
    // Turned to 8-bit while the alpha plane stays, which disables merging.
    frame.image.Create(8, 6, 4);
    EXPECT_FALSE(mergeLayersEnabled(frame));
}

// The cases run in order of precedence. The AVI path is refused even at 24 bits, and only a 24-bit
// image outside an AVI is allowed, alpha or not.
TEST(LayerEditorGuard, RefusalsInOrder) {
    struct Case {
        const char* path;
        int bits;
        bool alpha;
        const char* text;  // nullptr: allowed
    };
    const Case cases[] = {
        {"/tmp/clip.AVI", 24, false,
         "Layers are unavailable for this AVI.\nPlease save in a different format, or as seperate images first."},
        {"/tmp/a.png", 8, true,
         "This non True Colour image was loaded with an alpha channel.\nFor simplicity, and due to the rarity of "
         "this kind of image,\nPixmara alpha channels are only available for True Colour images.\nPlease "
         "convert image to True Colour first.\nYou can convert back to non True Colour before saving if you wish."},
        {"/tmp/a.png", 8, false,
         "Layer capabilities are only available for True Colour images. Please convert image to True Colour "
         "first."},
        {"/tmp/a.png", 24, true, nullptr},
    };
    for (const Case& c : cases) {
        // A new document and prompter for each case, so the message counts do not carry over
        // between cases.
        CAnimDoc doc;
        doc.path = c.path;
        AnimFrame& frame = *doc.CreateFrames(1);
        frame.image.Create(c.bits, 4, 4);
        frame.hasAlpha = c.alpha;
        ScriptedPrompter prompter;
        EXPECT_EQ(layerEditorAllowed(doc, frame, prompter), c.text == nullptr) << c.path;
        if (c.text) {
            ASSERT_EQ(prompter.messages().size(), 1u);
            EXPECT_EQ(prompter.messages()[0].caption, "Layers Not Available");
            EXPECT_EQ(prompter.messages()[0].text, c.text);
        } else {
            // An allowed case raises no message or dialog at all.
            EXPECT_TRUE(prompter.records.empty());
        }
    }
}

TEST(LayerEditorGuard, PaletteCommandsLeaveTheAlphaPaletteAlone) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 2, 2, {0, 0, 0});
    ScriptedPrompter prompter;
    // A frame that is not editing an alpha channel returns `true` and raises no message.
    EXPECT_TRUE(refuseAlphaPaletteChange(frame, prompter));
    giveAlpha(frame, 255);
    frame.editingAlpha = true;
    // While the alpha channel is being edited, the call returns `false` and shows one message.
    EXPECT_FALSE(refuseAlphaPaletteChange(frame, prompter));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Alpha Channel Palette");
    EXPECT_EQ(prompter.messages()[0].text, "You cannot alter the alpha channel palette.");
}

TEST_F(LayerOps, SavingAFrameWithNoVisibleLayerShowsLayerZeroForTheSave) {
    giveLayers(2);
    frame.layers[0].visible = frame.layers[1].visible = false;
    {
        // While `shown` lives, layer 0 is made visible and the picture is rebuilt for writing. The
        // destructor at the end of the block hides the layer again.
        FirstLayerShownForSaving shown(doc, frame, &prompter);
        EXPECT_TRUE(shown.applied());
        EXPECT_TRUE(frame.layers[0].visible);
        EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{40, 0, 0})) << "the picture written";
    }
    EXPECT_FALSE(frame.layers[0].visible);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "No Layers Visible");
    EXPECT_EQ(prompter.messages()[0].text,
              "You currently have no visible layers selected for an image. The first layer will be used.");

    // Without a prompter the fallback still applies but raises no message.
    FirstLayerShownForSaving quiet(doc, frame, nullptr);  // later images of a batch
    EXPECT_TRUE(quiet.applied());
    EXPECT_EQ(prompter.messages().size(), 1u);
    frame.layers[1].visible = true;
    // Layer 1 is now visible, so no fallback is needed.
    FirstLayerShownForSaving notNeeded(doc, frame, &prompter);
    EXPECT_FALSE(notNeeded.applied());
}
