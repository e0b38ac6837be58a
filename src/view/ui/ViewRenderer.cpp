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

void ViewRenderer::drawUnderlay(const ViewUnderlay& underlay, double zoom, QPoint origin, QRect r) {
    if (underlayCanvas_.size() != canvas_.size()) underlayCanvas_ = QImage(canvas_.size(), QImage::Format_RGB32);
    if (underlayCanvas_.isNull() || !qt::drawZoomed(*underlay.image, zoom, origin, underlayCanvas_, r)) return;
    const QRgb key = 0xFF000000u | underlay.transparent;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(underlayCanvas_.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (row[x] == key) row[x] = under[x];
    }
}

void ViewRenderer::paint(QPainter& painter, const QRegion& region, const COXDIB* image, Viewport& vp, QSize client,
                         const ViewUnderlay* underlay) {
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
        if (underlay && underlay->image && underlay->image->Width() == w && underlay->image->Height() == h)
            drawUnderlay(*underlay, vp.zoom, origin, r);
        painter.drawImage(r.topLeft(), canvas_, r);
    }
    if (mode == DrawMode::Full) vp.lastFullStretchMs = uint32_t(timer.elapsed());
    vp.lastGoodZoom = vp.zoom;
}

}  // namespace pixmara::ui
