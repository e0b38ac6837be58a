#pragma once
// Clear Image: fills a frame, or a range of frames, with the background
// colour. From the tool-bar button a multi-frame document is asked for the
// range ("Clear"); the menu command and single-frame documents clear the
// current frame, which alone can be undone.

#include "platform/Prompter.h"
#include "view/shapes/FrameRangeDialog.h"
#include "view/shapes/PlainPixels.h"

namespace pixmara {

class CAnimDoc;
struct AnimFrame;

// The rest of the program's side of a clear. Every hook does nothing by
// default.
class ClearHooks {
public:
    virtual ~ClearHooks() = default;
    // True for an AVI frame read from its file on the fly and not yet
    // loaded; such a frame in the range refuses the whole clear.
    virtual bool isUnloadedAviFrame(const AnimFrame&) { return false; }
    // A true-colour frame with layers leaves its composite view before its
    // first layer is cleared, and has its layers composed again after.
    virtual void leaveComposite(AnimFrame&) {}
    virtual void composeLayers(AnimFrame&) {}
    // After clearing: repaint the view, the animation editor and the layer
    // editor, and set the painter's frame back to the document's current frame.
    virtual void cleared(CAnimDoc&) {}
};

enum class ClearSource { ToolBar, Menu };
enum class ClearResult { Cancelled, Refused, Cleared };

struct ClearRequest {
    ClearSource source = ClearSource::Menu;
    const StencilFlags* stencil = nullptr;  // protected colours while stencil on is set
};

// The whole command: range choice, AVI check, undo step for a single
// frame, the clearing and the hooks.
ClearResult clearImage(CAnimDoc& doc, const ClearRequest& request, platform::Prompter& prompter, ClearHooks& hooks);

// Clears frames range.first..range.last (0-based, inclusive) after checking
// that every one exists and is loaded; records an undo step first for each
// frame when recordUndo is set. Palette frames are filled with the
// background index (protected indexes survive while a stencil is given),
// true-colour frames with the background colour, and a true-colour frame
// with layers has its first layer filled instead.
ClearResult clearFrames(CAnimDoc& doc, FrameRange range, bool recordUndo, const StencilFlags* stencil,
                        platform::Prompter& prompter, ClearHooks& hooks);

}  // namespace pixmara
