// The adjustment commands: the value-less ones, Auto Correct Brightness and
// the four live dialogs.

#include "image/Undo.h"
#include "layers/LayerMessages.h"
#include "process/AdjustAutoBrightness.h"
#include "process/LiveAdjustment.h"
#include "process/ProcessCommands.h"
#include "process/ProcessDialogs.h"
#include "process/ProcessTexts.h"

namespace pixmara {

namespace {

// Waits around one computation.
struct WaitCursor {
    // The wait begins on construction and ends in the destructor, so it also ends if the
    // computation throws.
    ProcessHooks& hooks;
    explicit WaitCursor(ProcessHooks& h) : hooks(h) { hooks.beginWait(); }
    ~WaitCursor() { hooks.endWait(); }
};

void refuseDepth(ProcessContext& context, const char* text) {
    context.prompter.message(processtext::kNotTrueColourCaption, text, platform::Icon::Information);
}

}  // namespace

bool runSimpleAdjustment(ProcessOp op, ProcessContext& context) {
    AnimFrame* frame = context.frame;
    // Every check comes before recordUndoStep, so a refused or empty frame leaves the undo history
    // untouched.
    if (!frame || !refuseAlphaPaletteChange(*frame, context.prompter)) return false;  // false: refused
    COXDIB& image = frame->editedImage();
    if (image.IsEmpty()) return false;
    recordUndoStep(context.doc, frame);
    {
        WaitCursor wait(context.hooks);
        // An empty value list is passed because these adjustments take no number.
        applyProcessOperation(op, image, {}, context.random);
    }
    // Both hooks fire because a palette image changes its palette, while a true-colour image
    // changes its pixels.
    context.hooks.paletteChanged(context.doc);
    context.hooks.imageChanged(context.doc);
    return true;
}

bool runAutoBrightness(ProcessContext& context) {
    AnimFrame* frame = context.frame;
    if (!frame || !refuseAlphaPaletteChange(*frame, context.prompter)) return false;  // false: refused
    COXDIB& image = frame->editedImage();
    if (image.IsEmpty()) return false;
    // The depth is checked before the undo step is taken, so a refused depth records nothing.
    if (image.GetBitCount() != 24) {
        refuseDepth(context, processtext::kAutoBrightnessText);
        return false;
    }
    context.hooks.showFrame(context.doc);
    {
        WaitCursor wait(context.hooks);
        recordUndoStep(context.doc, frame);
        autoCorrectBrightness(image);
    }
    context.hooks.showFrame(context.doc);
    context.hooks.imageChanged(context.doc);
    return true;
}

bool runLiveAdjustment(ProcessOp op, ProcessContext& context) {
    AnimFrame* frame = context.frame;
    if (!frame || !refuseAlphaPaletteChange(*frame, context.prompter)) return false;  // false: refused
    // No dialog opens while the animation is playing.
    if (context.doc.playback.playing) return false;
    COXDIB& image = frame->editedImage();
    if (image.IsEmpty()) return false;
    if (op == ProcessOp::Gamma && image.GetBitCount() != 24) {
        refuseDepth(context, processtext::kGammaText);
        return false;
    }
    // The undo step is taken before the dialog opens, so a Cancel still leaves that step in the
    // history.
    recordUndoStep(context.doc, frame);

    LiveAdjustment live(image);  // the backup, taken as the dialog opens
    // Each change in the dialog recomputes from the backup through LiveAdjustment under the wait
    // cursor and then repaints. The captures are by reference and are only valid during this call.
    auto recompute = [&](auto apply) {
        {
            WaitCursor wait(context.hooks);
            apply();
        }
        context.hooks.imageChanged(context.doc);
    };
    bool ok = false;
    if (op == ProcessOp::ColourBalance) {
        ColourBalanceDialog dialog;
        dialog.changed = [&] { recompute([&] { live.colourBalance(dialog.values); }); };
        ok = context.prompter.run(dialog);
    } else {
        AdjustValueDialog dialog(op);
        dialog.changed = [&] { recompute([&] { live.apply(op, dialog.value); }); };
        ok = context.prompter.run(dialog);
    }
    // Cancel puts the backup back, and OK keeps the last preview as the result; true is returned
    // either way because the command ran.
    if (!ok) live.restore();
    context.hooks.paletteChanged(context.doc);
    context.hooks.imageChanged(context.doc);
    return true;
}

}  // namespace pixmara
