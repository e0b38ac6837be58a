#pragma once
// What the painting engine calls out to: the undo recorder, the active
// view, the tool-bar commands that live outside the engine, the observer of
// changes, and the animated-brush stepper. The view's ports are pure
// virtual, so a host that forgets one does not compile.

#include <cstdint>
#include <optional>

#include "view/Tool.h"
#include "view/Viewport.h"

namespace pixmara {

class CAnimDoc;
class COXDIB;
struct AnimFrame;

// Records an undo step for an image about to change. The undo ring is kept
// elsewhere (DocumentUndoRecorder in view/undo/ keeps it in the document);
// the engine calls this at the button-down (or, for rubber-band shapes, the
// button-up) of a painting tool.
class UndoRecorder {
public:
    virtual ~UndoRecorder() = default;
    virtual void record(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) = 0;
    // A step for an operation known beforehand to leave the frame's edited
    // image as it is (a fill with the colour the pixel already has, the
    // first click of Curve): it counts as a step but needs no copy.
    virtual void recordUnchanged(CAnimDoc& doc, AnimFrame& frame);
    // A step for a stroke of the painting engine, which tells beforeChange
    // of every rectangle of image before its pixels change, until
    // endChanges. A recorder that can keep just those parts does; the
    // default records a whole copy and ignores the rest.
    virtual void recordChanges(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) { record(doc, frame, image); }
    virtual void beforeChange(CAnimDoc&, const COXDIB&, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
    virtual void endChanges(CAnimDoc&) {}
};

// The active edit view, as the tools see it. Its viewport is the one home
// of the view's origin and zoom: tools read it here and change the origin
// through setOrigin.
class ViewLink {
public:
    virtual ~ViewLink() = default;
    virtual const Viewport& viewport() const = 0;
    // Handle Image and scroll push move the image; the view redraws.
    virtual void setOrigin(int x, int y) = 0;
    // Plain moves seen since a view was activated with a painting tool;
    // stamps wait until two have passed.
    virtual int activationMoves() const = 0;
    // The whole view is drawn again (pixel changes go through PaintObserver).
    virtual void invalidate() = 0;
    virtual void updateAllViews() = 0;
    virtual Point cursorWindow() const = 0;
    virtual Point cursorScreen() const = 0;
    virtual void moveCursorToWindow(Point window) = 0;
    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    // Colour display and palette windows follow a colour change.
    virtual void coloursChanged() = 0;
    // False when the cursor is outside the view's window.
    virtual bool cursorInside() const = 0;
    // Curve keeps the mouse between its clicks: moves reach the view even
    // outside its window until the capture is released.
    virtual void setMouseCapture(bool captured) = 0;
    // The Magnify tool: zoom at an image point (left in, right out), or so
    // that a dragged rectangle (right and bottom exclusive) fills the view.
    virtual void magnify(Point at, bool leftButton, std::optional<ToolRect> rectangle) = 0;
};

// Told what changed, once per event: the pixels of the edited image in a
// rectangle, and the current tool or a tool-bar toggle.
class PaintObserver {
public:
    virtual ~PaintObserver() = default;
    virtual void pixelsChanged(const PixelRect& imageRect) = 0;
    virtual void toolChanged() = 0;
};

// Commands and windows the tool bar reaches that live outside the engine.
class ToolCommands {
public:
    virtual ~ToolCommands() = default;
    // Clear Image, Undo, Redo.
    virtual void runOneShot(ToolId) {}
    virtual void clampFrame() {}
    virtual void toggleSmallPalette() {}
    virtual void togglePaletteEditor() {}
    virtual void showBrushEffects() {}
    virtual void showBrushSelector(bool /*quick*/) {}
    virtual void showColourStencil() {}
};

// Advances an animated brush (the frame order belongs to the animated-brush
// code); the default steps through the frames and wraps.
class BrushAnimator {
public:
    virtual ~BrushAnimator() = default;
    virtual void advance(class Brush& brush, bool trueColour);
};

}  // namespace pixmara
