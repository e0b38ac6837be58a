// Grab Shaped Brush: the outline drawn over the picture, free-hand while a
// button is held, or as straight segments when Ctrl was held at the first
// press (each press adds a corner; letting go of Ctrl ends the shape). The
// outline is closed back to its start, and the outline with everything it
// encloses becomes the brush; the rest of its bounding box is transparent.

#include <algorithm>
#include <vector>

#include "brush/GrabMask.h"
#include "view/StrokeWalk.h"
#include "view/tools/BrushGrabTools.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits grabShapedTraits() {
    ToolTraits t;
    t.rubberBand = t.blocksZoom = true;
    t.cursor = {140};
    t.prompt = "Grab any shaped brush from the image. Hold Ctrl first to activate line shaped grab";
    return t;
}

class GrabShapedTool final : public Tool {
public:
    GrabShapedTool() : Tool(ToolId::GrabShapedBrush, grabShapedTraits()) {}

    void down(ToolContext& context, Point p) override {
        const COXDIB* image = context.editedImage();
        if (!image) return;
        p = clampToImage(*image, p);
        if (lineMode_) {
            // The band was taken afresh at this press: the committed corners go back on it.
            addSegment(context, corners_.back(), p);
            corners_.push_back(p);
            redrawCorners(context);
            liveShown_ = false;
            return;
        }
        mask_.reset(image->Width(), image->Height(), p.x, p.y);
        start_ = p;
        last = p;
        if (ctrlKey) {
            lineMode_ = true;
            corners_.assign(1, p);
            context.setLineGrabCollecting(true);
        }
        addSegment(context, p, p);
    }

    void drag(ToolContext& context, Point p) override {
        const COXDIB* image = context.editedImage();
        if (!image || mask_.empty()) return;
        p = clampToImage(*image, p);
        if (lineMode_) {
            showLiveSegment(context, p);
            return;
        }
        addSegment(context, last, p);
        last = p;
    }

    void up(ToolContext& context, Point) override {
        if (lineMode_ || mask_.empty()) return;
        finish(context);
    }

    void hover(ToolContext& context, Point p) override {
        if (!lineMode_) {
            context.defaultHover(p);
            return;
        }
        if (!ctrlKey) {
            finish(context);
            return;
        }
        if (const COXDIB* image = context.editedImage()) showLiveSegment(context, clampToImage(*image, p));
    }

    void cancel(ToolContext& context) override {
        Tool::cancel(context);
        stopCollecting(context);
    }

private:
    static Point clampToImage(const COXDIB& image, Point p) {
        return {std::clamp(p.x, 0, image.Width() - 1), std::clamp(p.y, 0, image.Height() - 1)};
    }

    // A committed segment: into the mask, and shown on the band.
    void addSegment(ToolContext& context, Point a, Point b) {
        walkSegment(a, b, [this](Point q) { mask_.mark(q.x, q.y); });
        context.segment(a, b, kRubberBandMarker, false);
    }

    void redrawCorners(ToolContext& context) {
        for (size_t i = 1; i < corners_.size(); ++i) context.segment(corners_[i - 1], corners_[i], kRubberBandMarker, false);
        if (corners_.size() == 1) context.segment(corners_[0], corners_[0], kRubberBandMarker, false);
    }

    // Line mode between presses: the segment from the last corner to the
    // cursor, shown on screen only. The band went with the last release, so
    // it is taken again with the committed corners on it.
    void showLiveSegment(ToolContext& context, Point p) {
        StampEngine& engine = context.engine();
        if (!engine.rubberBand.active) {
            engine.startRubberBand();
            liveShown_ = false;
            redrawCorners(context);
        }
        if (liveShown_) {
            eraseBand(*this, [&] { context.segment(corners_.back(), liveEnd_, kRubberBandMarker, false); });
            redrawCorners(context);
        }
        liveEnd_ = p;
        liveShown_ = true;
        context.segment(corners_.back(), liveEnd_, kRubberBandMarker, false);
    }

    // Closes the outline, fills its outside and grabs what it holds.
    void finish(ToolContext& context) {
        walkSegment(lineMode_ ? corners_.back() : last, start_, [this](Point q) { mask_.mark(q.x, q.y); });
        mask_.fillOutside();
        const GrabMask mask = std::move(mask_);
        const Point a{mask.left(), mask.top()}, b{mask.right(), mask.bottom()};
        stopCollecting(context);
        context.engine().endRubberBand();
        context.grabBrush(a, b, &mask);
    }

    void stopCollecting(ToolContext& context) {
        if (lineMode_) context.setLineGrabCollecting(false);
        lineMode_ = false;
        liveShown_ = false;
        corners_.clear();
        mask_ = GrabMask{};
    }

    GrabMask mask_;
    Point start_;
    bool lineMode_ = false;
    std::vector<Point> corners_;
    Point liveEnd_;
    bool liveShown_ = false;
};

}  // namespace

std::unique_ptr<Tool> makeGrabShapedTool() { return std::make_unique<GrabShapedTool>(); }

}  // namespace pixmara
