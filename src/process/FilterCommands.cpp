// The filter commands. Sharpen, De-speckle, Blur and Simplify check the
// depth and ask for their number before recording the undo step; Add
// Noise, Erode, Dilate, Jitter, Edge Detect and Emboss record the step
// first (Add Noise asks afterwards, so its Cancel leaves the step behind).

#include <algorithm>

#include "image/Undo.h"
#include "process/ProcessCommands.h"
#include "process/ProcessDialogs.h"
#include "process/ProcessTexts.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

bool asksFirst(ProcessOp op) {
    return op == ProcessOp::Sharpen || op == ProcessOp::Despeckle || op == ProcessOp::Blur || op == ProcessOp::Simplify;
}

bool hasNumber(ProcessOp op) {
    return op == ProcessOp::Sharpen || op == ProcessOp::Blur || op == ProcessOp::Simplify || op == ProcessOp::Noise;
}

// Runs the number dialog with the last value; writes it back on OK.
bool askNumber(ProcessOp op, ProcessContext& context, int& value) {
    FilterValueDialog dialog(op);
    dialog.value = std::clamp(context.settings.getInt(dialog.section, dialog.entry, dialog.defaultValue),
                              dialog.minimum, dialog.maximum);
    if (!context.prompter.run(dialog)) return false;
    value = std::clamp(dialog.value, dialog.minimum, dialog.maximum);
    context.settings.putInt(dialog.section, dialog.entry, value);
    return true;
}

void filter(ProcessOp op, ProcessContext& context, COXDIB& image, int value) {
    context.hooks.beginWait();
    const int values[1] = {value};
    applyProcessOperation(op, image, values, context.random);
    context.hooks.endWait();
}

}  // namespace

bool runFilter(ProcessOp op, ProcessContext& context) {
    AnimFrame* frame = context.frame;
    if (!frame) return false;
    COXDIB& image = frame->editedImage();
    if (image.IsEmpty()) return false;
    const ProcessOperation& row = processOperation(op);
    context.hooks.showFrame(context.doc);
    if (image.GetBitCount() != 24) {
        if (!asksFirst(op) && frame->hasAlpha && frame->editingAlpha && frame->alpha)
            context.prompter.message(processtext::kNotAvailableCaption, processtext::kNotAvailableText,
                                     platform::Icon::Information);
        else
            context.prompter.message(processtext::kNotTrueColourCaption, row.refusal, platform::Icon::Information);
        return false;
    }
    int value = 0;
    if (asksFirst(op)) {
        if (hasNumber(op) && !askNumber(op, context, value)) return false;
        recordUndoStep(context.doc, frame);
    } else {
        recordUndoStep(context.doc, frame);
        if (hasNumber(op) && !askNumber(op, context, value)) {
            context.hooks.showFrame(context.doc);
            return true;
        }
    }
    filter(op, context, image, value);
    context.hooks.showFrame(context.doc);
    context.hooks.imageChanged(context.doc);
    return true;
}

}  // namespace pixmara
