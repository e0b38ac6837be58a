/*
 * A thumbnail widget: setImage samples a COXDIB once into a cached QImage through fittedThumbnail,
 * with a 2-pixel margin on each side. paintEvent centres that picture on the palette's Mid colour
 * and draws a 2-pixel highlight frame while outlined. A left click calls onClick when it is set.
 */
#include "layers/ui/LayerThumbnail.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace pixmara::ui {

QImage fittedThumbnail(const COXDIB& image, int boxWidth, int boxHeight) {
    const int bits = image.GetBitCount();
    const int w = image.Width(), h = image.Height();
    // Other cases give a null image, and painting then shows only the background.
    if (image.IsEmpty() || (bits != 8 && bits != 24) || boxWidth < 1 || boxHeight < 1) return {};
    // The tighter axis decides; e.g. 200x100 into 136x101 gives min(0.68, 1.01) = 0.68, so 136x68.
    const double scale = std::min(double(boxWidth) / w, double(boxHeight) / h);
    const int tw = std::max(1, int(w * scale)), th = std::max(1, int(h * scale));
    QImage out(tw, th, QImage::Format_RGB32);
    std::vector<int> columns(static_cast<size_t>(tw));
    // Source column for each output column, worked out once in 64 bits so large sizes do not
    // overflow, and clamped to the last column.
    for (int x = 0; x < tw; ++x) columns[size_t(x)] = std::min(w - 1, int(int64_t(x) * w / tw));
    QRgb lookup[256];
    // The palette is converted to QRgb once, so each 8-bit pixel costs one table lookup.
    if (bits == 8)
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = image.GetPaletteEntry(i);
            lookup[i] = qRgb(colourRed(c), colourGreen(c), colourBlue(c));
        }
    for (int y = 0; y < th; ++y) {
        const uint8_t* row = image.Row(std::min(h - 1, int(int64_t(y) * h / th)));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (bits == 24) {
            for (int x = 0; x < tw; ++x) {
                const uint8_t* p = row + 3 * columns[size_t(x)];
                // 24-bit rows hold blue, green, red, in that order.
                line[x] = qRgb(p[2], p[1], p[0]);
            }
        } else {
            for (int x = 0; x < tw; ++x) line[x] = lookup[row[columns[size_t(x)]]];
        }
    }
    return out;
}

LayerThumbnail::LayerThumbnail(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

void LayerThumbnail::setImage(const COXDIB* image) {
    // Sampled at the widget's current size; a later resize does not resample.
    picture_ = image ? fittedThumbnail(*image, width() - 4, height() - 4) : QImage();
    update();
}

void LayerThumbnail::setOutlined(bool outlined) {
    if (outlined_ == outlined) return;
    outlined_ = outlined;
    update();
}

void LayerThumbnail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (!picture_.isNull()) {
        const QPoint at((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
        painter.drawImage(at, picture_);
    }
    if (outlined_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void LayerThumbnail::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick) onClick();
}

}  // namespace pixmara::ui
