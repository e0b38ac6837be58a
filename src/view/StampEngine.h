#pragma once
// The stamping engine: puts the brush into the edited image of a frame
// (stamps), draws stroke segments as rows of stamps or plain pixels, keeps
// the live brush preview, runs effect strokes and draws rubber bands. It
// reads the tool settings and the brush it is given and remembers the area
// of the image it changed, which the dispatcher hands on once per event.

#include <cstdint>
#include <functional>

#include "view/BrushEffects.h"
#include "view/RubberBand.h"
#include "view/TextStamp.h"
#include "view/Tool.h"
#include "view/Viewport.h"

namespace pixmara {

class Brush;
class CAnimDoc;
class COXDIB;
class UndoRecorder;
class ViewLink;
struct AnimFrame;
struct BrushSet;
struct ToolSettings;

// Colour argument of a stroke segment that draws rubber-band contrast
// pixels instead of a palette index.
constexpr int kRubberBandMarker = -1;

// How the points of a stroke segment are put down, from the tool drawing it.
struct StrokeStyle {
    unsigned buttons = kLeftButton;
    bool erase = false;           // marker pixels put the image's own pixels back into the rubber-band image
    bool effectsAllowed = true;   // effect stamps (not for Spray and the brush-rotate tool)
    bool text = false;            // the text is stamped at each point (the Text tool)
};

// The part of the image changed since it was last taken, in image pixels.
struct DirtyArea {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool any = false;
    void add(int l, int t, int r, int b);
    PixelRect rect() const { return {left, top, right, bottom}; }
};

class StampEngine {
public:
    StampEngine(const ToolSettings& settings, Brush& brush) : settings_(settings), brush_(brush) {}
    StampEngine(const StampEngine&) = delete;
    StampEngine& operator=(const StampEngine&) = delete;

    // The document and frame painted on, and the view whose activation
    // click holds stamps back (any may be null).
    void bind(CAnimDoc* doc, AnimFrame* frame, const ViewLink* view);

    bool canPaint() const;
    COXDIB* editedImage();
    bool editingTrueColour() const;
    // 2, 16 or 256 for palette images (the alpha channel counts as 256).
    int paletteColourCount() const;
    BrushSet& activeBrush();
    // Colour reference (true colour) or index of the edited image at p; 0 off the image.
    uint32_t colourAt(Point p);

    // Puts the brush at p with the given buttons; effect stamps only when allowed.
    void stamp(Point p, unsigned buttons, bool effectsAllowed = true);
    // A row of stamps or plain pixels from a to b. `colour` is a palette
    // index (true colour: the colour table entry) or kRubberBandMarker.
    void strokeSegment(Point a, Point b, int colour, bool useBrush, const StrokeStyle& style = {});
    void previewAt(Point p);
    void previewOff();
    // The image under both previews changed: their backings are dropped, never restored.
    void forgetPreviews();
    void startEffectStroke(Point lastEffectPoint);
    void endEffectStroke();
    // A rubber band over the frame's main image as it is now.
    void startRubberBand();
    // The band goes; the view shows the frame's image again.
    void endRubberBand();
    // From now on every change the engine makes is told to recorder first
    // (beforeChange), until endUndoCapture (then endChanges).
    void startUndoCapture(UndoRecorder* recorder);
    void endUndoCapture();
    // Marks the whole edited image as changed (fills, crops, rubber bands going).
    void changedAll();
    // Hands the changed area over and starts a new one; false when nothing changed.
    bool takeDirty(DirtyArea& area);

    RubberBand rubberBand;
    EffectStroke effectStroke;
    // Stroke segments mark the shaped brush grab's outline instead of drawing.
    bool outlineMode = false;
    std::function<void(Point)> outlineMark;
    // The Text tool's stamp, put down and previewed like the brush (with
    // a backing of its own); previewOff and forgetPreviews cover it too.
    TextStamp text;
    bool stampText(Point p, unsigned buttons);
    void textPreviewAt(Point p);
    void textPreviewOff();
    // What a tool drew into the image beside the brush preview (the deform
    // handles); previewOff takes it off first.
    std::function<void()> overlayOff;
    // Stamps do nothing while the view is not the active one or a clipboard
    // copy of it is pending.
    bool viewActive = true;
    bool clipboardCopyPending = false;
    uint64_t stampCount = 0;  // stamps put down so far

private:
    bool stampRaw(Point p, unsigned buttons, bool allowEffect);
    void plainPixel(Point p, int colour, bool erase);
    // The plain pixels of a row or a column from a to b (both included), with
    // one undo capture for the run: the colour (a true-colour table entry on
    // true colour) where the colour is valid and, on palette images, not
    // protected by the stencil. plainPixel puts single pixels through it.
    void plainRun(Point a, Point b, int colour);
    void restoreBacking(BrushSet& set, COXDIB& image);
    void takeBacking(BrushSet& set, COXDIB& image, Point p);
    // Every change of the edited image's pixels goes through here first:
    // the area is marked dirty and what needs the old pixels keeps them.
    void aboutToChange(COXDIB& image, int left, int top, int right, int bottom);

    const ToolSettings& settings_;
    Brush& brush_;
    CAnimDoc* doc_ = nullptr;
    AnimFrame* frame_ = nullptr;
    const ViewLink* view_ = nullptr;
    UndoRecorder* undoCapture_ = nullptr;
    DirtyArea dirty_;
};

}  // namespace pixmara
