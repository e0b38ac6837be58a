// Line: press at the start, drag a rubber-band line, release to draw the
// line with the brush. While symmetry is on the dispatch runs drag and
// button-up once per symmetric copy, with the line's start and end moved
// to that copy.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class LineTool final : public Tool {
public:
    LineTool() : Tool(ToolId::Line) {}

    void down(PainterState&, Point p) override { lineStart = lineEnd = p; }

    void drag(PainterState& state, Point p) override {
        eraseBand(*this, [&] { state.strokeSegment(lineStart, lineEnd, kRubberBandMarker, false); });
        state.strokeSegment(lineStart, p, kRubberBandMarker, false);
        lineEnd = p;
        if (state.view) state.view->invalidate();
    }

    void up(PainterState& state, Point p) override {
        state.strokeSegment(lineStart, p, toolColour(*this, state), true);
        if (state.view) state.view->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeLineTool() { return std::make_unique<LineTool>(); }

}  // namespace pixmara
