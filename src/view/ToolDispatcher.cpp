// The mouse protocol: the processing every tool shares around its own
// down / drag / still / up / hover operations, led by the tool's traits.

#include "view/ToolDispatcher.h"

#include <algorithm>

#include "image/CAnimDoc.h"
#include "view/PainterState.h"
#include "view/Symmetry.h"

namespace pixmara {

namespace {
// While the document plays, or while a batch document shows its first
// image, the painting tools get no events.
bool eventsDropped(const CAnimDoc& doc, const ToolTraits& traits) {
    // Only tools whose traits mark them as blocked while playing lose their events.
    return (doc.playback.playing || (doc.isBatch && doc.currentFrame == 0)) && traits.blockedWhilePlaying;
}
}  // namespace

void Tool::hover(ToolContext& context, Point p) { context.defaultHover(p); }

// The dispatcher always starts with a HandleImage tool, so current_ is set from construction on.
ToolDispatcher::ToolDispatcher(PainterState& state) : state_(state), current_(makeTool(ToolId::HandleImage)) {}
ToolDispatcher::~ToolDispatcher() = default;

bool ToolDispatcher::ready() const { return current_ && state_.doc && state_.frame && state_.engine.editedImage(); }

// The dirty area gathered during the event is taken once and reported as a single pixelsChanged.
void ToolDispatcher::finishEvent() {
    DirtyArea area;
    if (state_.engine.takeDirty(area) && state_.observer) state_.observer->pixelsChanged(area.rect());
}

void ToolDispatcher::notifyToolChanged() {
    if (state_.observer) state_.observer->toolChanged();
}

// Each event first frees the tool retired by the previous one; a tool that handed itself over
// stays alive until then.
void ToolDispatcher::down(unsigned flags, int x, int y) {
    retired_.reset();
    if (!ready()) return;
    Tool& t = *current_;
    const ToolTraits& traits = t.traits();
    if (eventsDropped(*state_.doc, traits)) return;
    const Point p{x, y};
    if (traits.paints) {
        state_.engine.previewOff();
        // Tools that record at the button-up skip this and record in up instead.
        if (traits.undo == UndoAt::Down) state_.recordStrokeUndo();
    }
    if (traits.rubberBand) {
        if (zoomOneShot)
            zoomOneShot = false;
        else
            state_.engine.startRubberBand();
    }
    // The effect stroke starts at the tool's previous last point, read before this press
    // overwrites it.
    if (state_.settings.brushEffectsOn && traits.effectStroke) state_.engine.startEffectStroke(t.last);
    t.last = p;
    t.press = p;
    t.buttons = flags;
    t.ctrlKey = (flags & kCtrlKey) != 0;
    t.shiftKey = (flags & kShiftKey) != 0;
    ToolContext context(state_, t);
    t.down(context, p);
    finishEvent();
}

void ToolDispatcher::scrollPush(Point& p, unsigned flags) {
    ViewLink* view = state_.view;
    if (!state_.settings.scrollPushOn || !view) return;
    // Curve past its first click bends with no button held.
    if (!(flags & kAnyButton) && current_->phase == 0) return;
    Point w = view->cursorWindow();
    const int cw = view->clientWidth(), ch = view->clientHeight();
    if (cw <= 0 || ch <= 0) return;
    int originX = view->viewport().originX, originY = view->viewport().originY;
    bool moved = false;
    if (w.x > cw - 1) originX -= w.x - (cw - 1), w.x = cw - 1, moved = true;
    if (w.x < 0) originX += -w.x, w.x = 0, moved = true;
    if (w.y > ch - 1) originY -= w.y - (ch - 1), w.y = ch - 1, moved = true;
    if (w.y < 0) originY += -w.y, w.y = 0, moved = true;
    if (!moved) return;
    view->setOrigin(originX, originY);
    view->moveCursorToWindow(w);
    // The pinned window point goes back to image coordinates through the view's viewport.
    const ImagePoint q = view->viewport().toImage(w.x, w.y);
    p = {q.x, q.y};
}

void ToolDispatcher::constrainToImage(Point& p, unsigned flags) {
    if (!(flags & kCtrlKey)) return;
    const COXDIB* image = state_.engine.editedImage();
    if (!image) return;
    int bw = 1, bh = 1;
    if (current_->traits().constrainWithBrush && state_.activeBrush().usable()) {
        bw = state_.activeBrush().width;
        bh = state_.activeBrush().height;
    }
    bool clamped = false;
    // Same clamp as the brush-size rule: width 5 on a 100-wide image allows 2..97, and an image
    // narrower than the brush snaps to one end without moving the cursor.
    auto clampAxis = [&clamped](int& v, int size, int extent) {
        const int low = size / 2 - (size % 2 == 0 ? 1 : 0);
        const int high = extent - size / 2 - 1;
        if (extent >= size) {
            const int c = std::clamp(v, low, high);
            if (c != v) clamped = true;
            v = c;
        } else {
            v = v < extent / 2 ? low : high;
        }
    };
    clampAxis(p.x, bw, image->Width());
    clampAxis(p.y, bh, image->Height());
    if (clamped && state_.view) {
        const Viewport& vp = state_.view->viewport();
        state_.view->moveCursorToWindow(
            {truncToInt(vp.originX + p.x * vp.zoom), truncToInt(vp.originY + p.y * vp.zoom)});
    }
}

void ToolDispatcher::move(unsigned flags, int x, int y) {
    retired_.reset();
    if (!ready()) return;
    Tool& t = *current_;
    if (eventsDropped(*state_.doc, t.traits())) return;
    Point p{x, y};
    scrollPush(p, flags);
    constrainToImage(p, flags);
    // Modifier flags are refreshed on every move, hover included.
    t.ctrlKey = (flags & kCtrlKey) != 0;
    t.shiftKey = (flags & kShiftKey) != 0;
    ToolContext context(state_, t);
    if (flags & kAnyButton) {
        if (state_.settings.symmetryOn && t.traits().symmetry)
            runSymmetry(t, p, SymmetryEvent::Drag);
        else
            t.drag(context, p);
    } else {
        t.hover(context, p);
    }
    finishEvent();
}

void ToolDispatcher::up(unsigned flags, int x, int y) {
    retired_.reset();
    if (!ready()) return;
    Tool& t = *current_;
    const ToolTraits& traits = t.traits();
    const ToolId id = t.id();
    if (eventsDropped(*state_.doc, traits)) return;
    const Point p{x, y};
    // Button-up undo: a full copy unless the tool says this press changes nothing, in which case a
    // step without a copy is recorded.
    if (traits.paints && traits.undo == UndoAt::Up) {
        if (t.undoNeedsCopy())
            state_.recordStrokeUndo();
        else
            state_.recordUndo(true);
    }
    ToolContext context(state_, t);
    if (state_.settings.symmetryOn && traits.symmetry)
        runSymmetry(t, p, SymmetryEvent::End);
    else
        t.up(context, p);
    // The tool may have handed over to another one: finish with the tool
    // that received the event (kept alive in retired_ until the next one).
    if (traits.blockedWhilePlaying && state_.view) state_.view->updateAllViews();
    if (traits.rubberBand) state_.engine.endRubberBand();
    if (state_.engine.effectStroke.inProgress) state_.engine.endEffectStroke();
    if (Tool* now = current_.get(); now && now->id() == id) now->buttons = flags;
    // Return-after-up tools go back only if still current after their own up.
    if (traits.returnsAfterUp && currentId() == id) returnToPreviousTool();
    // The stroke's undo grouping ends after the rubber band and effect stroke are taken down.
    state_.endStrokeUndo();
    finishEvent();
}

void ToolDispatcher::still(int x, int y) {
    retired_.reset();
    if (!ready()) return;
    Tool& t = *current_;
    if (eventsDropped(*state_.doc, t.traits())) return;
    ToolContext context(state_, t);
    t.still(context, {x, y});
    finishEvent();
}

// Returns false for tools without a rubber band, or when neither a band is up nor a multi-click
// shape is in progress; setTool uses that result to decide whether Curve must be reset by hand.
bool ToolDispatcher::cancel() {
    if (!ready()) return false;
    Tool& t = *current_;
    if (!t.traits().rubberBand || (!state_.engine.rubberBand.active && t.phase == 0)) return false;
    ToolContext context(state_, t);
    t.cancel(context);
    state_.engine.endRubberBand();
    if (state_.engine.effectStroke.inProgress) state_.engine.endEffectStroke();
    state_.endStrokeUndo();
    // Clearing the flags means a later move counts as a hover until the next press.
    t.buttons = 0;
    finishEvent();
    return true;
}

// The brush handle tool placing a text brush counts as a text-preview tool when the previous tool
// has a text preview.
void ToolDispatcher::defaultHover(Tool& tool, Point p) {
    if (!state_.doc || !state_.frame || state_.doc->playback.inPlayStep()) return;
    if (state_.view && !state_.view->cursorInside()) return;
    tool.colourUnderCursor = state_.engine.colourAt(p);
    const ToolTraits& traits = tool.traits();
    // The brush handle tool placing a text brush moves the text preview.
    const bool textPreview =
        traits.textPreview || (tool.id() == ToolId::BrushHandle && previous_ && previous_->traits().textPreview);
    if (textPreview) {
        if (state_.textPreview) state_.textPreview(state_, p);
    } else if (traits.preview) {
        // Each pending skip suppresses one preview.
        if (previewSkip > 0)
            --previewSkip;
        else
            state_.engine.previewAt(p);
    }
}

// One context serves every copy; stored points are mapped per copy and restored after each, then
// last and lineEnd take the unmapped point.
void ToolDispatcher::runSymmetry(Tool& tool, Point p, SymmetryEvent event) {
    CAnimDoc* doc = state_.doc;
    if (!doc) return;
    const ToolSettings& s = state_.settings;
    SymmetryPattern pattern{s.symmetryStyle, s.symmetryPoints, s.symmetryWidth, s.symmetryHeight,
                            {doc->symmetryCentreX, doc->symmetryCentreY}};
    const Point last = tool.last, start = tool.lineStart, end = tool.lineEnd;
    ToolContext context(state_, tool);
    for (const SymmetryCopy& c : symmetryCopies(pattern)) {
        tool.last = c.apply(pattern, last);
        tool.lineStart = c.apply(pattern, start);
        tool.lineEnd = c.apply(pattern, end);
        const Point q = c.apply(pattern, p);
        switch (event) {
        case SymmetryEvent::Drag: tool.drag(context, q); break;
        case SymmetryEvent::End: tool.up(context, q); break;
        case SymmetryEvent::Move: tool.hover(context, q); break;
        }
        tool.last = last;
        tool.lineStart = start;
        tool.lineEnd = end;
    }
    tool.last = p;
    tool.lineEnd = p;
}

}  // namespace pixmara
