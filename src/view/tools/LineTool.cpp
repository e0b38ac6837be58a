// Line: press at the start, drag a rubber-band line, release to draw the
// line with the brush. While symmetry is on the dispatch runs drag and
// button-up once per symmetric copy, with the line's start and end moved
// to that copy.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits lineTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.rubberBand = t.guardsActivation = true;
    t.undo = UndoAt::Up;
    t.symmetry = t.preview = t.constrainWithBrush = true;
    t.cursor = {123, 292, 152};
    t.prompt = "Draw a straight line with the brush";
    return t;
}

class LineTool final : public Tool {
public:
    LineTool() : Tool(ToolId::Line, lineTraits()) {}

    void down(ToolContext&, Point p) override { lineStart = lineEnd = p; }

    void drag(ToolContext& context, Point p) override {
        eraseBand(*this, [&] { context.segment(lineStart, lineEnd, kRubberBandMarker, false); });
        context.segment(lineStart, p, kRubberBandMarker, false);
        lineEnd = p;
    }

    void up(ToolContext& context, Point p) override { context.segment(lineStart, p, context.buttonColour(), true); }

    void cancel(ToolContext&) override { lineEnd = lineStart; }
};

}  // namespace

std::unique_ptr<Tool> makeLineTool() { return std::make_unique<LineTool>(); }

}  // namespace pixmara
