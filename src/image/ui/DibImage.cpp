/*
 * Converts 8-bit paletted and 24-bit images to Qt's 32-bit RGB, either a clipped source rectangle
 * at 1:1 or a zoomed view drawn into an existing target. Both read rows through Row and use a
 * 256-entry palette lookup for 8-bit images. Zoomed drawing maps each window pixel back to a
 * source pixel by floor((p - origin) / zoom) and reuses a finished row when consecutive window
 * rows map to the same source row. Other depths and empty images give a null image or false.
 */
#include "image/ui/DibImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pixmara::qt {

std::array<QRgb, 256> colourLookup(const COXDIB& image) {
    std::array<QRgb, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = image.GetPaletteEntry(i);
        // qRgb sets alpha to opaque, so every entry can be written straight into Format_RGB32.
        table[size_t(i)] = qRgb(colourRed(c), colourGreen(c), colourBlue(c));
    }
    return table;
}

namespace {
bool drawable(const COXDIB& image) {
    return !image.IsEmpty() && (image.GetBitCount() == 8 || image.GetBitCount() == 24);
}
}  // namespace

QImage dibToQImage(const COXDIB& image, QRect source) {
    if (!drawable(image)) return {};
    source &= QRect(0, 0, image.Width(), image.Height());
    if (source.isEmpty()) return {};
    QImage out(source.size(), QImage::Format_RGB32);
    if (out.isNull()) return {};
    const int w = source.width();
    if (image.GetBitCount() == 8) {
        const auto table = colourLookup(image);
        for (int y = 0; y < source.height(); ++y) {
            const uint8_t* src = image.Row(source.top() + y) + source.left();
            auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) dst[x] = table[src[x]];
        }
    } else {
        for (int y = 0; y < source.height(); ++y) {
            const uint8_t* src = image.Row(source.top() + y) + int64_t(source.left()) * 3;
            auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
            // 24-bit pixels are stored blue, green, red; the shifts place them as 0xAARRGGBB with
            // opaque alpha.
            for (int x = 0; x < w; ++x, src += 3) dst[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
        }
    }
    return out;
}

QRect zoomedImageRect(int width, int height, double zoom, QPoint origin) {
    // Window pixels showing the image: p with 0 <= (p - origin) / zoom < size.
    const auto extent = [zoom](int size) { return int(std::min(std::ceil(size * zoom), 1.0e9)); };
    return QRect(origin, QSize(extent(width), extent(height)));
}

int zoomedSource(int p, int origin, double zoom, int size) {
    // Clamping keeps rounding at the zoomed rectangle's edges inside the image.
    return std::clamp(int(std::floor((double(p) - origin) / zoom)), 0, size - 1);
}

bool drawZoomed(const COXDIB& image, double zoom, QPoint origin, QImage& target, QRect targetRect,
                QPoint targetOffset) {
    if (!drawable(image) || !(zoom > 0) || target.isNull() || target.depth() != 32) return false;
    const int w = image.Width(), h = image.Height();
    // The drawn area is the requested rectangle cut to the zoomed image and to the target, whose
    // top-left sits at targetOffset in window coordinates.
    QRect rect = targetRect & zoomedImageRect(w, h, zoom, origin) & QRect(targetOffset, target.size());
    if (rect.isEmpty()) return true;

    const auto source = [zoom](int p, int o, int size) { return zoomedSource(p, o, zoom, size); };
    const bool palette = image.GetBitCount() == 8;
    const int bpp = palette ? 1 : 3;
    std::vector<int> columns(size_t(rect.width()));
    // Source byte offsets for each column are computed once and shared by every row.
    for (int i = 0; i < rect.width(); ++i) columns[size_t(i)] = source(rect.left() + i, origin.x(), w) * bpp;
    const std::array<QRgb, 256> table = palette ? colourLookup(image) : std::array<QRgb, 256>{};

    const size_t rowBytes = size_t(rect.width()) * sizeof(QRgb);
    int previous = -1;
    QRgb* previousRow = nullptr;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y - targetOffset.y())) + (rect.left() - targetOffset.x());
        const int sy = source(y, origin.y(), h);
        if (sy == previous) {
            // At zoom 4 each source row fills four window rows, so three of them are copied from
            // the row drawn before.
            std::memcpy(dst, previousRow, rowBytes);
            continue;
        }
        const uint8_t* src = image.Row(sy);
        if (palette) {
            for (size_t i = 0; i < columns.size(); ++i) dst[i] = table[src[columns[i]]];
        } else {
            for (size_t i = 0; i < columns.size(); ++i) {
                const uint8_t* p = src + columns[i];
                dst[i] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
        }
        previous = sy;
        previousRow = dst;
    }
    return true;
}

}  // namespace pixmara::qt
