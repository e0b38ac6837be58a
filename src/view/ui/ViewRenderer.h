#pragma once
// Paints an edit view: the margins around the image with a neutral tiled
// pattern, and the visible part of the image at the viewport's zoom, each
// image pixel a sharp square. Only the pixels inside the region asked for
// are converted, so a small dirty rectangle costs little and a full repaint
// never touches more of the image than the window shows.

#include <QBrush>
#include <QImage>
#include <QRegion>
#include <QSize>

#include "image/COXDIB.h"
#include "view/RubberBand.h"
#include "view/Viewport.h"

class QPainter;

namespace pixmara::ui {

// A picture drawn under the image: window pixels that show the transparent
// colour (0x00RRGGBB) show this picture's pixel instead. Same size as the
// image. The onion skin's ghosts come this way.
struct ViewUnderlay {
    const COXDIB* image = nullptr;
    uint32_t transparent = 0;
};

class ViewRenderer {
public:
    ViewRenderer();

    // Clamps and centres the viewport for the client size, then paints the
    // region. A null image paints only the margin pattern. A rubber band
    // taken over the image shows its drawn tiles in place of the image's
    // pixels.
    void paint(QPainter& painter, const QRegion& region, const COXDIB* image, Viewport& viewport, QSize client,
               const ViewUnderlay* underlay = nullptr, const RubberBand* band = nullptr);

    // The window rectangle the image occupies after the last paint.
    QRect imageRect() const { return imageRect_; }

private:
    void drawBand(const RubberBand& band, const COXDIB& image, double zoom, QPoint origin, QRect r);
    void drawUnderlay(const ViewUnderlay& underlay, double zoom, QPoint origin, QRect r);

    QBrush tile_;
    QImage canvas_;
    QImage underlayCanvas_;
    QRect imageRect_;
};

}  // namespace pixmara::ui
