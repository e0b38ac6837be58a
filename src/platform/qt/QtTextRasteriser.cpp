/*
 * Lists the installed font families and renders one line of text into a packed RGB buffer. draw
 * builds a QFont from the TextFont fields, fills a QImage of the requested size with the
 * background, paints the text with its baseline at the font ascent, and copies each scanline out
 * at three bytes per pixel. It also reports the text's advance width and line height.
 */
#include "platform/qt/QtTextRasteriser.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace pixmara::ui {

namespace {
// Colours are packed with red in the low byte, then green, then blue, and any top byte is ignored;
// for example 0x00FF8000 gives red 0, green 128, blue 255.
QColor toQColor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
}  // namespace

std::vector<std::string> QtTextRasteriser::families() {
    QStringList names = QFontDatabase::families();
    names.sort(Qt::CaseInsensitive);
    std::vector<std::string> out;
    out.reserve(size_t(names.size()));
    for (const QString& name : names) out.push_back(name.toStdString());
    return out;
}

platform::TextBitmap QtTextRasteriser::draw(const std::string& text, const platform::TextFont& font, int width,
                                            int height, uint32_t foreground, uint32_t background) {
    platform::TextBitmap out;
    if (width <= 0 || height <= 0) return out;
    QFont f(QString::fromStdString(font.faceName));
    // The pixel size is the em height: the character height without the
    // leading above it.
    f.setPixelSize(std::max(1, font.size));
    f.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);

    QImage image(width, height, QImage::Format_RGB888);
    image.fill(toQColor(background));
    const QString line = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFontMetrics metrics(f);
    {
        QPainter painter(&image);
        painter.setFont(f);
        painter.setPen(toQColor(foreground));
        painter.setBackground(toQColor(background));
        painter.setBackgroundMode(Qt::OpaqueMode);
        // drawText takes a baseline point, so y = ascent puts the tops of the tallest glyphs at
        // row 0; opaque mode fills behind the glyphs with the background as well.
        painter.drawText(QPoint(0, metrics.ascent()), line);
    }
    out.width = width;
    out.height = height;
    out.textWidth = metrics.horizontalAdvance(line);
    out.textHeight = metrics.height();
    const size_t rowBytes = size_t(width) * 3;
    out.rgb.resize(rowBytes * size_t(height));
    // QImage scanlines are padded to four bytes, so rows are copied one at a time: 10 pixels give
    // rowBytes 30 while the scanline holds 32.
    for (int y = 0; y < height; ++y) std::memcpy(out.rgb.data() + size_t(y) * rowBytes, image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace pixmara::ui
