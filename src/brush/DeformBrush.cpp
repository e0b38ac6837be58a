// DeformBrush (forward mapping onto a quad) and rotation by any angle.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "brush/BrushSampler.h"
#include "brush/BrushTransform.h"

namespace pixmara {

// Maps each frame forward. Parameters u and v sweep [0, 1), and each point P = p0 + u a + v b + u
// v c of the quad's bilinear patch receives the source pixel at (u x width, v x height).
// Destination pixels no point lands on keep the transparent value, and a later point overwrites an
// earlier one.
std::optional<BrushPixels> deformBrushPixels(const BrushPixels& source, const DeformQuad& quad,
                                             const BrushSampling& sampling) {
    if (!source.valid()) return std::nullopt;
    int minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const QuadPoint& p : quad) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A quad flat on one axis (a one-pixel brush) still keeps one pixel.
    const int newW = std::max(1, maxX - minX), newH = std::max(1, maxY - minY);
    const int bpp = source.bytesPerPixel();
    if (!brushSizeAllowed(newW, newH, bpp, source.frames.size())) return std::nullopt;

    const double p0x = quad[0].x - minX, p0y = quad[0].y - minY;
    const double p1x = quad[1].x - minX, p1y = quad[1].y - minY;
    const double p2x = quad[2].x - minX, p2y = quad[2].y - minY;
    const double p3x = quad[3].x - minX, p3y = quad[3].y - minY;
    const double ax = p1x - p0x, ay = p1y - p0y;            // along u
    const double bx = p3x - p0x, by = p3y - p0y;            // along v
    // With this twist, P(1, 1) = p0 + a + b + c equals the bottom-right corner. The twist is zero
    // when the quad is a parallelogram.
    const double cx = p0x + p2x - p1x - p3x, cy = p0y + p2y - p1y - p3y;  // the twist
    // The step is one over the box diagonal, so each axis is swept in about as many steps as the
    // diagonal is long. The u >= 1 and v >= 1 checks drop a step rounded up past the edge. A 3 x 4
    // box has diagonal 5 and step 0.2.
    const double step = 1.0 / std::sqrt(double(newW) * newW + double(newH) * newH);
    const long steps = long(std::ceil(1.0 / step));

    BrushPixels result;
    result.width = newW;
    result.height = newH;
    result.trueColour = source.trueColour;
    BrushSampler sampler(source, sampling);
    std::vector<uint8_t> blank(static_cast<size_t>(bpp));
    // The transparent value is built once and copied into every pixel of each new frame before any
    // point is drawn.
    sampler.transparent(blank.data());
    for (const auto& frame : source.frames) {
        std::vector<uint8_t> out(size_t(newW) * size_t(newH) * size_t(bpp));
        for (size_t i = 0; i < out.size(); i += size_t(bpp)) std::memcpy(&out[i], blank.data(), size_t(bpp));
        for (long i = 0; i < steps; ++i) {
            const double u = i * step;
            if (u >= 1.0) break;
            for (long j = 0; j < steps; ++j) {
                const double v = j * step;
                if (v >= 1.0) break;
                // int() truncates toward zero, so a coordinate between -1 and 0 lands on pixel 0
                // rather than outside.
                const int dx = int(p0x + u * ax + v * bx + u * v * cx);
                const int dy = int(p0y + u * ay + v * by + u * v * cy);
                const bool outside = dx < 0 || dy < 0 || dx >= newW || dy >= newH;
                if (outside) {
                    if (source.trueColour) continue;
                    break;  // 256 colours: the rest of this column of v is dropped
                }
                uint8_t* to = &out[(size_t(dy) * size_t(newW) + size_t(dx)) * size_t(bpp)];
                const double sx = u * source.width, sy = v * source.height;
                // Only true colour mixes here; a 256-colour brush is always read from the nearest
                // pixel, even when the sampler would mix.
                if (source.trueColour && sampler.mixing())
                    sampler.sample(frame, sx, sy, to);
                else
                    sampler.nearest(frame, int(sx), int(sy), to);
            }
        }
        result.frames.push_back(std::move(out));
    }
    return result;
}

std::optional<BrushPixels> rotateBrushPixels(const BrushPixels& source, double radians,
                                             const BrushSampling& sampling) {
    // Returns nullopt for an invalid brush or for an angle that is infinite or NaN.
    if (!source.valid() || !std::isfinite(radians)) return std::nullopt;
    const double c = std::cos(radians), s = std::sin(radians);
    const double w = source.width, h = source.height;
    // The bounding box of the turned rectangle.
    const int newW = std::max(1, int(std::lround(std::abs(w * c) + std::abs(h * s))));
    const int newH = std::max(1, int(std::lround(std::abs(w * s) + std::abs(h * c))));
    // For this path the size limit is checked inside deformBrushPixels.
    if (source.trueColour && sampling.bilinear) {
        // The four corners (+-w/2, +-h/2) turned about the centre, placed in
        // the box before rounding so the quad spans the box exactly.
        const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        DeformQuad quad;
        for (int k = 0; k < 4; ++k) {
            const double x = corners[k][0], y = corners[k][1];
            // The expressions x c - y s and x s + y c turn a point clockwise on screen, where y
            // grows downward.
            quad[size_t(k)] = {int(std::lround(x * c - y * s + newW / 2.0)), int(std::lround(x * s + y * c + newH / 2.0))};
        }
        return deformBrushPixels(source, quad, sampling);
    }
    // Nearest sampling at the pixel centres of the box.
    const int bpp = source.bytesPerPixel();
    if (!brushSizeAllowed(newW, newH, bpp, source.frames.size())) return std::nullopt;
    BrushPixels result;
    result.width = newW;
    result.height = newH;
    result.trueColour = source.trueColour;
    BrushSampler sampler(source, sampling);
    for (const auto& frame : source.frames) {
        std::vector<uint8_t> out(size_t(newW) * size_t(newH) * size_t(bpp));
        for (int y = 0; y < newH; ++y)
            for (int x = 0; x < newW; ++x) {
                uint8_t* to = &out[(size_t(y) * size_t(newW) + size_t(x)) * size_t(bpp)];
                const double dx = x + 0.5 - newW / 2.0, dy = y + 0.5 - newH / 2.0;
                // The turn undone: screen y points down, so clockwise is +.
                const double sx = dx * c + dy * s + w / 2, sy = -dx * s + dy * c + h / 2;
                // Box pixels whose source point falls off the source rectangle become transparent.
                // Inside it, truncation keeps the read within the frame.
                if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                    sampler.transparent(to);
                else
                    sampler.nearest(frame, int(sx), int(sy), to);
            }
        result.frames.push_back(std::move(out));
    }
    return result;
}

}  // namespace pixmara
