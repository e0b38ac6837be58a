#pragma once
// Undo and redo over a document's ring of ten steps (CAnimDoc::undo).
//
// recordUndoStep is called before anything changes the pixels of a frame's
// edited image: by the painting tools at their button-down, by Clear Image
// on a single frame and by the image commands that work on one frame.
// undoStep and redoStep run the exchange: the live image and the stored
// copy trade places, so Undo followed by Redo gives back exactly the state
// before the Undo, and no image is copied while doing it.

#include "image/UndoRing.h"

namespace pixmara {

class CAnimDoc;
struct AnimFrame;
namespace platform {
class Prompter;
}

enum class UndoImageKind { Main, Alpha, Layer };

// What an exchange did, for the view to follow up.
struct UndoExchange {
    UndoImageKind kind = UndoImageKind::Main;
    int frame = 0;             // the frame now current
    bool sizeChanged = false;  // the main image changed size
    bool trueColour = false;   // the restored image has 24 bits per pixel
};

// The view's side of an exchange. Every hook does nothing by default, so a
// caller supplies only what it has (tests pass a plain UndoHooks).
class UndoHooks {
public:
    virtual ~UndoHooks() = default;
    // Before the exchange: take the brush preview off the image.
    virtual void takePreviewOff() {}
    // The main image changed size: fit the frame window around it.
    virtual void clampFrame(CAnimDoc&) {}
    // After a successful exchange: restart the brush preview without
    // restoring its backing, invalidate the view, mark the palette changed
    // and tell the palette windows; for a main image also switch Red Eye
    // Filter to Paint when the image is no longer true colour and close or
    // repaint the Colour Stencil window.
    virtual void exchanged(CAnimDoc&, const UndoExchange&) {}
};

enum class UndoResult {
    Nothing,    // nothing to undo or redo; the counters did not move
    Skipped,    // the step's image is gone; the counters moved, no pixels changed
    Exchanged,  // the image was exchanged with the step
    Refused,    // "Cannot Undo" was shown; the counters did not move
};

// Records the edited image of frame (see AnimFrame::editedImage) before a
// change. Nothing happens without a frame or when the image is empty.
// Clears createdNew or, when it was clear, marks the document modified.
// Returns false when nothing was recorded (also when memory ran out).
bool recordUndoStep(CAnimDoc& doc, AnimFrame* frame);
// The same for a given image of the frame (its main image, a layer or its
// alpha channel), for operations that change an image other than the
// edited one.
bool recordUndoStep(CAnimDoc& doc, AnimFrame* frame, const COXDIB& image);

// Records a step that keeps only the parts of image that change (a
// painting stroke on a large picture): until the step is closed, call
// captureUndoArea before any pixels of image change. Recording another
// step, Undo, Redo and closeUndoCapture close it. Undo and Redo then give
// back the same pixels as a whole copy would.
bool recordChangedAreaUndoStep(CAnimDoc& doc, AnimFrame* frame, const COXDIB& image);
// The open step of changed areas keeps the pixels of the rectangle (right
// and bottom exclusive) of image as they are now, where it has not yet.
void captureUndoArea(CAnimDoc& doc, const COXDIB& image, int left, int top, int right, int bottom);
void closeUndoCapture(CAnimDoc& doc);

// Records a step for an operation known beforehand to leave the edited
// image as it is (a fill with the colour the pixel already has, or from a
// protected colour): the counters, the modified flag and the frame switch
// of Undo behave as for any step, but no copy of the image is made.
bool recordUnchangedUndoStep(CAnimDoc& doc, AnimFrame* frame);

UndoResult undoStep(CAnimDoc& doc, platform::Prompter& prompter, UndoHooks& hooks);
UndoResult redoStep(CAnimDoc& doc, platform::Prompter& prompter, UndoHooks& hooks);

// Drops every step (after changes the steps cannot follow, such as a crop
// of a multi-frame document).
void discardUndoSteps(CAnimDoc& doc);
// The frame is being removed from the document: its steps are skipped from
// now on and their copies released (Remove Frame calls it).
void forgetUndoStepsOf(CAnimDoc& doc, const AnimFrame& frame);
// Steps that refer to oldImage refer to newImage from now on; the layers
// code calls it when a layer's image takes over from the main image or the
// other way round, and whenever an image object moves. A null newImage
// tells that the image is gone: its steps are skipped from then on and
// their copies are released.
void retargetUndoOwner(CAnimDoc& doc, const COXDIB* oldImage, const COXDIB* newImage);

}  // namespace pixmara
