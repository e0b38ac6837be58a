// The internal brush tools: Stretch (id 2) drags a corner of the brush
// against a fixed one, Handle (id 3) moves the handle point, Rotate Any
// Angle (id 4) turns the brush about its centre.

#include <cmath>
#include <cstdlib>

#include "view/BrushTransformCommands.h"
#include "view/ToolContext.h"
#include "view/tools/BrushDeformTool.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

// The brush set the tools edit, chosen by whether the engine is editing true colour.
BrushSet& editedSet(ToolContext& context) { return context.brush().set(context.engine().editingTrueColour()); }

class BrushStretchTool final : public Tool {
public:
    static ToolTraits traits() {
        ToolTraits t;
        t.preview = t.returnsAfterUp = true;
        return t;
    }
    BrushStretchTool() : Tool(ToolId::BrushStretch, traits()) {}

    void down(ToolContext& context, Point p) override {
        const BrushSet& set = editedSet(context);
        if (!set.usable()) return;
        copy_ = BrushPixels::of(set);
        // The fixed corner is where the brush's top-left would be if the press point were its
        // bottom-right: a 30x20 brush pressed at (100,80) fixes (70,60).
        fixed_ = {p.x - set.width, p.y - set.height};
    }

    void drag(ToolContext& context, Point p) override {
        if (!copy_.valid()) return;
        if (shiftKey && (buttons & kLeftButton)) p = keepingRatio(p);
        BrushSet& set = editedSet(context);
        // Dragging past the fixed corner on an axis mirrors that axis; each size is the distance
        // to the fixed corner, at least 1.
        const bool mirrorX = p.x < fixed_.x, mirrorY = p.y < fixed_.y;
        const int w = std::max(1, std::abs(p.x - fixed_.x)), h = std::max(1, std::abs(p.y - fixed_.y));
        BrushSampling sampling = brushSampling(context.settings(), context.doc(), set);
        sampling.protectTransparent = true;
        auto resized = resizeBrushPixels(copy_, w, h, sampling);
        if (!resized) return;
        if (mirrorX) flipBrushHorizontally(*resized);
        if (mirrorY) flipBrushVertically(*resized);
        context.engine().previewOff();
        // The handle keeps the brush against the fixed corner.
        replaceBrushPixels(set, std::move(*resized), mirrorX ? w : 0, mirrorY ? h : 0);
        context.engine().previewAt(p);
    }

    void up(ToolContext& context, Point) override {
        if (!copy_.valid()) return;
        context.engine().previewOff();
        BrushSet& set = editedSet(context);
        // On release the handle returns to the centre of the new size.
        set.handleX = set.width / 2;
        set.handleY = set.height / 2;
        copy_ = {};
    }

private:
    // Shift keeps the brush's width-to-height ratio: the coordinate nearer
    // the fixed corner is worked out from the other one.
    Point keepingRatio(Point p) const {
        const int dx = p.x - fixed_.x, dy = p.y - fixed_.y;
        const auto scaled = [](int distance, int to, int from) {
            return int(std::lround(double(std::abs(distance)) * to / from));
        };
        // With a 40x20 copy, fixed (0,0) and p (10,30), |dx| < |dy|, so x = round(30*40/20) = 60.
        if (std::abs(dx) < std::abs(dy))
            p.x = fixed_.x + (dx < 0 ? -1 : 1) * scaled(dy, copy_.width, copy_.height);
        else
            p.y = fixed_.y + (dy < 0 ? -1 : 1) * scaled(dx, copy_.height, copy_.width);
        return p;
    }

    BrushPixels copy_;
    Point fixed_;
};

class BrushHandleTool final : public Tool {
public:
    static ToolTraits traits() {
        ToolTraits t;
        t.preview = true;
        t.cursor = {296};
        return t;
    }
    BrushHandleTool() : Tool(ToolId::BrushHandle, traits()) {}

    void up(ToolContext& context, Point p) override {
        context.engine().previewOff();
        BrushSet& set = editedSet(context);
        // The brush under the release point lands where it was under the press point.
        set.handleX += press.x - p.x;
        set.handleY += press.y - p.y;
        // The tool returns to the previous one after this single release.
        context.returnToPreviousTool();
    }
};

class BrushRotateTool final : public Tool {
public:
    static ToolTraits traits() {
        ToolTraits t;
        t.preview = t.returnsAfterUp = t.rotationInStatus = true;
        t.effectStamps = false;
        return t;
    }
    BrushRotateTool() : Tool(ToolId::BrushRotate, traits()) {}

    void down(ToolContext& context, Point) override {
        const BrushSet& set = editedSet(context);
        if (set.usable()) copy_ = BrushPixels::of(set);
    }

    void drag(ToolContext& context, Point p) override {
        if (!copy_.valid()) return;
        BrushSet& set = editedSet(context);
        // The angle is measured from straight up and grows clockwise in image coordinates: a
        // pointer directly above the press gives 0, and one directly to its right gives pi/2.
        const double angle = std::atan2(double(p.x - press.x), double(press.y - p.y));
        auto turned = rotateBrushPixels(copy_, angle, brushSampling(context.settings(), context.doc(), set));
        if (!turned) return;
        context.engine().previewOff();
        const int w = turned->width, h = turned->height;
        // The handle sits at the centre of the turned brush, previewed at the press point, so the
        // brush turns about that point.
        replaceBrushPixels(set, std::move(*turned), w / 2, h / 2);
        context.engine().previewAt(press);
    }

    // Each drag rotates from the copy taken at the press, so angles within one drag do not
    // accumulate; the next press copies the rotated brush.
    void up(ToolContext&, Point) override { copy_ = {}; }

private:
    BrushPixels copy_;
};

}  // namespace

// Registers the three tools in this file and the deform tool's factory.
void registerBrushTransformTools() {
    registerTool(ToolId::BrushStretch, [] { return std::make_unique<BrushStretchTool>(); });
    registerTool(ToolId::BrushHandle, [] { return std::make_unique<BrushHandleTool>(); });
    registerTool(ToolId::BrushRotate, [] { return std::make_unique<BrushRotateTool>(); });
    registerTool(ToolId::BrushDeform, makeBrushDeformTool);
}

}  // namespace pixmara
