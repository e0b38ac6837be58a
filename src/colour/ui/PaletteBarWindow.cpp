/*
 * Draws the palette bar and turns clicks into reference changes. paintEvent draws the target's
 * swatches, and indexAt maps a pointer position to an entry. A press calls setForegroundReference
 * or setBackgroundReference, then the referencesChanged callback, then refresh. The labels show
 * both references, and the hovered index is set from hoverLabel on each mouse move.
 */
#include "colour/ui/PaletteBarWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "colour/PaletteGrid.h"
#include "image/CAnimDoc.h"
#include "colour/ui/PaletteSwatches.h"

namespace pixmara::ui {

PaletteBarWindow::PaletteBarWindow(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("PaletteBar154");
    setWindowTitle("Palette");
    setModal(false);
    setMouseTracking(true);
    setFixedSize(kPaletteBarGrid.right + 4, kPaletteBarGrid.bottom + 5);
    auto label = [this](int id, int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("label%1").arg(id));
        l->setGeometry(x, y, w, 14);
        return l;
    };
    fore_ = label(1088, 3, 4, 60);
    back_ = label(1089, 3, 22, 60);
    hover_ = label(1090, 66, 4, 50);
    // Enter lands on a hidden default button instead of closing the bar.
    auto* enter = new QPushButton(this);
    enter->setObjectName("button1053");
    enter->setDefault(true);
    enter->setGeometry(0, 0, 0, 0);
    enter->hide();
}

void PaletteBarWindow::setTarget(const PaletteTarget& target) {
    target_ = target;
    refresh();
}

void PaletteBarWindow::refresh() {
    // Without a document the labels are emptied, but the repaint still runs and draws every swatch
    // as hatching.
    if (target_.doc) {
        fore_->setText(QString::fromStdString(foregroundLabel(target_.doc->foreground)));
        back_->setText(QString::fromStdString(backgroundLabel(target_.doc->background)));
    } else {
        fore_->clear();
        back_->clear();
    }
    update();
}

int PaletteBarWindow::indexAt(QPoint p) const {
    // -1 when no valid document and frame are followed.
    if (!target_.valid()) return -1;
    return paletteGridIndexAt(kPaletteBarGrid, p.x(), p.y(), target_.count());
}

void PaletteBarWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPaletteSwatches(painter, kPaletteBarGrid, target_, -1);
}

void PaletteBarWindow::mousePressEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    // indexAt is -1 without a valid target, so target_.doc is only dereferenced below when a
    // document is set.
    if (index < 0 || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
    if (event->button() == Qt::LeftButton) setForegroundReference(*target_.doc, index);
    else setBackgroundReference(*target_.doc, index);
    if (referencesChanged) referencesChanged();
    refresh();
}

void PaletteBarWindow::mouseMoveEvent(QMouseEvent* event) {
    // Off the grid indexAt gives -1, which is passed to hoverLabel unchanged.
    hover_->setText(QString::fromStdString(hoverLabel(indexAt(event->position().toPoint()))));
}

void PaletteBarWindow::leaveEvent(QEvent* event) {
    hover_->clear();
    // Focus goes back only while the bar is the active window, so moving the pointer across an
    // inactive bar leaves the keyboard where it is.
    if (isActiveWindow() && returnFocus) returnFocus();
    QDialog::leaveEvent(event);
}

}  // namespace pixmara::ui
