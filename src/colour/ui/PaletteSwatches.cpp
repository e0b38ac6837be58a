/*
 * Paints all 256 cells of a palette grid for any target. Entries past the target's count are drawn
 * as grey hatching and the rest in their colours. A selected range gets a dotted white outline,
 * and the background, foreground and current entry get frames.
 */
#include "colour/ui/PaletteSwatches.h"

#include <QPainter>

#include "image/CAnimDoc.h"

namespace pixmara::ui {

void drawPaletteSwatches(QPainter& painter, const PaletteGridGeometry& grid, const PaletteTarget& target, int current,
                         int rangeFirst, int rangeLast) {
    // Without a valid target the count is 0 and every cell is hatched.
    const int count = target.valid() ? target.count() : 0;
    for (int n = 0; n < 256; ++n) {
        const QRect cell(paletteGridCellX(grid, n), paletteGridCellY(grid, n), grid.cellWidth, grid.cellHeight);
        const QRect inside = cell.adjusted(1, 1, -1, -1);
        if (n >= count) {
            painter.fillRect(inside, QBrush(Qt::lightGray, Qt::BDiagPattern));
            continue;
        }
        const uint32_t c = target.colour(n);
        painter.fillRect(inside, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        // A range of one entry, with first equal to last, gets no outline.
        if (n >= rangeFirst && n <= rangeLast && rangeFirst != rangeLast) {
            painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(inside.adjusted(0, 0, -1, -1));
        }
    }
    if (!target.doc || count == 0) return;
    painter.setBrush(Qt::NoBrush);
    auto frame = [&](int n, const QColor& colour, int width) {
        if (n < 0 || n >= count) return;
        painter.setPen(QPen(colour, width));
        painter.drawRect(QRect(paletteGridCellX(grid, n), paletteGridCellY(grid, n), grid.cellWidth - 1, grid.cellHeight - 1));
    };
    // The frames are drawn in this order, so the current entry's 2-pixel black frame lies over the
    // foreground's, which lies over the background's. Indices outside the count, such as a current
    // of -1, are skipped.
    frame(target.doc->background, Qt::gray, 1);
    frame(target.doc->foreground, Qt::black, 1);
    frame(current, Qt::black, 2);
}

}  // namespace pixmara::ui
