/*
 * Paints and drives the image browser's grid of thumbnail cells. The browser owns the layout and
 * the selection. The widget keeps the grid's area equal to its own size, asks the browser for the
 * cells of the entries shown, and forwards clicks to it by position. Thumbnails arrive from
 * outside through setThumbnail, keyed by file name, and are drawn when found. Wheel notches become
 * row-scroll signals, and a resize signals that thumbnails of the new size are wanted.
 */
#include "batch/ui/BrowserGridWidget.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QWheelEvent>

namespace pixmara::ui {

namespace {
constexpr int kMargin = 3;  // between a cell's edge and its thumbnail
}

BrowserGridWidget::BrowserGridWidget(ImageBrowser& browser, QWidget* parent) : QWidget(parent), browser_(browser) {
    setObjectName("grid");
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole area with the base colour first, so Qt need not clear the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    browser_.grid().setArea(0, 0, width(), height());
}

int BrowserGridWidget::nameHeight() const { return browser_.showNames() ? fontMetrics().height() + 2 : 0; }

// The bound is the cell minus the margin on both sides and the name strip, at least 1 in each
// direction: a 100 x 120 cell with names 16 high gives 94 x 98.
QSize BrowserGridWidget::thumbnailBound() const {
    const BrowserGrid& grid = browser_.grid();
    return QSize(std::max(1, grid.cellWidth() - 2 * kMargin),
                 std::max(1, grid.cellHeight() - 2 * kMargin - nameHeight()));
}

void BrowserGridWidget::setThumbnail(const QString& name, const Thumbnail& thumbnail) {
    thumbnails_.insert(name, thumbnail);
}

// The pointer points into the hash and holds only until the next setThumbnail or clearThumbnails.
const Thumbnail* BrowserGridWidget::thumbnail(const QString& name) const {
    auto it = thumbnails_.constFind(name);
    return it == thumbnails_.constEnd() ? nullptr : &it.value();
}

void BrowserGridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const BrowserGrid& grid = browser_.grid();
    const int first = browser_.firstShown();
    const int names = nameHeight();
    for (int entry : browser_.shownEntries()) {
        // Cells are numbered from the first shown entry, not from the start of the entries.
        const CellRect c = grid.cell(entry - first);
        const QRect cell(c.x, c.y, c.width, c.height);
        const QString name = QString::fromStdString(browser_.entries()[size_t(entry)].name);
        if (entry == browser_.selected()) painter.fillRect(cell.adjusted(1, 1, -1, -1), palette().highlight());
        const QRect picture = cell.adjusted(kMargin, kMargin, -kMargin, -kMargin - names);
        // A thumbnail that fits is drawn at its own size, and a larger one is scaled down keeping
        // its proportions: 120 x 80 into 94 x 98 becomes 94 x 62.
        if (const Thumbnail* t = thumbnail(name); t && !t->image.isNull() && picture.isValid()) {
            // Made for these cells, or reduced again when the cells shrank.
            const QSize shown = t->image.size().boundedTo(picture.size()) == t->image.size()
                                    ? t->image.size()
                                    : t->image.size().scaled(picture.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), shown);
            target.moveCenter(picture.center());
            painter.drawImage(target, t->image);
        }
        if (names > 0) {
            painter.setPen(entry == browser_.selected() ? palette().highlightedText().color() : palette().text().color());
            const QRect text(cell.left() + 1, cell.bottom() - names - 1, cell.width() - 2, names);
            painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter,
                             fontMetrics().elidedText(name, Qt::ElideMiddle, text.width()));
        }
    }
}

void BrowserGridWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    browser_.clickAt(event->position().toPoint().x(), event->position().toPoint().y());
    update();
    emit clicked();
}

void BrowserGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    browser_.clickAt(event->position().toPoint().x(), event->position().toPoint().y());
    update();
    emit clicked();
    // doubleClicked is emitted only when the click left an entry selected.
    if (browser_.selected() >= 0) emit doubleClicked();
}

void BrowserGridWidget::wheelEvent(QWheelEvent* event) {
    wheelRemainder_ += event->angleDelta().y();
    // Deltas add up until they reach a full 120-unit notch, and a positive delta gives a negative
    // row count. Two deltas of +60 give nothing and then -1 row, with the remainder back at 0.
    const int rows = -wheelRemainder_ / 120;
    wheelRemainder_ += rows * 120;
    if (rows != 0) emit scrolledBy(rows);
    event->accept();
}

void BrowserGridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    browser_.grid().setArea(0, 0, width(), height());
    emit cellsChanged();
}

}  // namespace pixmara::ui
