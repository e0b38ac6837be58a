// The internal tool that drags out a custom square or round brush around
// the press point, at most 100 x 100 pixels.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "brush/Brush.h"
#include "view/ToolContext.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

// Rubber band only: this tool paints nothing and records no undo step.
ToolTraits customBrushSizeTraits() {
    ToolTraits t;
    t.rubberBand = true;
    t.cursor = {138};
    return t;
}

class CustomBrushSizeTool final : public Tool {
public:
    CustomBrushSizeTool() : Tool(ToolId::CustomBrushSize, customBrushSizeTraits()) {}

    void down(ToolContext&, Point) override { rect.clear(); }

    void drag(ToolContext& context, Point p) override {
        // The old band must come off before rect changes, since erasing redraws it at the current
        // rect.
        drawBand(context, true);
        const int half = kMaxCustomBrushSide / 2;
        // d is the larger of the two distances from the press, capped at half the maximum side;
        // e.g. a press at (50,50) dragged to (58,47) gives d 8 and rect {42,42,58,58}.
        const int d = std::min(std::max(std::abs(p.x - press.x), std::abs(p.y - press.y)), half);
        rect = {press.x - d, press.y - d, press.x + d, press.y + d};
        drawBand(context, false);
    }

    void up(ToolContext& context, Point) override { context.buildCustomBrush(rect); }

private:
    // The band in contrast pixels, or (erasing) the image's pixels back.
    void drawBand(ToolContext& context, bool erasing) {
        // Nothing is shown before the first drag (rect cleared at the press) or while d is 0.
        if (rect.empty() || rect.right <= rect.left) return;
        erase = erasing;
        // The rect's right and bottom are exclusive, so r and b are the last pixels inside it.
        const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
        if (context.brush().mode == kBrushChooseRound) {
            // The round band is 72 chords, 5 degrees each, of the ellipse inscribed in the box,
            // starting at its rightmost point.
            constexpr int kSteps = 72;
            const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
            Point prev{int(cx + rx), int(cy)};
            for (int k = 1; k <= kSteps; ++k) {
                const double a = k * 6.283185307 / kSteps;
                const Point q{int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy + ry * std::sin(a)))};
                context.segment(prev, q, kRubberBandMarker, false);
                prev = q;
            }
        } else {
            context.segment({l, t}, {r, t}, kRubberBandMarker, false);
            context.segment({r, t}, {r, b}, kRubberBandMarker, false);
            context.segment({r, b}, {l, b}, kRubberBandMarker, false);
            context.segment({l, b}, {l, t}, kRubberBandMarker, false);
        }
        // The flag is reset so later segments draw normally.
        erase = false;
    }
};

}  // namespace

std::unique_ptr<Tool> makeCustomBrushSizeTool() { return std::make_unique<CustomBrushSizeTool>(); }

}  // namespace pixmara
