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
#include "view/Viewport.h"

class QPainter;

namespace pixmara::ui {

class ViewRenderer {
public:
    ViewRenderer();

    // Clamps and centres the viewport for the client size, then paints the
    // region. A null image paints only the margin pattern.
    void paint(QPainter& painter, const QRegion& region, const COXDIB* image, Viewport& viewport, QSize client);

    // The window rectangle the image occupies after the last paint.
    QRect imageRect() const { return imageRect_; }

private:
    QBrush tile_;
    QImage canvas_;
    QRect imageRect_;
};

}  // namespace pixmara::ui
