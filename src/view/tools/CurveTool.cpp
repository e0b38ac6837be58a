// Curve: three steps with the mouse.
//   1. Press, drag and release draw the base line as a rubber band from
//      the press point; the release keeps its ends and waits (phase 1),
//      holding the mouse.
//   2. Moving the mouse bends the line: the rubber-band curve runs from the
//      line start through the cursor to the line end (phase 2).
//   3. The next click finishes: its release point bends the curve, which
//      is drawn with the brush; the tool waits for a new base line.
// The press of the second click changes nothing by itself (the dispatch
// still records the undo step the curve needs).

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class CurveTool final : public Tool {
public:
    CurveTool() : Tool(ToolId::Curve) {}

    void down(PainterState&, Point p) override {
        if (phase != 0) return;
        lineStart = lineEnd = p;
    }

    void drag(PainterState& state, Point p) override {
        if (phase != 0) {
            bend(state, p);
            return;
        }
        eraseBand(*this, [&] { state.strokeSegment(lineStart, lineEnd, kRubberBandMarker, false); });
        state.strokeSegment(lineStart, p, kRubberBandMarker, false);
        lineEnd = p;
        if (state.view) state.view->invalidate();
    }

    void hover(PainterState& state, Point p) override {
        if (phase == 0)
            state.defaultHover(*this, p);
        else
            bend(state, p);
    }

    void up(PainterState& state, Point p) override {
        if (phase == 0) {
            // The base line stays as it was dragged; the dispatch takes
            // the rubber band down, and the first bend puts up a fresh one.
            phase = 1;
            if (state.view) state.view->setMouseCapture(true);
            return;
        }
        const int colour = toolColour(*this, state);
        for (const ShapeSegment& s : curveSegments(lineStart, curveControlPoint(lineStart, lineEnd, p), lineEnd))
            drawSegment(state, s, colour, true);
        phase = 0;
        if (state.view) {
            state.view->setMouseCapture(false);
            state.view->invalidate();
        }
    }

private:
    void bend(PainterState& state, Point m) {
        RubberBand& band = state.rubberBand;
        if (!band.active || band.image.IsEmpty()) {
            // A fresh band over the image as it is now.
            state.previewOff();
            band.capture(state.frame->image, state.paletteColourCount());
            band.active = true;
        } else if (phase == 2) {
            eraseBand(*this, [&] { drawCurve(state, bendPoint_); });
        }
        drawCurve(state, m);
        bendPoint_ = m;
        phase = 2;
        if (state.view) state.view->invalidate();
    }

    void drawCurve(PainterState& state, Point m) {
        for (const ShapeSegment& s : curveSegments(lineStart, curveControlPoint(lineStart, lineEnd, m), lineEnd))
            drawSegment(state, s, kRubberBandMarker, false);
    }

    Point bendPoint_;  // the cursor point of the rubber-band curve on show
};

}  // namespace

std::unique_ptr<Tool> makeCurveTool() { return std::make_unique<CurveTool>(); }

}  // namespace pixmara
