// The mouse protocol: the processing every tool shares around its own
// down / drag / still / up / hover operations.

#include <algorithm>
#include <map>

#include "image/CAnimDoc.h"
#include "view/PainterState.h"
#include "view/Symmetry.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {
// A function-local static, built on first use, so registrations from other static initialisers
// never meet an unconstructed map.
std::map<ToolId, ToolFactory>& factories() {
    static std::map<ToolId, ToolFactory> map;
    return map;
}

// The first call registers the built-in painting tools exactly once; registerTool writes to
// factories() directly and does not trigger that, so the built-ins are added at the first
// makeTool.
std::map<ToolId, ToolFactory>& registry() {
    static const bool builtIn = [] {
        registerPaintingTools();
        return true;
    }();
    (void)builtIn;
    return factories();
}
}  // namespace

void registerTool(ToolId id, ToolFactory factory) { factories()[id] = std::move(factory); }

// Falls back to a plain Tool when the id has no entry, the stored factory is empty, or the factory
// returns null.
std::unique_ptr<Tool> makeTool(ToolId id) {
    auto& r = registry();
    if (auto it = r.find(id); it != r.end() && it->second) {
        if (auto tool = it->second()) return tool;
    }
    return std::make_unique<Tool>(id);
}

void Tool::hover(PainterState& state, Point p) { state.defaultHover(*this, p); }

namespace {
// While the document plays, or while a batch document shows its first
// image, the painting tools get no events.
bool eventsDropped(const CAnimDoc& doc, ToolId id) {
    // Only tools marked as blocked while playing lose their events; the others still work during
    // playback.
    return (doc.playback.playing || (doc.isBatch && doc.currentFrame == 0)) && isBlockedWhilePlaying(id);
}

// How a painting tool's button-down records its undo step.
enum class DownUndo { Copy, Unchanged, None };

// Every tool other than Fill and Curve records a full copy at its button-down.
DownUndo downUndo(const Tool& t) {
    switch (t.id()) {
    // Fill records at its button-up, where it knows whether the fill
    // changes anything; the step is the same, only no copy is made of an
    // image that the fill leaves as it is.
    case ToolId::Fill: return DownUndo::None;
    // The first click of Curve only places the base line's rubber band.
    case ToolId::Curve: return t.phase == 0 ? DownUndo::Unchanged : DownUndo::Copy;
    default: return DownUndo::Copy;
    }
}
}  // namespace

// Needs an undo recorder, document, frame, view and edited image; missing any of them records
// nothing. The unchanged form records a step without copying the image.
void PainterState::recordUndo(bool unchanged) {
    if (!undoRecorder || !doc || !frame || !view) return;
    COXDIB* image = editedImage();
    if (!image) return;
    if (unchanged)
        undoRecorder->recordUnchanged(*doc, *frame);
    else
        undoRecorder->record(*doc, *frame, *image);
    view->invalidate();
}

// Order matters: the preview comes off before the undo copy is taken, and the effect stroke is
// seeded with the tool's previous last point before last and press are overwritten with this
// press.
void PainterState::down(unsigned flags, int x, int y) {
    Tool* t = current_.get();
    if (!t || !doc || !frame || !editedImage()) return;
    const ToolId id = t->id();
    if (eventsDropped(*doc, id)) return;
    const Point p{x, y};
    if (isPaintingTool(id)) {
        previewOff();
        const DownUndo undo = downUndo(*t);
        if (undo != DownUndo::None) recordUndo(undo == DownUndo::Unchanged);
    }
    if (isRubberBandTool(id)) {
        // A pending one-shot zoom consumes this press instead of starting a rubber band, and the
        // flag is cleared.
        if (zoomOneShot) {
            zoomOneShot = false;
        } else {
            rubberBand.active = true;
            previewOff();
            rubberBand.capture(frame->image, paletteColourCount());
        }
    }
    if (brushEffectsOn && id != ToolId::PickColour) {
        startEffectStroke();
        effectStroke.lastEffectPoint = t->last;
    }
    t->last = p;
    t->press = p;
    t->buttons = flags;
    t->down(*this, p);
}

// Runs only with a button held, or for Curve while bending, where no button is held. When the
// cursor leaves the client area the origin shifts by the overshoot and the cursor is pinned to the
// edge: with width 400 and x 410, originX drops by 11 and x becomes 399.
void PainterState::scrollPush(Point& p, unsigned flags) {
    Tool* t = current_.get();
    if (!scrollPushOn || !view || !t) return;
    if (!(flags & kAnyButton) && !(t->id() == ToolId::Curve && t->phase > 0)) return;
    Point w = view->cursorWindow();
    const int cw = view->clientWidth(), ch = view->clientHeight();
    if (cw <= 0 || ch <= 0) return;
    bool moved = false;
    if (w.x > cw - 1) originX -= w.x - (cw - 1), w.x = cw - 1, moved = true;
    if (w.x < 0) originX += -w.x, w.x = 0, moved = true;
    if (w.y > ch - 1) originY -= w.y - (ch - 1), w.y = ch - 1, moved = true;
    if (w.y < 0) originY += -w.y, w.y = 0, moved = true;
    if (!moved) return;
    view->setOrigin(originX, originY);
    view->moveCursorToWindow(w);
    const double z = zoom > 0 ? zoom : 1.0;
    // The image point is recomputed from the pinned window point; a zoom of zero or less counts as
    // 1.
    p = {int((w.x - originX) / z), int((w.y - originY) / z)};
}

// With Ctrl held, keeps the point where the brush (or a single pixel) stays inside the image.
// Width 5 on a 100-wide image gives 2..97; width 4 gives 1..97.
void PainterState::constrainToImage(Point& p, unsigned flags) {
    if (!(flags & kCtrlKey) || !frame) return;
    const COXDIB* image = editedImage();
    if (!image) return;
    int bw = 1, bh = 1;
    if (constrainsWithBrush(currentId()) && activeBrush().usable()) {
        bw = activeBrush().width;
        bh = activeBrush().height;
    }
    bool clamped = false;
    auto clampAxis = [&clamped](int& v, int size, int extent) {
        const int low = size / 2 - (size % 2 == 0 ? 1 : 0);
        const int high = extent - size / 2 - 1;
        if (extent >= size) {
            const int c = std::clamp(v, low, high);
            if (c != v) clamped = true;
            v = c;
        } else {
            // When the image is narrower than the brush, the point snaps to low or high depending
            // on which half it is in; this branch never sets clamped, so the cursor is not moved.
            v = v < extent / 2 ? low : high;
        }
    };
    clampAxis(p.x, bw, image->Width());
    clampAxis(p.y, bh, image->Height());
    // The cursor moves back to the window position of the clamped point, origin plus point times
    // zoom.
    if (clamped && view)
        view->moveCursorToWindow({int(originX + p.x * zoom), int(originY + p.y * zoom)});
}

void PainterState::move(unsigned flags, int x, int y) {
    Tool* t = current_.get();
    if (!t || !doc || !frame || !editedImage()) return;
    if (eventsDropped(*doc, t->id())) return;
    Point p{x, y};
    // Scroll push comes first so the Ctrl constraint applies to the recomputed point.
    scrollPush(p, flags);
    constrainToImage(p, flags);
    if (flags & kAnyButton) {
        if (symmetryOn && usesSymmetry(t->id()))
            runSymmetry(*t, p, SymmetryEvent::Drag);
        else
            t->drag(*this, p);
    } else {
        // Hovering goes straight to the tool; only drags are repeated for symmetry here.
        t->hover(*this, p);
    }
}

void PainterState::up(unsigned flags, int x, int y) {
    Tool* t = current_.get();
    if (!t || !doc || !frame || !editedImage()) return;
    // The id is taken before the tool runs, because up may hand over to another tool.
    const ToolId id = t->id();
    if (eventsDropped(*doc, id)) return;
    const Point p{x, y};
    if (symmetryOn && usesSymmetry(id))
        runSymmetry(*t, p, SymmetryEvent::End);
    else
        t->up(*this, p);
    // The tool may have handed over to another one: finish with the tool
    // that received the event.
    if (isBlockedWhilePlaying(id) && view) view->updateAllViews();
    if (isRubberBandTool(id)) rubberBand.release();
    if (effectStroke.inProgress) endEffectStroke();
    // The flags of the up go only to a tool that is still current; a tool that took over keeps its
    // own.
    if (Tool* now = current_.get(); now && now->id() == id) now->buttons = flags;
    // Stretch and rotate return to the previous tool after their button-up, unless they have
    // already handed over.
    if (id == ToolId::BrushStretch || id == ToolId::BrushRotate) {
        if (currentId() == id) returnToPreviousTool();
    }
}

void PainterState::still(int x, int y) {
    Tool* t = current_.get();
    if (!t || !doc || !frame || !editedImage()) return;
    if (eventsDropped(*doc, t->id())) return;
    t->still(*this, {x, y});
}

// Nothing happens during a play step or with the cursor outside the view. The colour under the
// cursor is stored for every tool, even those with no preview.
void PainterState::defaultHover(Tool& tool, Point p) {
    if (!doc || !frame || doc->playback.inPlayStep()) return;
    if (view && !view->cursorInside()) return;
    tool.colourUnderCursor = colourAt(p);
    const ToolId id = tool.id();
    const bool textPreviewTool =
        id == ToolId::Text || (id == ToolId::BrushHandle && previous_ && previous_->id() == ToolId::Text);
    if (textPreviewTool) {
        if (textPreview) textPreview(*this, p);
    } else if (showsBrushPreview(id) || id == ToolId::BrushDeform) {
        // Each pending skip suppresses one preview before previews resume.
        if (previewSkip > 0)
            --previewSkip;
        else
            previewAt(p);
    }
    if (view) view->invalidate();
}

// Each copy sees the stored points mapped into that copy, and they are restored after every copy
// so each mapping starts from the originals. Afterwards last and lineEnd take the unmapped point,
// while lineStart keeps its value.
void PainterState::runSymmetry(Tool& tool, Point p, SymmetryEvent event) {
    if (!doc) return;
    SymmetryPattern pattern{symmetryStyle, symmetryPoints, symmetryWidth, symmetryHeight,
                            {doc->symmetryCentreX, doc->symmetryCentreY}};
    const Point last = tool.last, start = tool.lineStart, end = tool.lineEnd;
    for (const SymmetryCopy& c : symmetryCopies(pattern)) {
        tool.last = c.apply(pattern, last);
        tool.lineStart = c.apply(pattern, start);
        tool.lineEnd = c.apply(pattern, end);
        const Point q = c.apply(pattern, p);
        switch (event) {
        case SymmetryEvent::Drag: tool.drag(*this, q); break;
        case SymmetryEvent::End: tool.up(*this, q); break;
        case SymmetryEvent::Move: tool.hover(*this, q); break;
        }
        tool.last = last;
        tool.lineStart = start;
        tool.lineEnd = end;
    }
    tool.last = p;
    tool.lineEnd = p;
}

}  // namespace pixmara
