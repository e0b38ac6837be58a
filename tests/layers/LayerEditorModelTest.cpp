// The Image Layers window's logic: layerSlots over layerScroll, which controls
// show, selection with its Show and colour bookkeeping, and the buttons.

#include <gtest/gtest.h>

#include "layers/LayerEditorModel.h"
#include "platform/ScriptedPrompter.h"
#include "LayerTestSupport.h"

using namespace pixmara;
using namespace pixmara::test;
using platform::Answer;
using platform::ScriptedPrompter;

namespace {

// Members initialise in order, so doc exists before frame is added to it. The model gets the
// prompter and a callback that counts change notifications, and the third services member is left
// empty. The constructor then binds the model to frame 0.
struct EditorModel : ::testing::Test {
    std::unique_ptr<CAnimDoc> doc = std::make_unique<CAnimDoc>();
    ScriptedPrompter prompter;
    int changes = 0;
    LayerEditorModel model{LayerServices{&prompter, [this] { ++changes; }, {}}};
    AnimFrame* frame = &addTrueColourFrame(*doc, 5, 3, {10, 20, 30});

    EditorModel() { model.setDocument(doc.get(), 0); }

    void giveLayers(int n) {
        // Layer i is filled with red 40 * (i + 1), so layers 0, 1 and 2 hold 40, 80 and 120. All
        // use transparent index 0.
        for (int i = 0; i < n; ++i) frame->layers.push_back(makeLayer(5, 3, {40 * (i + 1), 0, 0}, 100, 0));
        frame->currentLayer = 0;
    }
};

}  // namespace

// The first New on a frame without layers makes two layers: a copy of the picture, and a blank
// layer filled with its own transparent colour.
TEST_F(EditorModel, NewOnAPlainFrameGivesThePictureAndABlankLayerToPaintOn) {
    // A background of 7 lets the test see that layer 0 takes the old background as its transparent
    // index.
    doc->background = 7;
    ASSERT_TRUE(model.newLayer());
    ASSERT_EQ(frame->layers.size(), 2u);
    EXPECT_EQ(pixelAt(frame->layers[0].image, 4, 2), (Rgb{10, 20, 30}));
    // The new layer is its own transparent colour, entry 0 of the colour
    // table (white in the default table), and is the one painted on.
    const uint32_t key = doc->trueColourTable[0];
    const Rgb keyRgb{colourRed(key), colourGreen(key), colourBlue(key)};
    EXPECT_EQ(keyRgb, (Rgb{255, 255, 255}));
    EXPECT_EQ(frame->layers[1].transparentIndex, 0);
    EXPECT_EQ(pixelAt(frame->layers[1].image, 4, 2), keyRgb);
    EXPECT_EQ(frame->currentLayer, 1);
    EXPECT_EQ(doc->background, 0) << "the background colour is the selected layer's transparent colour";
    EXPECT_EQ(frame->layers[0].transparentIndex, 7) << "the layer left keeps the background it had";
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(changes, 1) << "the views hear of it once";
    EXPECT_TRUE(frame->compositeBuilt);
    EXPECT_EQ(pixelAt(frame->image, 0, 0), (Rgb{10, 20, 30})) << "the new layer hides nothing";

    ASSERT_TRUE(model.newLayer());
    EXPECT_EQ(frame->layers.size(), 3u) << "later News add one layer";
    EXPECT_EQ(frame->currentLayer, 2);
    // With three layers the scroll maximum is 2.
    EXPECT_EQ(model.state().scrollMaximum, 2);
    ASSERT_TRUE(model.newLayer());
    EXPECT_EQ(frame->currentLayer, 3);
    // After the fourth layer, the slots scroll so the newest layer sits in the bottom slot of
    // three.
    EXPECT_EQ(model.state().layerSlots[2].layerIndex, 3) << "the new layer shows in the bottom slot";
    EXPECT_TRUE(model.state().layerSlots[2].outlined);
    EXPECT_EQ(pixelAt(frame->image, 4, 2), (Rgb{10, 20, 30}));
}

TEST_F(EditorModel, NewRefusesPaletteImages) {
    // Making the picture an 8-bit palette image causes New to refuse.
    frame->image.Create(8, 5, 3);
    EXPECT_FALSE(model.newLayer());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Layers Not Available");
    EXPECT_EQ(prompter.messages()[0].text,
              "Layer capabilities are only available for True Colour images. Please convert image to True Colour "
              "first.");
}

// Scrolling by 1 shows layers 1 to 3, captioned from 1 as "Layer 2" to "Layer 4". setScroll(9) is
// clamped to 3, the last layer index, and stored in doc->layerScroll.
TEST_F(EditorModel, SlotsFollowTheScrollPosition) {
    giveLayers(4);
    model.setScroll(1);
    const auto s = model.state();
    EXPECT_EQ(s.layerSlots[0].caption, "Layer 2");
    EXPECT_EQ(s.layerSlots[1].caption, "Layer 3");
    EXPECT_EQ(s.layerSlots[2].caption, "Layer 4");
    EXPECT_EQ(s.layerSlots[2].layerIndex, 3);
    EXPECT_EQ(s.scrollPosition, 1);
    EXPECT_EQ(s.scrollMaximum, 3);
    EXPECT_EQ(s.scrollPage, 3);
    model.setScroll(9);
    EXPECT_EQ(doc->layerScroll, 3);
    EXPECT_FALSE(model.state().layerSlots[1].captionVisible) << "no fifth layer";
}

// The Show box is hidden for layer 0 and for the lowest visible layer. The alpha button reads
// Create or Delete, depending on whether the channel exists.
TEST_F(EditorModel, WhichControlsShow) {
    giveLayers(3);
    frame->layers[0].visible = false;  // layer 1 is the lowest visible one
    auto s = model.state();
    EXPECT_FALSE(s.layerSlots[0].showVisible) << "layer 0";
    EXPECT_FALSE(s.layerSlots[1].showVisible) << "lowest visible layer";
    EXPECT_TRUE(s.layerSlots[2].showVisible);
    EXPECT_EQ(s.layerSlots[2].opacityText, "100");
    EXPECT_TRUE(s.layerSlots[0].outlined);
    EXPECT_TRUE(s.deleteEnabled && s.swapEnabled);
    EXPECT_EQ(s.alphaButtonText, "Create");
    EXPECT_FALSE(s.calculateEnabled || s.alphaShowVisible);

    giveAlpha(*frame, 255);
    s = model.state();
    EXPECT_EQ(s.alphaButtonText, "Delete");
    EXPECT_TRUE(s.calculateEnabled && s.alphaShowVisible);
    ASSERT_TRUE(model.selectAlpha());
    s = model.state();
    EXPECT_FALSE(s.alphaShowVisible) << "not while the alpha channel is edited";
    EXPECT_FALSE(s.deleteEnabled);
    EXPECT_TRUE(s.alphaOutlined);
    EXPECT_FALSE(s.layerSlots[0].outlined);

    // With one layer, swapping is disabled and slot 1 is empty.
    frame->layers.resize(1);
    s = model.state();
    EXPECT_FALSE(s.swapEnabled);
    EXPECT_FALSE(s.layerSlots[1].captionVisible || s.layerSlots[1].showVisible);
}

// Selecting a hidden layer makes it visible only until another layer is selected.
TEST_F(EditorModel, SelectingAHiddenLayerShowsItOnlyWhileSelected) {
    giveLayers(3);
    frame->layers[2].visible = false;
    ASSERT_TRUE(model.selectSlot(2));
    EXPECT_EQ(frame->currentLayer, 2);
    EXPECT_TRUE(frame->layers[2].visible);
    // Layer 2, red 120 at 100 %, now covers the others.
    EXPECT_EQ(pixelAt(frame->image, 0, 0), (Rgb{120, 0, 0}));
    ASSERT_TRUE(model.selectSlot(1));
    EXPECT_FALSE(frame->layers[2].visible);
    EXPECT_TRUE(frame->layers[1].visible);
    // Layer 2 is hidden again, so layer 1, red 80, is on top.
    EXPECT_EQ(pixelAt(frame->image, 0, 0), (Rgb{80, 0, 0}));
}

TEST_F(EditorModel, ShowingTheSelectedLayerIsWhatItReturnsTo) {
    giveLayers(3);
    frame->layers[2].visible = false;
    ASSERT_TRUE(model.selectSlot(2));
    // Ticking Show while the layer is selected makes its visibility stay after it is deselected.
    ASSERT_TRUE(model.setShow(2, true));
    ASSERT_TRUE(model.selectSlot(1));
    EXPECT_TRUE(frame->layers[2].visible);
}

// While the alpha channel is edited, the document's painting colours are swapped for the frame's
// alpha greys.
TEST_F(EditorModel, TheAlphaGreyLevelsSwapInAndOut) {
    giveLayers(2);
    frame->layers[1].transparentIndex = 7;
    giveAlpha(*frame, 255);
    frame->alphaForeground = 128;
    frame->alphaBackground = 255;
    doc->foreground = 5;
    doc->background = 0;

    ASSERT_TRUE(model.selectAlpha());
    EXPECT_TRUE(frame->editingAlpha);
    // currentLayer is -1 while the alpha channel is being edited.
    EXPECT_EQ(frame->currentLayer, -1);
    EXPECT_TRUE(model.alphaSelected());
    EXPECT_EQ(doc->foreground, 128);
    EXPECT_EQ(doc->background, 255);
    EXPECT_EQ(&frame->editedImage(), frame->alpha.get());

    doc->foreground = 200;  // the user picks another grey
    // Leaving the alpha channel saves the grey that was changed, 200, into alphaForeground. It
    // restores foreground 5, and the background comes from the selected layer's transparent index.
    ASSERT_TRUE(model.selectSlot(1));
    EXPECT_EQ(frame->alphaForeground, 200);
    EXPECT_EQ(frame->alphaBackground, 255);
    EXPECT_EQ(doc->foreground, 5);
    EXPECT_EQ(doc->background, 7) << "the layer's transparent colour";
    EXPECT_FALSE(frame->editingAlpha);

    ASSERT_TRUE(model.selectAlpha());
    EXPECT_EQ(doc->foreground, 200);
    EXPECT_EQ(frame->layers[1].transparentIndex, 7);
}

TEST_F(EditorModel, LeavingALayerKeepsTheBackgroundAsItsTransparentColour) {
    giveLayers(2);
    ASSERT_TRUE(model.selectSlot(1));
    // The background in use when layer 1 is left becomes layer 1's transparent index. Entering
    // layer 0 sets the background to layer 0's index, 0.
    doc->background = 9;
    ASSERT_TRUE(model.selectSlot(0));
    EXPECT_EQ(frame->layers[1].transparentIndex, 9);
    EXPECT_EQ(doc->background, 0);
    EXPECT_NE(doc->foreground, doc->background);
}

TEST_F(EditorModel, OpacityIsClampedWhileTyping) {
    giveLayers(2);
    struct Case {
        const char* typed;
        const char* shown;
        int opacity;
    } cases[] = {{"250", "100", 100}, {"-3", "0", 0}, {"42", "42", 42}, {"", "", 0}, {"99999999999", "100", 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.editOpacity(1, c.typed), c.shown) << c.typed;
        EXPECT_EQ(frame->layers[1].opacity, c.opacity) << c.typed;
    }
}

TEST_F(EditorModel, DeleteAsksFirst) {
    giveLayers(3);
    frame->currentLayer = 2;
    prompter.answer(Answer::No);
    EXPECT_FALSE(model.deleteLayer());
    EXPECT_EQ(frame->layers.size(), 3u);
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(model.deleteLayer());
    EXPECT_EQ(frame->layers.size(), 2u);
    // records keeps every prompt in order, so the second entry is the Yes question.
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(prompter.records[1].caption, "Confirm Delete");
    EXPECT_EQ(prompter.records[1].text, "Are you sure you want to delete this layer?");
}

// In swap mode, clicking slot 2 exchanges the images of the selected layer 0 and layer 2, moves
// the selection to the clicked layer and leaves swap mode.
TEST_F(EditorModel, SwapModeExchangesWithTheClickedLayer) {
    giveLayers(3);
    model.startSwap();
    EXPECT_TRUE(model.state().swapMode);
    ASSERT_TRUE(model.selectSlot(2));
    EXPECT_FALSE(model.swapMode());
    EXPECT_EQ(pixelAt(frame->layers[0].image, 0, 0)[0], 120);
    EXPECT_EQ(pixelAt(frame->layers[2].image, 0, 0)[0], 40);
    EXPECT_EQ(frame->currentLayer, 2);
}

TEST_F(EditorModel, CreateAndDeleteTheAlphaChannel) {
    doc->foreground = 3;
    // Creating the alpha channel on a frame without layers also leaves the frame with one layer.
    ASSERT_TRUE(model.createOrDeleteAlpha());
    EXPECT_TRUE(frame->hasAlpha);
    EXPECT_EQ(frame->layers.size(), 1u);
    ASSERT_TRUE(model.selectAlpha());

    // Delete asks first: No keeps the channel, and Yes removes it together with the layers.
    prompter.answer(Answer::No);
    EXPECT_FALSE(model.createOrDeleteAlpha());
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(model.createOrDeleteAlpha());
    EXPECT_EQ(prompter.records.back().text, "Are you sure you want to delete the Alpha Channel?");
    EXPECT_FALSE(frame->hasAlpha);
    EXPECT_TRUE(frame->layers.empty());
    // Selecting the alpha channel had swapped in its greys, and deleting it brings back foreground
    // 3.
    EXPECT_EQ(doc->foreground, 3) << "painting colours come back with the alpha channel gone";
}

TEST_F(EditorModel, ShowBoxesAndAClosedDocument) {
    giveLayers(2);
    giveAlpha(*frame, 0);
    ASSERT_TRUE(model.setShow(1, false));
    EXPECT_FALSE(frame->layers[1].visible);
    ASSERT_TRUE(model.setAlphaShown(false));
    EXPECT_FALSE(frame->alphaShown);
    // setShow on a slot with no layer fails.
    EXPECT_FALSE(model.setShow(2, true)) << "no third layer";

    // Once the document is destroyed, the model no longer refers to a frame, and New is both
    // refused and disabled.
    doc.reset();
    EXPECT_EQ(model.frame(), nullptr);
    EXPECT_FALSE(model.newLayer());
    EXPECT_FALSE(model.state().newEnabled);
}

TEST_F(EditorModel, SelectionNeedsATrueColourPicture) {
    giveLayers(2);
    giveAlpha(*frame, 255);
    frame->image.Create(8, 5, 3);
    // On a palette picture, selecting a layer fails without a message, while selecting the alpha
    // channel shows one.
    EXPECT_FALSE(model.selectSlot(1));
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_FALSE(model.selectAlpha());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].text.find("alpha channels are only editable"), std::string::npos);
}

TEST_F(EditorModel, UndoStepsOfTheServedDocumentFollowThePicture) {
    // This undo entry records the main image. After New, the picture lives in layer 0, and the
    // entry's owner becomes that layer's image.
    const int step = rememberInUndo(*doc, *frame, frame->image);
    ASSERT_TRUE(model.newLayer());
    EXPECT_EQ(undoOwner(*doc, step), &frame->layers[0].image);
}
