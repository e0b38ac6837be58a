/*
 * Tests the Save As rules and their helpers. checkSaveAs takes a SaveAsFacts summary, a format and
 * the save-all option, and decides whether the save may go ahead and which refusal or note texts
 * to show. Other functions pick options, the preselected format, captions, file filters and
 * proposed paths. The facts are either built by hand from picture or animation plus small modifier
 * lambdas, or computed from a CAnimDoc by computeSaveAsFacts. The dialog tests round-trip the
 * custom JPG quality through a SettingsStore and through an enabled flag kept apart from the
 * store, so those tests set the flag false first and leave it false.
 */
#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "formats/SaveAsDialog.h"
#include "formats/SaveAsRules.h"
#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"

using namespace pixmara;

namespace {

// The texts, named so the table stays readable.
const std::string kBmpOnly = "BMP will only save the currently selected image. ";
const std::string kBmpLayers = "BMP will apply the active layers and not save them seperately. ";
const std::string kBmpAlpha = "BMP will apply the alpha channel and not save it seperately. ";
// Refusal texts have no trailing space and are expected alone. Note texts end in a space, so a
// case can join several with + in the order the rules add them.
const std::string kJpgRefused =
    "JPG can only save True Colour images. Please first increase colour depth to True Colour to save JPG images.";
const std::string kJpgOnly = "JPG will only save the currently selected image. ";
const std::string kJpgLayers = "JPG will apply the active layers and not save them seperately. ";
const std::string kJpgAlpha = "JPG will apply the alpha channel and not save it seperately. ";
const std::string kJpgQuality = "Image quality may deteriorate slightly due to JPG compression. ";
const std::string kGifVary =
    "Images in the animation vary in colour depth, or are True Colour. Please first ensure images have the same "
    "number of colours and that they are 256 Colour or less (GIF cannot save True Colour images).";
// This is the batch form of kGifVary, expected when isBatch is set.
const std::string kGifVaryBatch =
    "Images in the batch in colour depth, or are True Colour. Please first ensure images have the same number of "
    "colours and that they are 256 Colour or less (GIF cannot save True Colour images).";
const std::string kGifTrue =
    "GIF cannot save True Colour images. Please first decrease the colour depth to 256 colours or less to save as a "
    "GIF.";
const std::string kGifPalette = "GIF will use the first image's palette for ALL images. ";
const std::string kGifLayers = "GIF will apply the active layers and not save them seperately. ";
const std::string kGifAlpha = "GIF will apply the alpha channel and not save it seperately. ";
const std::string kTgaRefused =
    "TGA cannot save images with 16 colours or less. Please first increase colour depth to save as TGA images.";
const std::string kTgaOnly = "TGA will only save the currently selected image. ";
const std::string kTgaLayers = "TGA will apply the active layers and not save them seperately. ";
const std::string kTifOnly = "TIF will only save the currently selected image. ";
const std::string kTifRate = "TIF will not save the frame rate of the animation. ";
const std::string kTifLayers = "TIF will apply the active layers and not save them seperately. ";
const std::string kTifQuality = "Image quality may deteriorate slightly due to TIF True Colour compression. ";
const std::string kPngOnly = "PNG will only save the currently selected image. ";
const std::string kPngLayers = "PNG will apply the active layers and not save them seperately. ";
const std::string kIcoRefused =
    "ICO cannot save images more than 255 pixels in width or height. Please first reduce the size before saving as "
    "an ICO.";
const std::string kIcoLayers = "ICO will apply the active layers and not save them seperately. ";
const std::string kCurRefused =
    "CUR cannot save images more than 255 pixels in width or height. Please first reduce size before saving CUR "
    "images.";
const std::string kCurOnly = "CUR will only save the currently selected image. ";
const std::string kCurLayers = "CUR will apply the active layers and not save them seperately. ";
const std::string kPcxOnly = "PCX will only save the currently selected image. ";
const std::string kPcxLayers = "PCX will apply the active layers and not save them seperately. ";
const std::string kWbmpTooBig =
    "WBMP cannot save images more than 255 pixels in width or height. Please first reduce the size before saving as "
    "a WBMP.";
const std::string kWbmpMono =
    "WBMP can only save single Monochrome (2 colour) images. Please first decrease the colour depth to Monochrome to "
    "save as a WBMP.";
const std::string kWbmpOnly = "WBMP will only save the currently selected image. ";
const std::string kWbmpLayers = "WBMP will apply the active layers and not save them seperately. ";
const std::string kWbmpAlpha = "WBMP will apply the alpha channel and not save it seperately. ";
const std::string kAviVary =
    "Images in the animation vary in colour depth (True Colour/256/16/2 colour). AVI cannot save varying colour "
    "depths. Please ensure colour depth does not vary to save as an AVI.";
const std::string kAviSingle = "AVI is not recommended for single images. ";
const std::string kAviLayers = "AVI will apply the active layers and not save them seperately. ";
const std::string kAviAlpha = "AVI will apply the alpha channel and not save it seperately. ";

// Documents described by their facts.
SaveAsFacts picture(int depth) {
    // Exactly one any* flag is set for depths 1, 4, 8 and 24; any other depth sets none.
    SaveAsFacts f;
    f.currentDepth = depth;
    f.anyTwoColour = depth == 1;
    f.anySixteenColour = depth == 4;
    f.any256Colour = depth == 8;
    f.anyTrueColour = depth == 24;
    return f;
}
SaveAsFacts animation(int depth) {
    SaveAsFacts f = picture(depth);
    f.isAnimation = true;
    return f;
}
// Copies the facts, applies one change and returns the copy, so changes nest, as in
// with(with(picture(8), alsoTrueColour), batch).
template <class Change>
SaveAsFacts with(SaveAsFacts f, Change change) {
    change(f);
    return f;
}
// Modifiers that set current* facts describe the selected frame; those that set only any* facts
// stand for another frame of the document.
const auto layers = [](SaveAsFacts& f) { f.currentHasLayers = true; };
const auto alpha = [](SaveAsFacts& f) { f.currentHasAlpha = true; };
const auto layersAndAlpha = [](SaveAsFacts& f) { f.currentHasLayers = f.currentHasAlpha = true; };
const auto otherLayersAndAlpha = [](SaveAsFacts& f) { f.anyHasLayers = f.anyHasAlpha = true; };
// tooBig sets both facts, since the current frame is also one of the frames.
const auto tooBig = [](SaveAsFacts& f) { f.currentTooBig = f.anyTooBig = true; };
const auto otherTooBig = [](SaveAsFacts& f) { f.anyTooBig = true; };
// Adding frames of another depth also sets depthsVary, as computeSaveAsFacts does for mixed frames
// below.
const auto alsoTrueColour = [](SaveAsFacts& f) { f.anyTrueColour = f.depthsVary = true; };
const auto alsoPalette = [](SaveAsFacts& f) { f.any256Colour = f.depthsVary = true; };
const auto alsoSixteen = [](SaveAsFacts& f) { f.anySixteenColour = f.depthsVary = true; };
// A batch is not an animation, matching computeSaveAsFacts(doc, true) in the facts test.
const auto batch = [](SaveAsFacts& f) {
    f.isBatch = true;
    f.isAnimation = false;
};

// One table row. what names the case in failure traces, format is a kFormat* constant, and saveAll
// is the option to save every image. possible and text are what checkSaveAs must return, where an
// empty text means no note.
struct RuleCase {
    const char* what;
    SaveAsFacts facts;
    int format;
    bool saveAll;
    bool possible;
    std::string text;
};

}  // namespace

TEST(SaveAsRules, EveryFormatsRefusalsAndNotes) {
    // Notes join in the order only, layers, alpha, quality, and a refusal replaces all notes.
    // Without saveAll, BMP, JPG, TGA, CUR and WBMP look only at the current frame. So BMP ignores
    // other frames' layers, and JPG, TGA, CUR and WBMP accept with the "only" note what they
    // refuse with saveAll. ICO and AVI weigh other frames either way, and WBMP checks size before
    // depth.
    const RuleCase cases[] = {
        {"PMX takes anything", with(animation(24), layersAndAlpha), kFormatPmx, false, true, ""},

        {"BMP animation: only the current image", animation(8), kFormatBmp, false, true, kBmpOnly},
        {"BMP animation saved frame by frame", animation(8), kFormatBmp, true, true, ""},
        {"BMP layers and alpha of the current frame", with(picture(24), layersAndAlpha), kFormatBmp, false, true,
         kBmpLayers + kBmpAlpha},
        {"BMP other frames' layers count only with saveAll", with(animation(24), otherLayersAndAlpha), kFormatBmp,
         false, true, kBmpOnly},
        {"BMP other frames' layers with saveAll", with(animation(24), otherLayersAndAlpha), kFormatBmp, true, true,
         kBmpLayers + kBmpAlpha},

        {"JPG 256 colours", picture(8), kFormatJpg, false, false, kJpgRefused},
        {"JPG 2 colours", picture(1), kFormatJpg, false, false, kJpgRefused},
        {"JPG true colour", picture(24), kFormatJpg, false, true, kJpgQuality},
        {"JPG all notes", with(animation(24), layersAndAlpha), kFormatJpg, false, true,
         kJpgOnly + kJpgLayers + kJpgAlpha + kJpgQuality},
        {"JPG palette frames elsewhere, current frame only", with(animation(24), alsoPalette), kFormatJpg, false,
         true, kJpgOnly + kJpgQuality},
        {"JPG palette frames elsewhere, all frames", with(animation(24), alsoPalette), kFormatJpg, true, false,
         kJpgRefused},

        {"GIF true-colour picture", picture(24), kFormatGif, false, false, kGifTrue},
        {"GIF true-colour animation", animation(24), kFormatGif, false, false, kGifVary},
        {"GIF depths vary", with(animation(8), alsoSixteen), kFormatGif, false, false, kGifVary},
        {"GIF batch with true colour, all frames", with(with(picture(8), alsoTrueColour), batch), kFormatGif, true,
         false, kGifVaryBatch},
        {"GIF 256-colour animation", animation(8), kFormatGif, false, true, kGifPalette},
        {"GIF 256-colour animation frame by frame", animation(8), kFormatGif, true, true, ""},
        {"GIF palette picture with layers and alpha facts", with(picture(8), layersAndAlpha), kFormatGif, false, true,
         kGifLayers + kGifAlpha},

        {"TGA 16 colours", picture(4), kFormatTga, false, false, kTgaRefused},
        {"TGA 2 colours", picture(1), kFormatTga, false, false, kTgaRefused},
        {"TGA 256 colours", picture(8), kFormatTga, false, true, ""},
        {"TGA 16-colour frames elsewhere, current only", with(animation(8), alsoSixteen), kFormatTga, false, true,
         kTgaOnly},
        {"TGA 16-colour frames elsewhere, all frames", with(animation(8), alsoSixteen), kFormatTga, true, false,
         kTgaRefused},
        {"TGA layers (no alpha note)", with(picture(24), layersAndAlpha), kFormatTga, false, true, kTgaLayers},

        {"TIF true-colour animation", animation(24), kFormatTif, false, true, kTifOnly + kTifRate + kTifQuality},
        {"TIF true-colour animation, all frames", animation(24), kFormatTif, true, true, kTifRate + kTifQuality},
        {"TIF 256-colour picture", picture(8), kFormatTif, false, true, ""},
        {"TIF true colour elsewhere, all frames", with(animation(8), alsoTrueColour), kFormatTif, true, true,
         kTifRate + kTifQuality},
        {"TIF layers", with(picture(24), layers), kFormatTif, false, true, kTifLayers + kTifQuality},

        {"PNG animation with layers", with(animation(24), layersAndAlpha), kFormatPng, false, true,
         kPngOnly + kPngLayers},
        {"PNG picture", with(picture(24), alpha), kFormatPng, false, true, ""},

        {"ICO too big", with(picture(24), tooBig), kFormatIco, false, false, kIcoRefused},
        {"ICO another frame too big, even without saveAll", with(animation(24), otherTooBig), kFormatIco, false, false,
         kIcoRefused},
        {"ICO layers elsewhere without saveAll", with(animation(24), otherLayersAndAlpha), kFormatIco, false, true,
         kIcoLayers},
        {"ICO small animation", animation(8), kFormatIco, false, true, ""},

        {"CUR too big", with(picture(8), tooBig), kFormatCur, false, false, kCurRefused},
        {"CUR another frame too big, current only", with(animation(8), otherTooBig), kFormatCur, false, true,
         kCurOnly},
        {"CUR another frame too big, all frames", with(animation(8), otherTooBig), kFormatCur, true, false,
         kCurRefused},
        {"CUR layers", with(picture(24), layersAndAlpha), kFormatCur, false, true, kCurLayers},

        {"PCX animation with layers", with(animation(24), layers), kFormatPcx, false, true, kPcxOnly + kPcxLayers},

        {"WBMP monochrome picture", picture(1), kFormatWbmp, false, true, ""},
        {"WBMP size is checked before depth", with(picture(24), tooBig), kFormatWbmp, false, false, kWbmpTooBig},
        {"WBMP another frame too big, all frames", with(animation(1), otherTooBig), kFormatWbmp, true, false,
         kWbmpTooBig},
        {"WBMP 16 colours", picture(4), kFormatWbmp, false, false, kWbmpMono},
        {"WBMP colours elsewhere, current only", with(animation(1), alsoPalette), kFormatWbmp, false, true, kWbmpOnly},
        {"WBMP colours elsewhere, all frames", with(animation(1), alsoPalette), kFormatWbmp, true, false, kWbmpMono},
        {"WBMP layers and alpha", with(picture(1), layersAndAlpha), kFormatWbmp, false, true,
         kWbmpLayers + kWbmpAlpha},

        {"AVI depths vary", with(animation(24), alsoPalette), kFormatAvi, false, false, kAviVary},
        {"AVI single picture", picture(24), kFormatAvi, false, true, kAviSingle},
        {"AVI layers and alpha elsewhere", with(animation(24), otherLayersAndAlpha), kFormatAvi, false, true,
         kAviLayers + kAviAlpha},
    };
    // SCOPED_TRACE tags each failure with the case's text. The verdict and the full joined text
    // are checked separately, so a wrong note shows even when the verdict is right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveAsCheck check = checkSaveAs(c.facts, c.format, c.saveAll);
        EXPECT_EQ(check.possible, c.possible);
        EXPECT_EQ(check.text, c.text);
    }
}

TEST(SaveAsRules, OptionsFollowTheDocumentAndTheFormat) {
    // Save all is offered for a BMP animation but not for a single BMP picture, yet it is offered
    // for a single JPG picture; in a batch it is off for PNG and on for JPG.
    EXPECT_TRUE(saveAllEnabled(animation(24), kFormatBmp));
    EXPECT_FALSE(saveAllEnabled(picture(24), kFormatBmp));
    EXPECT_TRUE(saveAllEnabled(picture(24), kFormatJpg));
    EXPECT_FALSE(saveAllEnabled(with(picture(24), batch), kFormatPng));
    EXPECT_TRUE(saveAllEnabled(with(picture(24), batch), kFormatJpg));
    // The custom JPG quality control shows for the JPG format alone, checked over every format
    // index.
    for (int format = 0; format < kSaveFormatCount; ++format)
        EXPECT_EQ(customJpegShown(format), format == kFormatJpg) << format;

    // Batch documents offer neither PMX nor AVI; the preselection moves on.
    const SaveAsFacts inBatch = with(picture(24), batch);
    EXPECT_FALSE(formatOffered(inBatch, kFormatPmx));
    EXPECT_FALSE(formatOffered(inBatch, kFormatAvi));
    EXPECT_TRUE(formatOffered(inBatch, kFormatWbmp));
    // PMX is not offered in a batch, so a PMX preselection becomes BMP while an offered format
    // stays as it is; 42 lies outside the formats and falls back to PMX.
    EXPECT_EQ(initialSaveFormat(inBatch, kFormatPmx), kFormatBmp);
    EXPECT_EQ(initialSaveFormat(inBatch, kFormatPng), kFormatPng);
    EXPECT_EQ(initialSaveFormat(picture(8), 42), kFormatPmx);
    // The caption and the contents line switch on isBatch first and then on isAnimation.
    EXPECT_EQ(saveAsCaption(inBatch), "Batch Conversion File Format Selection");
    EXPECT_EQ(saveAsCaption(animation(8)), "Save As");
    EXPECT_EQ(contentsLine(inBatch), "This batch of images contains:");
    EXPECT_EQ(contentsLine(animation(8)), "This animation contains:");
    EXPECT_EQ(contentsLine(picture(8)), "This image contains:");
}

TEST(SaveAsRules, PreselectionAndFilterFromThePath) {
    // Extensions match without regard to case. ".jpeg" and a name with no extension both give PMX,
    // and the dot in "/p.d" belongs to the folder, not the file.
    EXPECT_EQ(saveFormatForPath("/p/Picture.PNG"), kFormatPng);
    EXPECT_EQ(saveFormatForPath("/p/movie.avi"), kFormatAvi);
    EXPECT_EQ(saveFormatForPath("/p/x.wbmp"), kFormatWbmp);
    EXPECT_EQ(saveFormatForPath("/p/x.jpeg"), kFormatPmx);  // only ".jpg" preselects JPG
    EXPECT_EQ(saveFormatForPath("/p.d/untitled"), kFormatPmx);
    // A filter is a series of description|pattern pairs, each part ended by |, with an All Files
    // pair last.
    EXPECT_EQ(saveAsFileFilter(kFormatWbmp), "WBMP Files (*.wbmp)|*.wbmp|All Files (*.*)|*.*|");
    EXPECT_EQ(saveAsFileFilter(kFormatJpg), "JPG Files (*.jpg)|*.jpg|All Files (*.*)|*.*|");
}

namespace {
// Adds one frame and sizes it. 24-bit frames get a 24-bit buffer and every other depth an 8-bit
// one; Create's result is checked right here.
AnimFrame* addFrame(CAnimDoc& doc, int depth, int width, int height) {
    AnimFrame* frame = doc.CreateFrames(1);
    frame->depth = uint8_t(depth);
    frame->width = width;
    frame->height = height;
    EXPECT_TRUE(frame->image.Create(depth == 24 ? 24 : 8, width, height));
    return frame;
}
}  // namespace

TEST(SaveAsFacts, IconSizeLimitIs255PixelsOnEachSide) {
    struct {
        int width, height;
        bool possible;
    } sizes[] = {{255, 255, true}, {256, 256, false}, {255, 256, false}, {256, 1, false}};
    for (const auto& s : sizes) {
        CAnimDoc doc;
        addFrame(doc, 24, s.width, s.height);
        const SaveAsFacts facts = computeSaveAsFacts(doc, false);
        EXPECT_EQ(checkSaveAs(facts, kFormatIco, false).possible, s.possible) << s.width << "x" << s.height;
    }
}

TEST(SaveAsFacts, ComputedFromEveryFrameAroundTheCurrentOne) {
    CAnimDoc doc;
    // The frames are 8-bit 16x16; 24-bit 300x10 with two layers and alpha; and 24-bit 8x8 with one
    // layer. currentFrame counts from zero, so 2 selects the last one.
    addFrame(doc, 8, 16, 16);
    AnimFrame* second = addFrame(doc, 24, 300, 10);
    second->layers.resize(2);
    second->hasAlpha = true;
    AnimFrame* third = addFrame(doc, 24, 8, 8);
    third->layers.resize(1);  // one layer: the current frame "has layers", others need two
    doc.currentFrame = 2;

    SaveAsFacts facts = computeSaveAsFacts(doc, false);
    EXPECT_TRUE(facts.isAnimation);
    EXPECT_FALSE(facts.isBatch);
    EXPECT_EQ(facts.currentDepth, 24);
    EXPECT_TRUE(facts.currentHasLayers);
    EXPECT_FALSE(facts.currentHasAlpha);
    EXPECT_FALSE(facts.currentTooBig);
    // depthsVary is set because depths 8 and 24 both occur. The second frame's width of 300 sets
    // anyTooBig, although the current 8x8 frame is not too big.
    EXPECT_TRUE(facts.depthsVary);
    EXPECT_TRUE(facts.any256Colour);
    EXPECT_TRUE(facts.anyTrueColour);
    EXPECT_FALSE(facts.anyTwoColour);
    EXPECT_FALSE(facts.anySixteenColour);
    EXPECT_TRUE(facts.anyHasAlpha);
    EXPECT_TRUE(facts.anyHasLayers);
    EXPECT_TRUE(facts.anyTooBig);

    third->layers.clear();
    second->layers.resize(1);
    // Now the current frame has no layers and the others at most one, so no frame counts as
    // layered.
    EXPECT_FALSE(computeSaveAsFacts(doc, false).anyHasLayers);

    // A batch is never an animation; an AVI document skips the per-frame facts.
    EXPECT_FALSE(computeSaveAsFacts(doc, true).isAnimation);
    // A true third argument keeps isAnimation and the current depth but leaves the per-frame facts
    // checked here false, even with mixed depths and a 300-pixel frame present.
    const SaveAsFacts avi = computeSaveAsFacts(doc, false, true);
    EXPECT_TRUE(avi.isAnimation);
    EXPECT_EQ(avi.currentDepth, 24);
    EXPECT_FALSE(avi.depthsVary || avi.any256Colour || avi.anyTrueColour || avi.anyHasAlpha || avi.anyTooBig);
}

TEST(SaveAsFormatDialog, OkKeepsTheCustomQualityFlagAndTheQuality) {
    SettingsStore store;
    // The enabled flag is not part of the store, so it is reset before the dialog reads it.
    setCustomJpegQualityEnabled(false);
    SaveAsFormatDialog dialog = makeSaveAsFormatDialog(picture(24), kFormatJpg, store);
    // With nothing stored yet, the quality field starts at "100".
    EXPECT_EQ(dialog.quality, "100");
    EXPECT_FALSE(dialog.customJpeg);
    EXPECT_EQ(dialog.format, kFormatJpg);

    dialog.customJpeg = true;
    dialog.quality = "75";
    // OK writes the quality to the store under "Save Options" / "Custom JPG Compression" and sets
    // the enabled flag from customJpeg.
    applySaveAsFormatDialog(dialog, store);
    EXPECT_TRUE(customJpegQualityEnabled());
    EXPECT_EQ(store.getInt("Save Options", "Custom JPG Compression", 0), 75);
    EXPECT_EQ(customJpegQuality(store), 75);

    // The next dialog starts from what OK kept; nonsense quality is kept in range.
    SaveAsFormatDialog next = makeSaveAsFormatDialog(picture(24), kFormatBmp, store);
    EXPECT_TRUE(next.customJpeg);
    EXPECT_EQ(next.quality, "75");
    // Typed quality is parsed and clamped to 1..100: "0" and "" give 1, "250" gives 100, and "
    // 42%" gives 42, with the space and the percent sign ignored.
    for (const auto& [typed, kept] : {std::pair{"0", 1}, {"250", 100}, {"", 1}, {" 42%", 42}}) {
        next.quality = typed;
        applySaveAsFormatDialog(next, store);
        EXPECT_EQ(store.getInt("Save Options", "Custom JPG Compression", 0), kept) << typed;
    }
    // Unticking custom quality and applying clears the flag.
    next.customJpeg = false;
    applySaveAsFormatDialog(next, store);
    EXPECT_FALSE(customJpegQualityEnabled());
}

TEST(SaveAsFlowHelpers, FormatChoiceRunsTheDialogWithFactsAndPreselection) {
    CAnimDoc doc;
    // Two 8-bit frames make an animation with 256-colour frames, and the .gif path preselects GIF.
    addFrame(doc, 8, 16, 16);
    addFrame(doc, 8, 16, 16);
    doc.path = "/pics/walk.gif";
    SettingsStore store;
    setCustomJpegQualityEnabled(false);

    platform::ScriptedPrompter prompter;
    // This handler answers the first dialog shown. It checks the preselection and the facts, then
    // picks JPG with custom quality 60 and accepts.
    prompter.onDialog<SaveAsFormatDialog>([](SaveAsFormatDialog& d) {
        EXPECT_EQ(d.format, kFormatGif);
        EXPECT_TRUE(d.facts.isAnimation);
        EXPECT_TRUE(d.facts.any256Colour);
        d.format = kFormatJpg;  // as if the user picked JPG and custom quality
        d.customJpeg = true;
        d.quality = "60";
        return true;
    });
    // The second dialog shown is cancelled.
    prompter.cancelDialog();
    // On OK the dialog's choices are applied: the format is returned and the quality settings are
    // saved.
    const auto chosen = chooseSaveAsFormat(prompter, doc, false, store);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->format, kFormatJpg);
    EXPECT_TRUE(customJpegQualityEnabled());
    EXPECT_EQ(customJpegQuality(store), 60);

    // Cancel changes nothing.
    EXPECT_FALSE(chooseSaveAsFormat(prompter, doc, false, store));
    EXPECT_TRUE(customJpegQualityEnabled());
    // Both runs are recorded, and the non-batch caption is "Save As".
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(prompter.records[0].caption, "Save As");
    // Leaves the flag off for later tests.
    setCustomJpegQualityEnabled(false);
}

TEST(SaveAsFlowHelpers, NamesAndRequests) {
    // The last extension of the file name is replaced, so a.b.gif keeps a.b. A dot in a folder
    // name is not an extension, so untitled1 gets one added, and a name with no folder works too.
    EXPECT_EQ(proposedSaveAsPath("/pics/walk.gif", kFormatBmp), "/pics/walk.bmp");
    EXPECT_EQ(proposedSaveAsPath("/pics/a.b.gif", kFormatPng), "/pics/a.b.png");
    EXPECT_EQ(proposedSaveAsPath("/my.pics/untitled1", kFormatPmx), "/my.pics/untitled1.pmx");
    EXPECT_EQ(proposedSaveAsPath("untitled1", kFormatWbmp), "untitled1.wbmp");

    // The format's extension is appended unless the name already ends in it, compared without
    // case. Any other extension, .jpeg included for JPG, is kept and the new one added after it.
    EXPECT_EQ(withFormatExtension("/p/x.png", kFormatBmp), "/p/x.png.bmp");
    EXPECT_EQ(withFormatExtension("/p/x.BMP", kFormatBmp), "/p/x.BMP");
    EXPECT_EQ(withFormatExtension("/p/x", kFormatTif), "/p/x.tif");
    EXPECT_EQ(withFormatExtension("/p/x.jpeg", kFormatJpg), "/p/x.jpeg.jpg");

    // A save request proposes the document path with the chosen format's extension, filters to
    // that format, asks before overwriting and starts in the given folder.
    const FileDialogRequest save = saveAsFileRequest("/pics/walk.gif", kFormatTga, "/out");
    EXPECT_EQ(save.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(save.title, "Save");
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_FALSE(save.allowMultiple);
    EXPECT_EQ(save.filter, "TGA Files (*.tga)|*.tga|All Files (*.*)|*.*|");
    EXPECT_EQ(save.proposedName, "/pics/walk.tga");
    EXPECT_EQ(save.startFolder, "/out");

    // The open request allows several files, and its filter parses into 15 entries: entry 3 takes
    // both JPEG extensions, entry 13 takes AVI and entry 14 five video containers.
    const FileDialogRequest open = openImagesRequest("");
    EXPECT_EQ(open.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(open.title, "Open");
    EXPECT_TRUE(open.allowMultiple);
    const auto filters = parseFileFilter(open.filter);
    ASSERT_EQ(filters.size(), 15u);
    EXPECT_EQ(filters[3].description, "JPEG (*.jpg, *.jpeg)");
    EXPECT_EQ(filters[3].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
    EXPECT_EQ(filters[13].patterns, std::vector<std::string>{"*.avi"});
    EXPECT_EQ(filters[14].patterns, (std::vector<std::string>{"*.mp4", "*.m4v", "*.mkv", "*.webm", "*.mov"}));
}
