/*
 * Paints an edit view. It fills the part of the region outside the image with a grey checker brush
 * and draws the part inside the image into a client-sized canvas at the viewport's zoom. It then
 * lets a rubber band's drawn tiles and an underlay's pixels replace canvas pixels, and copies each
 * rectangle to the painter. The canvas and underlay canvas persist between paints and are
 * reallocated only when the client size changes. If a drawing surface cannot be allocated or
 * drawZoomed fails, the viewport's zoom reverts to lastGoodZoom.
 */
#include "view/ui/ViewRenderer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <array>
#include <vector>

#include "image/ui/DibImage.h"

namespace pixmara::ui {

namespace {
QImage marginTile() {
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        // The tile holds four 8×8 squares in two greys, so the brush forms a checkerboard with
        // 8-pixel squares.
        for (int x = 0; x < 16; ++x) row[x] = ((x / 8 + y / 8) % 2) ? qRgb(0x9a, 0x9a, 0x9a) : qRgb(0xb4, 0xb4, 0xb4);
    }
    return tile;
}

QRect toQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
}  // namespace

ViewRenderer::ViewRenderer() : tile_(marginTile()) {}

void ViewRenderer::drawUnderlay(const ViewUnderlay& underlay, double zoom, QPoint origin, QRect r) {
    // The underlay is drawn zoomed into its own canvas the size of the main one, so both canvases
    // share window coordinates.
    if (underlayCanvas_.size() != canvas_.size()) underlayCanvas_ = QImage(canvas_.size(), QImage::Format_RGB32);
    if (underlayCanvas_.isNull() || !qt::drawZoomed(*underlay.image, zoom, origin, underlayCanvas_, r)) return;
    // Canvas pixels are opaque RGB32, so the key needs alpha 0xFF to match. A transparent colour
    // of 0x00FF00FF gives the key 0xFFFF00FF.
    const QRgb key = 0xFF000000u | underlay.transparent;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(underlayCanvas_.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (row[x] == key) row[x] = under[x];
    }
}

// Window pixels of r whose image pixel lies in a tile the band drew on take
// the band's pixel, sampled as drawZoomed samples the image.
void ViewRenderer::drawBand(const RubberBand& band, const COXDIB& image, double zoom, QPoint origin, QRect r) {
    const int w = image.Width(), h = image.Height();
    // Work is limited to r that lies both on the zoomed image and on the canvas.
    const QRect rect = r & qt::zoomedImageRect(w, h, zoom, origin) & canvas_.rect();
    if (rect.isEmpty()) return;
    std::vector<int> columns(size_t(rect.width()));
    // Each window column's source x is computed once here and reused for every row of the
    // rectangle.
    for (int i = 0; i < rect.width(); ++i) columns[size_t(i)] = qt::zoomedSource(rect.left() + i, origin.x(), zoom, w);
    const bool palette = band.bytesPerPixel() == 1;
    // A one-byte band holds palette indices, which are turned into colours through the image's
    // colour table. Other bands are read as blue, green, red bytes.
    const std::array<QRgb, 256> table = palette ? qt::colourLookup(image) : std::array<QRgb, 256>{};
    // The mask gives the position within a tile, which relies on kTileSide being a power of two.
    constexpr int kMask = RubberBand::kTileSide - 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const int sy = qt::zoomedSource(y, origin.y(), zoom, h);
        // Rows the band never drew keep the image's pixels without a per-pixel tile lookup.
        if (!band.rowDrawn(sy)) continue;
        auto* dst = reinterpret_cast<QRgb*>(canvas_.scanLine(y)) + rect.left();
        const size_t rowOffset = size_t(sy & kMask) * band.tileRowBytes();
        for (size_t i = 0; i < columns.size(); ++i) {
            const int sx = columns[i];
            const uint8_t* tile = band.tileAt(sx, sy);
            // A null tile means the band did not draw there, so the image's pixel stays.
            if (!tile) continue;
            const uint8_t* p = tile + rowOffset + size_t(sx & kMask) * size_t(band.bytesPerPixel());
            dst[i] = palette ? table[p[0]] : 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    }
}

void ViewRenderer::paint(QPainter& painter, const QRegion& region, const COXDIB* image, Viewport& vp, QSize client,
                         const ViewUnderlay* underlay, const RubberBand* band) {
    const QRect clientRect(QPoint(0, 0), client);
    // With no image, an empty image or a zero-sized client, only the margin pattern is painted and
    // imageRect() becomes empty.
    if (!image || image->IsEmpty() || client.isEmpty()) {
        imageRect_ = QRect();
        for (const QRect& r : region) painter.fillRect(r, tile_);
        return;
    }
    const int w = image->Width(), h = image->Height();
    // Clamping and centring come first because the image rectangle and the draw mode below depend
    // on the adjusted viewport.
    vp.clampAndCentre(w, h, client.width(), client.height());
    const DrawMode mode = vp.chooseDrawMode(w, h, client.width(), client.height());
    imageRect_ = toQRect(vp.imageRectInWindow(w, h)) & clientRect;

    // Only the part of the region outside the image gets the pattern, so image pixels are not
    // painted twice.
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
    // Each rectangle of the region that lies on the image is drawn and copied on its own. A
    // failure stops the paint with the earlier rectangles already shown.
    for (const QRect& r : region& imageRect_) {
        if (!qt::drawZoomed(*image, vp.zoom, origin, canvas_, r)) {
            vp.zoom = vp.lastGoodZoom;
            return;
        }
        // The band is applied before the underlay, so key-coloured pixels the band drew are also
        // replaced by the underlay.
        if (band && band->covers(*image)) drawBand(*band, *image, vp.zoom, origin, r);
        // An underlay whose size differs from the image's is ignored.
        if (underlay && underlay->image && underlay->image->Width() == w && underlay->image->Height() == h)
            drawUnderlay(*underlay, vp.zoom, origin, r);
        painter.drawImage(r.topLeft(), canvas_, r);
    }
    // The time covers the whole loop and is stored only when the draw mode was Full.
    if (mode == DrawMode::Full) vp.lastFullStretchMs = uint32_t(timer.elapsed());
    vp.lastGoodZoom = vp.zoom;
}

}  // namespace pixmara::ui
