// Curve: three steps with the mouse.
//   1. Press, drag and release draw the base line as a rubber band from
//      the press point; the release keeps its ends and waits (phase 1),
//      holding the mouse.
//   2. Moving the mouse bends the line: the rubber-band curve runs from the
//      line start through the cursor to the line end (phase 2).
//   3. The next click finishes: its release point bends the curve, which
//      is drawn with the brush; the tool waits for a new base line.
// The press of the second click changes nothing by itself. Escape at any
// step abandons the curve.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits curveTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.rubberBand = t.guardsActivation = true;
    t.undo = UndoAt::Up;
    t.preview = t.constrainWithBrush = true;
    t.cursor = {125, 0, 153};
    t.prompt = "Draw a curve: drag a line, then move the mouse to bend it and click";
    return t;
}

class CurveTool final : public Tool {
public:
    CurveTool() : Tool(ToolId::Curve, curveTraits()) {}

    void down(ToolContext&, Point p) override {
        if (phase != 0) return;
        lineStart = lineEnd = p;
    }

    void drag(ToolContext& context, Point p) override {
        if (phase != 0) {
            bend(context, p);
            return;
        }
        eraseBand(*this, [&] { context.segment(lineStart, lineEnd, kRubberBandMarker, false); });
        context.segment(lineStart, p, kRubberBandMarker, false);
        lineEnd = p;
    }

    void hover(ToolContext& context, Point p) override {
        if (phase == 0)
            context.defaultHover(p);
        else
            bend(context, p);
    }

    void up(ToolContext& context, Point p) override {
        if (phase == 0) {
            // The base line stays as it was dragged; the dispatch takes
            // the rubber band down, and the first bend puts up a fresh one.
            phase = 1;
            context.setMouseCapture(true);
            return;
        }
        const int colour = context.buttonColour();
        for (const ShapeSegment& s : curveSegments(lineStart, curveControlPoint(lineStart, lineEnd, p), lineEnd))
            drawSegment(context, s, colour, true);
        phase = 0;
        context.setMouseCapture(false);
    }

    void cancel(ToolContext& context) override {
        phase = 0;
        lineEnd = lineStart;
        context.setMouseCapture(false);
    }

    // The base line's release changes no pixel: its step needs no copy.
    bool undoNeedsCopy() const override { return phase != 0; }

private:
    void bend(ToolContext& context, Point m) {
        StampEngine& engine = context.engine();
        if (!engine.rubberBand.active || !engine.rubberBand.captured()) {
            // A fresh band over the image as it is now.
            engine.startRubberBand();
        } else if (phase == 2) {
            eraseBand(*this, [&] { drawCurve(context, bendPoint_); });
        }
        drawCurve(context, m);
        bendPoint_ = m;
        phase = 2;
    }

    void drawCurve(ToolContext& context, Point m) {
        for (const ShapeSegment& s : curveSegments(lineStart, curveControlPoint(lineStart, lineEnd, m), lineEnd))
            drawSegment(context, s, kRubberBandMarker, false);
    }

    Point bendPoint_;  // the cursor point of the rubber-band curve on show
};

}  // namespace

std::unique_ptr<Tool> makeCurveTool() { return std::make_unique<CurveTool>(); }

}  // namespace pixmara
