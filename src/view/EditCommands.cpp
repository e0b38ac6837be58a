#include "view/EditCommands.h"

#include "image/CAnimDoc.h"
#include "view/PainterState.h"

namespace pixmara {

namespace {

// The brush previews of both depths start again without restoring: the
// pixels they were taken from are no longer on the image.
void forgetPreviews(PainterState& state) {
    for (BrushSet* set : {&state.brush.paletteSet, &state.brush.trueColourSet}) {
        set->preview.dirty = true;
        set->preview.drawn = false;
    }
}

// PainterState's side of an undo exchange, around the host's hooks.
class PainterUndoHooks final : public UndoHooks {
public:
    PainterUndoHooks(PainterState& state, EditHooks& hooks) : state_(state), hooks_(hooks) {}

    void takePreviewOff() override {
        state_.previewOff();
        hooks_.takePreviewOff();
    }
    void clampFrame(CAnimDoc& doc) override { hooks_.clampFrame(doc); }
    void exchanged(CAnimDoc& doc, const UndoExchange& done) override {
        forgetPreviews(state_);
        if (done.kind == UndoImageKind::Main && !done.trueColour && state_.currentId() == ToolId::RedEye)
            state_.chooseTool(ToolId::Paint);
        hooks_.exchanged(doc, done);
    }

private:
    PainterState& state_;
    EditHooks& hooks_;
};

// PainterState's side of a clear.
class PainterClearHooks final : public ClearHooks {
public:
    explicit PainterClearHooks(EditHooks& hooks) : hooks_(hooks) {}

    // A movie frame still read from its file is never cleared.
    bool isUnloadedAviFrame(const AnimFrame& frame) override {
        return frame.fromFile || hooks_.isUnloadedAviFrame(frame);
    }
    void leaveComposite(AnimFrame& frame) override { hooks_.leaveComposite(frame); }
    void composeLayers(AnimFrame& frame) override { hooks_.composeLayers(frame); }
    void cleared(CAnimDoc& doc) override { hooks_.cleared(doc); }

private:
    EditHooks& hooks_;
};

}  // namespace

EditCommands::EditCommands(PainterState& state, platform::Prompter& prompter, EditHooks& hooks)
    : state_(state), prompter_(prompter), hooks_(hooks) {}

void EditCommands::followCurrentFrame(CAnimDoc& doc) {
    if (state_.doc != &doc) return;
    AnimFrame* frame = doc.currentFramePtr();
    if (!frame) return;
    state_.bind(&doc, frame, state_.view);
    // A rubber band on show (Curve between its clicks) was taken from the
    // image before the change; the next move draws it on a fresh one.
    if (state_.engine.rubberBand.active) state_.engine.rubberBand.capture(frame->image, state_.paletteColourCount());
}

UndoResult EditCommands::exchange(bool backwards) {
    CAnimDoc* doc = state_.doc;
    if (!doc) return UndoResult::Nothing;
    PainterUndoHooks hooks(state_, hooks_);
    const UndoResult result = backwards ? undoStep(*doc, prompter_, hooks) : redoStep(*doc, prompter_, hooks);
    hooks_.showFrame(*doc);
    followCurrentFrame(*doc);
    return result;
}

UndoResult EditCommands::undo() { return exchange(true); }
UndoResult EditCommands::redo() { return exchange(false); }

ClearResult EditCommands::clearImage(ClearSource source) {
    CAnimDoc* doc = state_.doc;
    if (!doc) return ClearResult::Cancelled;
    // The step recorded for a single frame must not hold the preview.
    state_.previewOff();
    ClearRequest request;
    request.source = source;
    request.stencil = state_.settings.stencilOn ? &doc->colourFlags : nullptr;
    PainterClearHooks hooks(hooks_);
    const ClearResult result = pixmara::clearImage(*doc, request, prompter_, hooks);
    if (result == ClearResult::Cleared) {
        forgetPreviews(state_);
        followCurrentFrame(*doc);
    }
    return result;
}

bool EditCommands::runOneShot(ToolId id) {
    switch (id) {
    case ToolId::Undo: undo(); return true;
    case ToolId::Redo: redo(); return true;
    case ToolId::ClearImage: clearImage(ClearSource::ToolBar); return true;
    default: return false;
    }
}

bool EditCommands::runCommand(int commandId) {
    switch (commandId) {
    case kUndoCommand: undo(); return true;
    case kRedoCommand: redo(); return true;
    case kClearCommand: clearImage(ClearSource::Menu); return true;
    case toInt(ToolId::Undo):
    case toInt(ToolId::Redo):
    case toInt(ToolId::ClearImage): state_.chooseTool(ToolId(commandId)); return true;
    default: return false;
    }
}

}  // namespace pixmara
