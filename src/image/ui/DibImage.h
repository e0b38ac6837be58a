#pragma once
// COXDIB to QImage: converting a sub-rectangle 1:1, and drawing the part of
// a zoomed image that falls into a window rectangle with nearest-neighbour
// sampling. Both work row by row on the raw rows; 8-bit images go through
// a 256-entry colour lookup.

#include <QImage>
#include <QRect>
#include <array>

#include "image/COXDIB.h"

namespace pixmara::qt {

// The colour table of an 8-bit image as opaque QRgb values.
std::array<QRgb, 256> colourLookup(const COXDIB& image);

// A Format_RGB32 copy of the image pixels in source (clipped to the
// image); a null image for empty buffers or depths other than 8 and 24.
QImage dibToQImage(const COXDIB& image, QRect source);
inline QImage dibToQImage(const COXDIB& image) {
    return dibToQImage(image, QRect(0, 0, image.Width(), image.Height()));
}

// Fills target pixels in targetRect (Format_RGB32 or ARGB32 target) with
// the image as seen at zoom with pixel (0,0) at window point origin: window
// pixel p shows image pixel floor((p - origin) / zoom). targetRect is given
// in window coordinates; targetOffset is the window position of the
// target's pixel (0,0). Window pixels that fall outside the image are left
// alone. Returns false when nothing could be drawn.
bool drawZoomed(const COXDIB& image, double zoom, QPoint origin, QImage& target, QRect targetRect,
                QPoint targetOffset = QPoint(0, 0));

// The window rectangle an image of width x height shows in at zoom with
// pixel (0,0) at origin.
QRect zoomedImageRect(int width, int height, double zoom, QPoint origin);
// The image column (or row) window pixel p shows: floor((p - origin) /
// zoom), kept inside 0..size-1.
int zoomedSource(int p, int origin, double zoom, int size);

}  // namespace pixmara::qt
