/*
 * The first left press copies the current brush frames and places a quad of the brush's size
 * centred on the press point. Later presses pick the handle under the pointer, and drags move a
 * corner, an edge's two corners or the whole quad. Each change maps the saved copy through
 * deformBrushPixels into the live brush and redraws. The engine previews the brush at the quad's
 * bounding corner, and the handles are written straight into the image, with the bytes they cover
 * kept in backing_. The engine's overlayOff hook calls handlesOff to put those bytes back whenever
 * the preview goes, and end releases the hook and the copy.
 */
#include "view/tools/BrushDeformTool.h"

#include <algorithm>

#include "image/CAnimDoc.h"
#include "image/Palette.h"
#include "view/BrushTransformCommands.h"
#include "view/ToolContext.h"

namespace pixmara {

namespace {
constexpr int kEdgeInset = 4;    // corners stop this far inside the image
constexpr int kHandleRadius = 2;  // handles are 5 x 5 squares

Point mean(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
Point toPoint(QuadPoint q) { return {q.x, q.y}; }
}  // namespace

BrushDeformTool::BrushDeformTool() : Tool(ToolId::BrushDeform, deformTraits()) {}

BrushDeformTool::~BrushDeformTool() {
    // The engine's overlayOff lambda captures this, so it is cleared before the tool is destroyed.
    if (hooked_) hooked_->overlayOff = nullptr;
}

ToolTraits BrushDeformTool::deformTraits() {
    ToolTraits t;
    t.preview = t.blocksZoom = true;
    t.effectStroke = t.effectStamps = false;
    return t;
}

std::array<Point, 9> BrushDeformTool::handles() const {
    const Point c0 = toPoint(quad_[0]), c1 = toPoint(quad_[1]), c2 = toPoint(quad_[2]), c3 = toPoint(quad_[3]);
    const Point centre{(c0.x + c1.x + c2.x + c3.x) / 4, (c0.y + c1.y + c2.y + c3.y) / 4};
    return {c0, c1, c2, c3, mean(c0, c1), mean(c1, c2), mean(c2, c3), mean(c3, c0), centre};
}

void BrushDeformTool::clampCorners(int imageWidth, int imageHeight) {
    for (QuadPoint& c : quad_) {
        // The max keeps the upper bound from falling below the lower one, as std::clamp requires,
        // in images narrower than 8 pixels; width 100 keeps x in 4..96.
        c.x = std::clamp(c.x, kEdgeInset, std::max(kEdgeInset, imageWidth - kEdgeInset));
        c.y = std::clamp(c.y, kEdgeInset, std::max(kEdgeInset, imageHeight - kEdgeInset));
    }
}

void BrushDeformTool::down(ToolContext& context, Point p) {
    COXDIB* image = context.editedImage();
    if (!image || (buttons & kRightButton)) return;
    BrushSet& set = context.brush().set(context.engine().editingTrueColour());
    if (!started_) {
        if (!set.usable()) return;
        started_ = true;
        // The copy is taken once, so every later deform maps from the untouched frames and
        // repeated drags do not compound.
        saved_ = BrushPixels::of(set);
        const int hw = set.width / 2, hh = set.height / 2;
        // A 20x10 brush pressed at (50,40) gives corners (40,35), (60,35), (60,45) and (40,45),
        // clockwise from top-left.
        quad_ = {QuadPoint{p.x - hw, p.y - hh}, QuadPoint{p.x + hw, p.y - hh}, QuadPoint{p.x + hw, p.y + hh},
                 QuadPoint{p.x - hw, p.y + hh}};
        clampCorners(image->Width(), image->Height());
        // The handles are drawn in the brightest and darkest colours.
        if (image->GetBitCount() == 24) {
            bright_ = 0xFFFFFF;
            dark_ = 0;
        } else {
            // bright_ and dark_ take the indices of the palette entries with the largest and
            // smallest red+green+blue sum; on a tie the first index is kept.
            int hi = -1, lo = 1 << 30;
            for (int i = 0; i < context.engine().paletteColourCount(); ++i) {
                const uint32_t c = image->GetPaletteEntry(i);
                const int sum = colourRed(c) + colourGreen(c) + colourBlue(c);
                if (sum > hi) hi = sum, bright_ = uint32_t(i);
                if (sum < lo) lo = sum, dark_ = uint32_t(i);
            }
        }
        grabbed_ = -1;
        lastDrag_ = p;
        deformAndRedraw(context);  // the brush onto the starting quad
        return;
    }
    // The last handle hit wins; a hit is -4 to +3 pixels off on both axes.
    grabbed_ = -1;
    const auto h = handles();
    for (int k = 0; k < 9; ++k) {
        const int dx = p.x - h[size_t(k)].x, dy = p.y - h[size_t(k)].y;
        // Because the last hit wins, midpoints and the centre take precedence over corners when
        // they overlap on a small quad.
        if (dx >= -4 && dx <= 3 && dy >= -4 && dy <= 3) grabbed_ = k;
    }
    lastDrag_ = p;
}

void BrushDeformTool::drag(ToolContext& context, Point p) {
    COXDIB* image = context.editedImage();
    if (!image || !started_) return;
    // Edges and the centre move by the pointer's change since the last event, while a corner jumps
    // to the pointer itself.
    const Point d{p.x - lastDrag_.x, p.y - lastDrag_.y};
    lastDrag_ = p;
    auto shift = [&d](QuadPoint& c) {
        c.x += d.x;
        c.y += d.y;
    };
    if (grabbed_ >= 0 && grabbed_ < 4) {
        quad_[size_t(grabbed_)] = {p.x, p.y};
    } else if (grabbed_ >= 4 && grabbed_ < 8) {
        // Handle 4+k moves corners k and (k+1)%4, so handle 7 (left midpoint) moves corners 3 and
        // 0.
        const size_t a = size_t(grabbed_ - 4), b = (a + 1) % 4;  // the edge's two corners
        shift(quad_[a]);
        shift(quad_[b]);
    } else if (grabbed_ == 8) {
        for (QuadPoint& c : quad_) shift(c);
    } else {
        return;  // no handle held
    }
    clampCorners(image->Width(), image->Height());
    deformAndRedraw(context);
}

void BrushDeformTool::deformAndRedraw(ToolContext& context) {
    StampEngine& engine = context.engine();
    // Taking the preview off first also takes the handles off through overlayOff, before the brush
    // pixels change.
    engine.previewOff();
    BrushSet& set = context.brush().set(saved_.trueColour);
    // If the deform fails, the brush stays as it was and is still redrawn.
    if (auto deformed = deformBrushPixels(saved_, quad_, brushSampling(context.settings(), context.doc(), set)))
        replaceBrushPixels(set, std::move(*deformed), 0, 0);
    redraw(context);
}

void BrushDeformTool::up(ToolContext& context, Point) {
    if (buttons & kRightButton) {
        // A right-button release ends the deform through the context.
        context.finishBrushDeform();
        return;
    }
    // A left release only drops the grab, so the quad stays up for further drags.
    grabbed_ = -1;
}

void BrushDeformTool::hover(ToolContext& context, Point) {
    // Undo and frame changes take the quad off; it comes back at the next move.
    if (started_ && backing_.empty()) redraw(context);
}

void BrushDeformTool::redraw(ToolContext& context) {
    StampEngine& engine = context.engine();
    engine.previewOff();
    BrushSet& set = context.brush().set(saved_.trueColour);
    int minX = quad_[0].x, minY = quad_[0].y;
    // (minX, minY) is the top-left of the quad's bounding box.
    for (const QuadPoint& c : quad_) minX = std::min(minX, c.x), minY = std::min(minY, c.y);
    // With the handle point at (0, 0) the brush's top-left lands on (minX, minY).
    engine.previewAt({minX + set.width - set.handleX, minY + set.height - set.handleY});
    drawHandles(context);
}

void BrushDeformTool::drawHandles(ToolContext& context) {
    COXDIB* image = context.editedImage();
    if (!image) return;
    // Handles already drawn are restored first, so backing_ holds only the pixels under this
    // drawing.
    handlesOff();
    const bool trueColour = image->GetBitCount() == 24;
    const int bpp = trueColour ? 3 : 1;
    auto put = [&](int x, int y, uint32_t value) {
        if (x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) return;
        uint8_t* px = image->Row(y) + size_t(x) * size_t(bpp);
        // Each pixel is saved before it is overwritten; where handles overlap, the second save
        // holds handle colour, not image colour.
        Backing b{x, y, {}};
        std::copy(px, px + bpp, b.bytes.begin());
        backing_.push_back(b);
        if (trueColour) {
            px[0] = colourBlue(value);
            px[1] = colourGreen(value);
            px[2] = colourRed(value);
        } else {
            px[0] = uint8_t(value);
        }
    };
    for (const Point& h : handles())
        for (int y = -kHandleRadius; y <= kHandleRadius; ++y)
            for (int x = -kHandleRadius; x <= kHandleRadius; ++x) {
                // Each handle is a 5x5 square with a dark_ outer ring around a 3x3 bright_ inside.
                const bool ring = std::max(std::abs(x), std::abs(y)) == kHandleRadius;
                put(h.x + x, h.y + y, ring ? dark_ : bright_);
            }
    // Records which image, at which size, the saved bytes came from, so that handlesOff will not
    // write them into another frame or a resized image.
    backingImage_ = image;
    backingW_ = image->Width();
    backingH_ = image->Height();
    StampEngine& engine = context.engine();
    engine.changedAll();
    if (hooked_ != &engine) {
        if (hooked_) hooked_->overlayOff = nullptr;
        hooked_ = &engine;
        // The hook is installed once per engine; moving to a new engine first clears the old
        // engine's hook.
        engine.overlayOff = [this] { handlesOff(); };
    }
}

void BrushDeformTool::handlesOff() {
    if (backing_.empty()) return;
    COXDIB* image = hooked_ ? hooked_->editedImage() : nullptr;
    // Only into the image the pixels came from, at the size they came from.
    if (image && image == backingImage_ && image->Width() == backingW_ && image->Height() == backingH_) {
        const int bpp = image->GetBitCount() == 24 ? 3 : 1;
        // Restoring in reverse order makes the first saved byte, which holds the image's own
        // pixel, the last one written where handles overlap.
        for (auto it = backing_.rbegin(); it != backing_.rend(); ++it)
            std::copy(it->bytes.begin(), it->bytes.begin() + bpp, image->Row(it->y) + size_t(it->x) * size_t(bpp));
        hooked_->changedAll();
    }
    // The bytes are cleared even when they could not be written back, so they never reach a later
    // image.
    backing_.clear();
}

void BrushDeformTool::end(ToolContext& context) {
    context.engine().previewOff();
    handlesOff();
    if (hooked_) hooked_->overlayOff = nullptr;
    hooked_ = nullptr;
    // Dropping the copy and started_ makes the next press start fresh from the current brush.
    saved_ = {};
    started_ = false;
}

std::unique_ptr<Tool> makeBrushDeformTool() { return std::make_unique<BrushDeformTool>(); }

}  // namespace pixmara
