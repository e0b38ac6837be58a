/*
 * Carries out Change Number Of Colours for the current frame, a chosen range or, in batch, every
 * frame. Refusals come first, then the range is chosen and every frame in it is checked as loaded.
 * Next come the layer and alpha questions, the ConvertColoursDialog run through the prompter and
 * the saving of the dither choice, and finally each frame not yet at the target is converted under
 * progress. DepthConversionServices supplies every outside action; without a prompter the command
 * is refused, and any other unset callback is skipped. An undo step is recorded only for a
 * single-frame conversion.
 */
#include "colour/DepthConversion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "colour/ConvertColoursDialog.h"
#include "colour/DepthConversionTable.h"
#include "image/Undo.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr const char* kAviDocumentText =
    "Changing the colour depth is unavailable for this AVI.\nPlease save in a different format, or as seperate "
    "images first.";
constexpr const char* kAviFrameText =
    "The AVI facility in Pixmara (with fast loading and minimal memory usage) is only possible due to accessing "
    "AVI frames on the fly.\nTherefore to change the colour depth of AVI frames you will be required to first save "
    "the frames seperately (or edit them, causing them to be loaded into memory)";
constexpr const char* kLayersOneText =
    "Your image has layers and therefore cannot be converted.\nOnly True Colour images can use layers.";
constexpr const char* kLayersManyText =
    "One of your images has layers and therefore cannot be converted.\nOnly True Colour images can use layers.";
constexpr const char* kAlphaOneText =
    "Your image has an alpha channel.\nYou can convert this image, but only True Colour images in Pixmara can use "
    "the alpha channel.\nThe alpha channel will be kept when saving, but will not be shown in Pixmara.\nDo you wish "
    "to continue?";
constexpr const char* kAlphaManyText =
    "One of your images has an alpha channel.\nYou can convert this image, but only True Colour images in Pixmara "
    "can use the alpha channel.\nThe alpha channel will be kept when saving, but will not be shown.\nDo you wish to "
    "continue?";

struct RangeFacts {
    bool layers = false, alpha = false;
};

// Only 24-bit frames count, since layers and the alpha channel apply only to true colour. Having
// layers means more than one. Callers have already checked that every frame in the range exists.
RangeFacts scan(CAnimDoc& doc, int first, int last) {
    RangeFacts facts;
    for (int i = first; i <= last; ++i) {
        const AnimFrame& frame = *doc.FrameAt(i);
        if (frame.image.GetBitCount() != 24) continue;
        facts.layers = facts.layers || frame.layers.size() > 1;
        facts.alpha = facts.alpha || frame.hasAlpha;
    }
    return facts;
}

// The alpha channel stays with the frame for saving, but is neither shown
// nor edited, and the layer list goes.
void switchAlphaOff(CAnimDoc& doc, AnimFrame& frame) {
    frame.alphaShown = false;
    frame.editingAlpha = false;
    // Undo entries tied to each layer image are retargeted to null before the layer list is
    // cleared; the current layer is then reset to -1.
    for (const Layer& layer : frame.layers) retargetUndoOwner(doc, &layer.image, nullptr);
    frame.layers.clear();
    frame.currentLayer = -1;
}

// Asks about layers and the alpha channel; false stops the command.
bool acceptLayersAndAlpha(CAnimDoc& doc, int first, int last, bool oneFrame, const DepthConversionServices& s) {
    const RangeFacts facts = scan(doc, first, last);
    // Layers refuse outright with a message and no question; the alpha channel only asks.
    if (facts.layers) {
        s.prompter->message("Layers Detected", oneFrame ? kLayersOneText : kLayersManyText, Icon::Information);
        return false;
    }
    if (!facts.alpha) return true;
    if (s.prompter->ask("Alpha Channel Detected", oneFrame ? kAlphaOneText : kAlphaManyText, Buttons::YesNo,
                        Icon::Question) != Answer::Yes)
        return false;
    // Whenever the one-frame case reaches here first equals last, so both branches switch off the
    // same frames.
    if (oneFrame) {
        switchAlphaOff(doc, *doc.FrameAt(first));
    } else {
        for (int i = first; i <= last; ++i) switchAlphaOff(doc, *doc.FrameAt(i));
    }
    // The layer editor is hidden because the frames no longer have layers.
    if (s.hideLayerEditor) s.hideLayerEditor();
    return true;
}

}  // namespace

int frameColourDepth(const AnimFrame& frame) {
    // A true-colour buffer counts as 24 whatever frame.depth says.
    return frame.image.GetBitCount() == 24 ? 24 : frame.depth;
}

DepthConversionResult changeNumberOfColours(CAnimDoc& doc, bool batch, const DepthConversionServices& s) {
    // Without a prompter the command refuses silently, since it could not ask anything.
    if (!s.prompter) return DepthConversionResult::Refused;
    platform::Prompter& prompter = *s.prompter;
    if (s.aviOnDemand && s.aviOnDemand(doc)) {
        prompter.message("Layers Not Available", kAviDocumentText, Icon::Information);
        return DepthConversionResult::Refused;
    }
    AnimFrame* current = doc.currentFramePtr();
    if (!current) return DepthConversionResult::Refused;
    if (current->editingAlpha && current->alpha) {
        prompter.message("Alpha Channel Palette", "You cannot alter the alpha channel palette.", Icon::Information);
        return DepthConversionResult::Refused;
    }
    // Playback refuses without a message. saveAsRequired is set only after every refusal check has
    // passed, and it stays set even if a later dialog is cancelled.
    if (doc.playback.playing) return DepthConversionResult::Refused;
    doc.saveAsRequired = true;

    // The frames to convert, and when the one undo step is recorded.
    int first = doc.currentFrame, last = doc.currentFrame;
    bool oneFrameChosen = true;    // the current frame only (or a one-frame document)
    bool undoAfterDialog = false;  // a one-frame document records its step after the dialog
    // Batch converts the whole document with no range dialog and no undo step.
    if (batch) {
        first = 0;
        last = doc.frameCount - 1;
        oneFrameChosen = false;
    } else if (doc.frameCount > 1 || doc.isBatch) {
        std::optional<DepthRangeChoice> choice =
            s.chooseFrameRange ? s.chooseFrameRange(doc, kChangeColoursTitle) : DepthRangeChoice{};
        if (!choice) return DepthConversionResult::Cancelled;
        if (choice->currentOnly) {
            recordUndoStep(doc, current, current->image);
        } else {
            // A reversed range is ordered, so 5..2 becomes 2..5.
            first = std::min(choice->first, choice->last);
            last = std::max(choice->first, choice->last);
            oneFrameChosen = false;
        }
    } else {
        undoAfterDialog = true;
    }

    // Every frame of the range is checked before anything changes. A missing frame, a frame whose
    // index does not match its position, or an unloaded AVI frame refuses the whole command.
    for (int i = first; i <= last; ++i) {
        const AnimFrame* frame = doc.FrameAt(i);
        if (!frame || frame->index != i || (s.unloadedAviFrame && s.unloadedAviFrame(*frame))) {
            prompter.message("AVI Colour Depth", kAviFrameText, Icon::Information);
            return DepthConversionResult::Refused;
        }
    }

    if (s.showCurrentFrame) s.showCurrentFrame(doc);
    // A one-frame range such as 3..3 counts as one frame: its questions come before the dialog,
    // and its depth disables its own radio.
    const bool oneFrame = oneFrameChosen || first == last;
    std::optional<int> dialogDepth;
    if (oneFrame) {
        if (!acceptLayersAndAlpha(doc, first, last, true, s)) return DepthConversionResult::Refused;
        // The depth of the frame to convert (the current frame unless a
        // one-frame range named another).
        dialogDepth = frameColourDepth(*doc.FrameAt(first));
    }

    ConvertColoursDialog dialog;
    // Without settings the preference is 0; open clamps any stored value to 0..2.
    const int preference = s.settings ? s.settings->getInt("Colour Depth Change", "Dither", 0) : 0;
    dialog.open(dialogDepth, preference);
    if (!prompter.run(dialog)) return DepthConversionResult::Cancelled;
    // The method is saved after every OK, even when it is unchanged.
    if (s.settings) s.settings->putInt("Colour Depth Change", "Dither", dialog.method);
    const int target = dialog.targetDepth();
    const auto method = DitherMethod(std::clamp(dialog.method, 0, 2));
    // The refine box counts only if it is enabled for the final target, so a tick left from
    // another target has no effect.
    const bool refine = dialog.refinePalette && dialog.refineEnabled();

    // Several frames (or a batch) are checked once the target is known;
    // a single frame was checked before the dialog.
    if (target != 24 && !oneFrame && !acceptLayersAndAlpha(doc, first, last, false, s))
        return DepthConversionResult::Refused;

    // A one-frame document records its undo step only after OK, so a cancelled dialog leaves no
    // step behind.
    if (undoAfterDialog) recordUndoStep(doc, current, current->image);

    if (s.waitCursor) s.waitCursor(true);
    platform::NullProgress noProgress;
    platform::Progress& progress = s.progress ? *s.progress : noProgress;
    progress.start("Processing...", last - first + 1);
    for (int i = first; i <= last; ++i) {
        AnimFrame& frame = *doc.FrameAt(i);
        // Frames already at the target are skipped, and the document is marked modified only when
        // a conversion reports success.
        if (frameColourDepth(frame) != target && convertFrameDepth(frame, target, method, refine)) {
            doc.setModified(true);
        }
        progress.step();
    }
    if (s.showCurrentFrame) s.showCurrentFrame(doc);
    if (s.waitCursor) s.waitCursor(false);
    if (s.converted) s.converted(doc);
    return DepthConversionResult::Converted;
}

}  // namespace pixmara
