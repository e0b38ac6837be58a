#pragma once
// The adjustment and filter commands of the "&Image" menu as the editor
// runs them: the refusals, the undo step, the dialogs, the palette-changed
// flag and the redraws, acting on the edited image of a frame.

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "platform/Random.h"
#include "process/ProcessOperations.h"

namespace pixmara {

class SettingsStore;

// What the views and windows do around a command. Every hook does nothing
// by default.
class ProcessHooks {
public:
    virtual ~ProcessHooks() = default;
    // Show Frame: the active view shows the document's current frame.
    virtual void showFrame(CAnimDoc&) {}
    // The edited image changed: redraw every view of the document now.
    virtual void imageChanged(CAnimDoc&) {}
    // The palette-changed flag: the palette windows re-read their swatches.
    virtual void paletteChanged(CAnimDoc&) {}
    // The wait cursor around a computation.
    virtual void beginWait() {}
    virtual void endWait() {}
};

struct ProcessContext {
    CAnimDoc& doc;
    AnimFrame* frame;  // the frame shown; nothing happens without one
    platform::Prompter& prompter;
    platform::Random& random;
    SettingsStore& settings;  // the filters' last values
    ProcessHooks& hooks;
};

// Runs the command of an operation. Returns true when the edited image was
// recorded for undo and (possibly) changed; false when refused or cancelled
// before anything was recorded.
bool runProcessCommand(ProcessOp op, ProcessContext& context);

// The flows behind it, by kind of command.
bool runSimpleAdjustment(ProcessOp op, ProcessContext& context);
bool runAutoBrightness(ProcessContext& context);
bool runLiveAdjustment(ProcessOp op, ProcessContext& context);
bool runFilter(ProcessOp op, ProcessContext& context);

}  // namespace pixmara
