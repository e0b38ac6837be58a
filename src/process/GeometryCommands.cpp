/*
 * Each geometry command does nothing while playback runs. Otherwise it chooses a frame range and
 * whether an undo step is possible, checks that every frame of the range is loaded, and records
 * any undo step before changing anything. The per-frame work then runs through processFrames,
 * which also invalidates each frame's compiled image and drives the progress. Resize/Crop also
 * asks for its settings in a dialog and stores them; the flips pick frames by their own rules and
 * never ask about layers. Empty hooks in the services are skipped, except chooseFrames, whose
 * absence cancels a multi-frame command.
 */
#include "process/GeometryCommands.h"

#include <algorithm>

#include "image/CAnimDoc.h"
#include "image/Undo.h"
#include "layers/CompiledImage.h"
#include "process/GeometryTurn.h"
#include "process/ResizeCropDialog.h"
#include "process/ResizeFrame.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

// Message texts for the layer question and the AVI refusal; kAviStart and kAviEnd enclose a verb
// such as "resize".
constexpr const char* kConfirmCaption = "Confirmation Required";
constexpr const char* kResizeQuestion =
    "Are you sure? Layers/Alpha channel must also be resized.\n(No UNDO available for this many layers/alpha!)";
constexpr const char* kRotateQuestion =
    "Are you sure? Layers/Alpha channel must also be rotated.\n(No UNDO available for this many layers/alpha!)";
constexpr const char* kAviCaption = "AVI Colour Depth";
constexpr const char* kAviStart =
    "The AVI facility in Pixmara (with fast loading and minimal memory usage) is only possible due to accessing AVI "
    "frames on the fly.\nTherefore to ";
constexpr const char* kAviEnd =
    " AVI frames you will be required to first save the frames seperately (or edit them to load into memory)";

// A single layer without alpha does not count; only an alpha buffer or more than one layer calls
// for the question.
bool hasLayersOrAlpha(const AnimFrame& frame) { return frame.alpha != nullptr || frame.layers.size() > 1; }

// The frames and whether an undo step follows the change.
struct Choice {
    GeometryFrames frames;
    // Set only where the chosen frames allow undoing; a range never does.
    bool undo = false;
};

// Resize/Crop and rotation choose alike: a range in an animation or a
// batch, else the current frame, with a question first when its layers or
// alpha channel take part (then there is no undo).
std::optional<Choice> chooseWholeFrames(CAnimDoc& doc, const std::string& title, const char* question,
                                        bool undoForCurrentOnly, const GeometryServices& services) {
    // The default is the current frame alone.
    Choice choice;
    choice.frames = {true, doc.currentFrame, doc.currentFrame};
    // Animations and batches ask for a range; a missing dialog hook counts as Cancel.
    if (doc.frameCount > 1 || doc.isBatch) {
        if (!services.chooseFrames) return std::nullopt;
        auto chosen = services.chooseFrames(title);
        if (!chosen) return std::nullopt;
        // Current-only keeps the default range, and is undoable only when the caller asks for it:
        // rotate passes true, resize false.
        if (chosen->currentOnly) {
            choice.undo = undoForCurrentOnly;
        } else {
            // A range replaces the default and leaves undo off, since the dialog has already
            // confirmed that.
            choice.frames = *chosen;
        }
        return choice;
    }
    const AnimFrame* frame = doc.currentFramePtr();
    // A single frame with layers or alpha needs a Yes to go on, and even then gets no undo; a
    // missing current frame counts as plain and gets undo.
    if (frame && hasLayersOrAlpha(*frame)) {
        if (services.prompter->ask(kConfirmCaption, question, platform::Buttons::YesNo) != platform::Answer::Yes)
            return std::nullopt;
    } else {
        choice.undo = true;
    }
    return choice;
}

GeometryFrames ordered(GeometryFrames frames) {
    // For example, first 5 and last 2 become 2..5, so the loops below run forward over the range.
    if (frames.last < frames.first) std::swap(frames.first, frames.last);
    return frames;
}

// Refuses the command when a frame of the range is missing or still read from an AVI file.
bool framesAvailable(CAnimDoc& doc, const GeometryFrames& frames, const char* verb, const GeometryServices& services) {
    // Stops at the first missing or unloaded frame and shows a single message with the verb
    // spliced in.
    for (int i = frames.first; i <= frames.last; ++i) {
        const AnimFrame* frame = doc.FrameAt(i);
        if (!frame || (services.isUnloadedAviFrame && services.isUnloadedAviFrame(*frame))) {
            services.prompter->message(kAviCaption, std::string(kAviStart) + verb + kAviEnd,
                                       platform::Icon::Information);
            return false;
        }
    }
    return true;
}

ResizeCropDialog::FilterWording filterWording(CAnimDoc& doc, const GeometryFrames& frames) {
    // With several frames, any 24-bit frame makes the wording depend on true colour; otherwise the
    // current frame decides, and hides it at 8 bits or less.
    if (frames.last > frames.first)
        for (int i = frames.first; i <= frames.last; ++i)
            if (const AnimFrame* f = doc.FrameAt(i); f && f->image.GetBitCount() == 24)
                return ResizeCropDialog::FilterWording::IfTrueColour;
    const AnimFrame* current = doc.currentFramePtr();
    if (current && current->image.GetBitCount() <= 8) return ResizeCropDialog::FilterWording::Hidden;
    return ResizeCropDialog::FilterWording::Plain;
}

// Runs work on every frame of the range with the wait cursor and progress.
template <class Work>
bool processFrames(CAnimDoc& doc, const GeometryFrames& frames, const GeometryServices& services, Work work) {
    if (services.waitCursor) services.waitCursor(true);
    // Without a progress hook, the progress calls go to a local NullProgress, so the loop needs no
    // checks.
    platform::NullProgress none;
    platform::Progress& progress = services.progress ? *services.progress : none;
    progress.start("Processing...", frames.last - frames.first + 1);
    bool ok = true;
    for (int i = frames.first; i <= frames.last; ++i) {
        // Every frame here exists, because callers run framesAvailable on the same range first.
        AnimFrame& frame = *doc.FrameAt(i);
        // work runs before the &&, so a failure on one frame does not skip the rest; ok stays
        // false once any frame fails.
        ok = work(frame) && ok;
        // The compiled image is invalidated even when work failed.
        invalidateCompiledImage(frame);
        progress.step();
    }
    if (services.waitCursor) services.waitCursor(false);
    return ok;
}

}  // namespace

GeometryResult resizeCropCommand(CAnimDoc& doc, bool allImages, const GeometryServices& services) {
    if (doc.playback.playing) return GeometryResult::Ignored;
    Choice choice;
    if (allImages) {
        // The batch variant covers every image, with no dialog and no undo.
        choice.frames = {false, 0, doc.frameCount - 1};
    } else {
        // Passing false means that choosing the current frame in the range dialog gives no undo
        // step.
        auto chosen = chooseWholeFrames(doc, "Resize", kResizeQuestion, false, services);
        if (!chosen) return GeometryResult::Cancelled;
        choice = *chosen;
    }
    choice.frames = ordered(choice.frames);
    if (!framesAvailable(doc, choice.frames, "resize", services)) return GeometryResult::Refused;

    AnimFrame* current = doc.currentFramePtr();
    if (!current) return GeometryResult::Refused;
    const ResizeSettings previous = services.settings ? loadResizeSettings(*services.settings) : ResizeSettings{};
    // The dialog starts from the current frame's size.
    ResizeCropDialog dialog(previous, current->width, current->height, filterWording(doc, choice.frames));
    if (!services.prompter->run(dialog)) return GeometryResult::Cancelled;
    // The dialog's answers are laid over the previous values and stored before any frame changes,
    // so they are kept even if resizing fails.
    const ResizeSettings settings = dialog.settings(previous);
    if (services.settings) storeResizeSettings(*services.settings, settings);

    // The undo step holds the current image as it was before resizing.
    if (choice.undo) recordUndoStep(doc, current, current->image);
    doc.setModified(true);
    // resizeFrame receives both the background index and its true colour from the document's
    // table.
    const uint8_t bg = doc.background;
    const bool ok = processFrames(doc, choice.frames, services, [&](AnimFrame& frame) {
        return resizeFrame(frame, settings, bg, doc.trueColourTable[bg]);
    });
    // fitFrame is true, as the image size may have changed.
    if (services.changed) services.changed(doc, true);
    // Frames that were already processed stay changed; a single warning covers every failure.
    if (!ok) services.prompter->message("Resize", "Not enough memory to resize every image.", platform::Icon::Warning);
    return ok ? GeometryResult::Done : GeometryResult::Failed;
}

GeometryResult rotateClockwiseCommand(CAnimDoc& doc, const GeometryServices& services) {
    if (doc.playback.playing) return GeometryResult::Ignored;
    // eraseToolPreview runs before anything is chosen, even if the user then cancels.
    if (services.eraseToolPreview) services.eraseToolPreview();
    auto choice = chooseWholeFrames(doc, "Rotate 90 Degrees Clockwise", kRotateQuestion, true, services);
    if (!choice) return GeometryResult::Cancelled;
    choice->frames = ordered(choice->frames);
    if (!framesAvailable(doc, choice->frames, "rotate", services)) return GeometryResult::Refused;
    AnimFrame* current = doc.currentFramePtr();
    // Undo is recorded only for an existing current frame, and only when the choice allows it.
    if (choice->undo && current) recordUndoStep(doc, current, current->image);
    doc.setModified(true);
    // rotateFrameClockwise serves directly as the per-frame work.
    const bool ok = processFrames(doc, choice->frames, services, rotateFrameClockwise);
    if (services.changed) services.changed(doc, true);
    if (!ok) services.prompter->message("Rotate", "Not enough memory to rotate every image.", platform::Icon::Warning);
    return ok ? GeometryResult::Done : GeometryResult::Failed;
}

GeometryResult flipCommand(CAnimDoc& doc, FlipDirection direction, const GeometryServices& services) {
    if (doc.playback.playing) return GeometryResult::Ignored;
    if (services.eraseToolPreview) services.eraseToolPreview();
    const bool horizontal = direction == FlipDirection::Horizontal;
    // Flips use their own choice: no layer question, and undo for the current frame alone.
    GeometryFrames frames{true, doc.currentFrame, doc.currentFrame};
    bool undo = true;
    if (doc.frameCount > 1 || doc.isBatch) {
        if (!services.chooseFrames) return GeometryResult::Cancelled;
        auto chosen = services.chooseFrames(horizontal ? "Flip Horizontally" : "Flip Vertically");
        if (!chosen) return GeometryResult::Cancelled;
        // A range drops the undo step; current-only keeps the default frame and the undo step.
        if (!chosen->currentOnly) {
            frames = ordered(*chosen);
            undo = false;
        }
    }
    if (!framesAvailable(doc, frames, "flip", services)) return GeometryResult::Refused;
    // This undo call passes no image, unlike resize and rotate.
    if (undo) recordUndoStep(doc, doc.currentFramePtr());
    doc.setModified(true);
    // The per-frame result is ignored, and the command reports Done once it gets this far.
    processFrames(doc, frames, services, [horizontal](AnimFrame& frame) {
        // Each flip acts on whatever editedImage() returns for the frame.
        COXDIB& image = frame.editedImage();
        if (horizontal) flipImageHorizontally(image);
        else flipImageVertically(image);
        return true;
    });
    // fitFrame is false, as a flip keeps the size.
    if (services.changed) services.changed(doc, false);
    return GeometryResult::Done;
}

}  // namespace pixmara
