/*
 * Implements the animated brush commands on a PainterState: a switch, a settings dialog, and three
 * frame steppers. Values accepted in the dialog go both to the settings store and to the painter's
 * live settings. The steppers share stepBrushFrame. It needs a document, a frame, an edited image
 * and a non-empty active brush set. It turns the preview off before changing currentFrame and
 * repaints the view afterwards. Each command passes only the rule that computes the new index.
 */
#include "view/AnimatedBrushCommands.h"

#include <algorithm>

#include "brush/AnimatedBrushSettingsDialog.h"
#include "image/CAnimDoc.h"
#include "settings/SettingsStore.h"
#include "view/PainterState.h"

namespace pixmara {

namespace {

const char* kSection = "Anim Brush";

// Moves the brush frame with the preview off, then shows the preview again.
template <class Step>
void stepBrushFrame(PainterState& state, Step step) {
    if (!state.doc || !state.frame || !state.editedImage()) return;
    BrushSet& set = state.activeBrush();
    if (set.frames.empty()) return;
    state.previewOff();
    const int brushLast = int(set.frames.size()) - 1;
    const int documentLast = std::max(0, state.doc->frameCount - 1);
    set.currentFrame = step(set.currentFrame, brushLast, documentLast);
    if (state.view) state.view->invalidate();
}

}  // namespace

bool toggleAnimatedBrushes(PainterState& state) {
    state.settings.animatedBrush = !state.settings.animatedBrush;
    if (state.observer) state.observer->toolChanged();  // the Paint cursor has an animated-brush variant
    return state.settings.animatedBrush;
}

bool animatedBrushSettingsCommand(PainterState& state, platform::Prompter& prompter, SettingsStore& settings) {
    if (!state.doc) return false;
    AnimatedBrushSettingsDialog d;
    d.frameCount = std::max(1, state.doc->frameCount);
    // An unset requested size (zero or negative) falls back to the whole frame count; for example,
    // 12 frames and requestedSize 0 offer 12 before clamping.
    const int requested = state.settings.requestedSize > 0 ? state.settings.requestedSize : d.frameCount;
    d.frameDepth = AnimatedBrushSettingsDialog::clampTyped(requested, d.frameCount);
    d.controlType = state.settings.controlType;
    if (!prompter.run(d)) return false;
    // The dialog's values are clamped again after OK, so the stored depth stays within
    // clampTyped's range for this frame count and the control type stays within 0 to 2, whatever
    // was typed.
    const int depth = AnimatedBrushSettingsDialog::clampTyped(d.frameDepth, d.frameCount);
    const int control = std::clamp(d.controlType, 0, 2);
    settings.putInt(kSection, "Requested Size", depth);
    settings.putInt(kSection, "Size", depth);
    settings.putInt(kSection, "Control Type", control);
    state.settings.requestedSize = depth;
    state.settings.controlType = control;
    return true;
}

void nextBrushFrame(PainterState& state) {
    stepBrushFrame(state, [](int index, int brushLast, int documentLast) {
        ++index;
        // Both limits are checked in turn; with brush frames 0..5 and a 3-frame document
        // (documentLast 2), index 2 steps to 3, passes the brush test, then wraps to 0 on the
        // document test.
        if (index > brushLast) index = 0;
        if (index > documentLast) index = 0;
        return index;
    });
}

void previousBrushFrame(PainterState& state) {
    stepBrushFrame(state, [](int index, int brushLast, int documentLast) {
        --index;
        // Going back from 0 wraps to the brush's last frame and is then capped at the document's
        // last; brushLast 5 and documentLast 2 give 2.
        if (index < 0) index = brushLast;
        if (index > documentLast) index = documentLast;
        return index;
    });
}

void firstBrushFrame(PainterState& state) {
    stepBrushFrame(state, [](int, int, int) { return 0; });
}

}  // namespace pixmara
