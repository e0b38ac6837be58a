#include "view/ui/ViewRenderer.h"

#include <QElapsedTimer>
#include <QPainter>

#include "image/ui/DibImage.h"

namespace pixmara::ui {

namespace {
QImage marginTile() {
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < 16; ++x) row[x] = ((x / 8 + y / 8) % 2) ? qRgb(0x9a, 0x9a, 0x9a) : qRgb(0xb4, 0xb4, 0xb4);
    }
    return tile;
}

QRect toQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
}  // namespace

ViewRenderer::ViewRenderer() : tile_(marginTile()) {}

void ViewRenderer::paint(QPainter& painter, const QRegion& region, const COXDIB* image, Viewport& vp, QSize client) {
    const QRect clientRect(QPoint(0, 0), client);
    if (!image || image->IsEmpty() || client.isEmpty()) {
        imageRect_ = QRect();
        for (const QRect& r : region) painter.fillRect(r, tile_);
        return;
    }
    const int w = image->Width(), h = image->Height();
    vp.clampAndCentre(w, h, client.width(), client.height());
    const DrawMode mode = vp.chooseDrawMode(w, h, client.width(), client.height());
    imageRect_ = toQRect(vp.imageRectInWindow(w, h)) & clientRect;

    for (const QRect& r : region - QRegion(imageRect_)) painter.fillRect(r, tile_);

    if (canvas_.size() != client) canvas_ = QImage(client, QImage::Format_RGB32);
    if (canvas_.isNull()) {
        // No memory for the drawing surface: keep the last zoom that drew.
        vp.zoom = vp.lastGoodZoom;
        return;
    }
    QElapsedTimer timer;
    timer.start();
    const QPoint origin(vp.originX, vp.originY);
    for (const QRect& r : region & imageRect_) {
        if (!qt::drawZoomed(*image, vp.zoom, origin, canvas_, r)) {
            vp.zoom = vp.lastGoodZoom;
            return;
        }
        painter.drawImage(r.topLeft(), canvas_, r);
    }
    if (mode == DrawMode::Full) vp.lastFullStretchMs = uint32_t(timer.elapsed());
    vp.lastGoodZoom = vp.zoom;
}

}  // namespace pixmara::ui
