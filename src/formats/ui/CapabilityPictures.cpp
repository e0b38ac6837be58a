/*
 * Draws the 16-pixel capability icons into a transparent image, with antialiasing off, using
 * whole-pixel rectangle fills. An absent capability is drawn at 40% opacity and then overlaid with
 * a solid red cross.
 */
#include "formats/ui/CapabilityPictures.h"

#include <QImage>
#include <QPainter>

namespace pixmara::ui {

namespace {

constexpr int kSize = kCapabilityPictureSize;

// One picture cell in whole pixels, no smoothing.
void px(QPainter& p, int x, int y, int w, int h, QColor c) { p.fillRect(QRect(x, y, w, h), c); }

// A one-pixel frame made of four strips that overlap at the corners.
void outline(QPainter& p, int x, int y, int w, int h, QColor c) {
    px(p, x, y, w, 1, c);
    px(p, x, y + h - 1, w, 1, c);
    px(p, x, y, 1, h, c);
    px(p, x + w - 1, y, 1, h, c);
}

// A strip of film with sprocket holes and two frames.
void drawAnimation(QPainter& p) {
    const QColor film(40, 40, 48), hole(235, 235, 235);
    px(p, 0, 2, 16, 12, film);
    // Holes start at x = 1, 4, 7, 10 and 13, each two pixels wide, on rows 3 and 12 inside the
    // film's rows 2 to 13.
    for (int x = 1; x < 16; x += 3) {
        px(p, x, 3, 2, 1, hole);
        px(p, x, 12, 2, 1, hole);
    }
    px(p, 1, 5, 6, 6, QColor(90, 170, 240));
    px(p, 9, 5, 6, 6, QColor(90, 170, 240));
    px(p, 2, 8, 3, 3, QColor(60, 160, 70));   // the figure moves between frames
    px(p, 11, 7, 3, 3, QColor(60, 160, 70));
}

// A checkerboard seen through a shape that fades out.
void drawAlpha(QPainter& p) {
    // 2×2 squares at odd coordinates. ((x + y) / 2) % 2 alternates them: (1,1) gives 1, grey;
    // (3,1) gives 2 % 2 = 0, white.
    for (int y = 1; y < 15; y += 2)
        for (int x = 1; x < 15; x += 2)
            px(p, x, y, 2, 2, ((x + y) / 2) % 2 ? QColor(200, 200, 200) : QColor(255, 255, 255));
    for (int x = 3; x < 13; ++x) {
        // Alpha falls by 24 per column: x = 3 gives 255, x = 12 gives 255 - 216 = 39.
        const int a = 255 - (x - 3) * 24;
        px(p, x, 4, 1, 8, QColor(200, 40, 40, a));
    }
    outline(p, 0, 0, 16, 16, QColor(90, 90, 90));
}

// Three sheets stacked with an offset.
void drawLayers(QPainter& p) {
    const QColor edge(30, 30, 30);
    const QColor fills[] = {QColor(240, 200, 60), QColor(90, 190, 110), QColor(80, 140, 230)};
    for (int i = 0; i < 3; ++i) {
        // Sheets sit at (6,1), (3,4) and (0,7). Each later sheet is painted over the earlier ones,
        // and the last ends at x = 8.
        const int x = 6 - i * 3, y = 1 + i * 3;
        px(p, x, y, 9, 9, fills[i]);
        outline(p, x, y, 9, 9, edge);
    }
}

// A band of smoothly changing colours.
void drawTrueColour(QPainter& p) {
    for (int x = 1; x < 15; ++x) {
        for (int y = 2; y < 14; ++y) {
            // Hue runs from 0 at x = 1 to 13 × 359 / 13 = 359 at x = 14. Value drops by 10 per
            // row, from 255 at y = 2 to 145 at y = 13.
            QColor c = QColor::fromHsv((x - 1) * 359 / 13, 230, 255 - (y - 2) * 10);
            px(p, x, y, 1, 1, c);
        }
    }
    outline(p, 0, 1, 16, 14, QColor(40, 40, 40));
}

// A grid of separate colour swatches.
void drawPalette(QPainter& p) {
    const QColor swatches[] = {QColor(0, 0, 0),       QColor(255, 255, 255), QColor(220, 30, 30),
                               QColor(30, 160, 40),   QColor(40, 70, 220),   QColor(250, 220, 40),
                               QColor(200, 60, 200),  QColor(40, 200, 210),  QColor(150, 90, 40)};
    px(p, 0, 0, 16, 16, QColor(70, 70, 70));
    // A 3×3 grid of 4×4 swatches with one-pixel gaps; swatch i = 4 lands at (6,6).
    for (int i = 0; i < 9; ++i) px(p, 1 + (i % 3) * 5, 1 + (i / 3) * 5, 4, 4, swatches[i]);
}

// A red cross corner to corner, two pixels wide.
void drawCross(QPainter& p) {
    const QColor red(210, 0, 0);
    // For i from 0 to 14, row i gets two 2-pixel runs, at x = i and at x = 14 - i. Row 0 is
    // therefore covered at columns 0–1 and 14–15, and the last row drawn is 14.
    for (int i = 0; i < kSize - 1; ++i) {
        px(p, i, i, 2, 1, red);
        px(p, kSize - 2 - i, i, 2, 1, red);
    }
}

}  // namespace

QPixmap capabilityPicture(Capability capability, bool present) {
    QImage picture(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The reduced opacity applies to every fill of the icon. A capability with no case in the
        // switch draws nothing before the cross.
        if (!present) p.setOpacity(0.4);
        switch (capability) {
            case kCapAnimation: drawAnimation(p); break;
            case kCapAlpha: drawAlpha(p); break;
            case kCapLayers: drawLayers(p); break;
            case kCapTrueColour: drawTrueColour(p); break;
            case kCapPalette: drawPalette(p); break;
        }
        if (!present) {
            // Restored so the cross stays solid over the faded icon.
            p.setOpacity(1.0);
            drawCross(p);
        }
    }
    return QPixmap::fromImage(picture);
}

}  // namespace pixmara::ui
