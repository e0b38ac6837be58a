/*
 * Places the edit view in a grid with a vertical bar to its right and a horizontal bar below, and
 * keeps the bars and the view's origin in step in both directions. The view's viewportChanged and
 * frameShown signals and every resize of the pane call updateBars, which sizes and shows the bars
 * from the displayed image and the viewport. Dragging a bar calls barMoved, which turns the bar
 * values into a new origin. The updating_ flag shared by the two keeps the values that updateBars
 * writes from being fed back as origin changes.
 */
#include "view/ui/EditViewPane.h"

#include <QGridLayout>
#include <QScrollBar>

#include "image/COXDIB.h"
#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

EditViewPane::EditViewPane(CBitmapEditView* view, QWidget* parent) : QWidget(parent), view_(view) {
    setProperty("editViewPane", true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    view_->setParent(this);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    horizontal_->setObjectName(QStringLiteral("horizontalScrollBar"));
    vertical_->setObjectName(QStringLiteral("verticalScrollBar"));
    // The bars must not take the keyboard from the view.
    horizontal_->setFocusPolicy(Qt::NoFocus);
    vertical_->setFocusPolicy(Qt::NoFocus);
    // Both bars start hidden; updateBars shows only those the picture needs.
    horizontal_->hide();
    vertical_->hide();
    grid->addWidget(view_, 0, 0);
    grid->addWidget(vertical_, 0, 1);
    grid->addWidget(horizontal_, 1, 0);
    connect(horizontal_, &QScrollBar::valueChanged, this, &EditViewPane::barMoved);
    connect(vertical_, &QScrollBar::valueChanged, this, &EditViewPane::barMoved);
    connect(view_, &CBitmapEditView::viewportChanged, this, &EditViewPane::updateBars);
    connect(view_, &CBitmapEditView::frameShown, this, &EditViewPane::updateBars);
}

void EditViewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateBars();
}

void EditViewPane::updateBars() {
    // Guards against re-entry from signals raised while the bars are being set.
    if (updating_) return;
    const COXDIB* image = view_->displayedImage();
    // With no picture the bars keep whatever state they last had.
    if (!image || image->IsEmpty()) return;
    updating_ = true;
    const Viewport& vp = view_->viewport();
    // Which bars are needed follows from the pane's whole size: a bar takes
    // room from the other axis, which may then need its bar too.
    const int barWidth = vertical_->sizeHint().width(), barHeight = horizontal_->sizeHint().height();
    int clientW = width(), clientH = height();
    bool needH = false, needV = false;
    // Two passes settle the interplay between the bars: a picture just wider than the pane gets a
    // horizontal bar in the first pass, its height can then make the picture too tall, and the
    // second pass adds the vertical bar and checks the width again with the narrower client area.
    for (int pass = 0; pass < 2; ++pass) {
        needH = scrollAxis(image->Width(), vp.zoom, vp.originX, width() - (needV ? barWidth : 0)).needed;
        needV = scrollAxis(image->Height(), vp.zoom, vp.originY, height() - (needH ? barHeight : 0)).needed;
    }
    clientW = width() - (needV ? barWidth : 0);
    clientH = height() - (needH ? barHeight : 0);
    const ScrollAxis h = scrollAxis(image->Width(), vp.zoom, vp.originX, clientW);
    const ScrollAxis v = scrollAxis(image->Height(), vp.zoom, vp.originY, clientH);
    for (auto [bar, axis] : {std::pair{horizontal_, h}, std::pair{vertical_, v}}) {
        bar->setVisible(axis.needed);
        bar->setRange(0, axis.maximum);
        bar->setPageStep(axis.page);
        // The single step is an eighth of a page and at least 1, so a page of 400 scrolls by 50
        // per arrow click.
        bar->setSingleStep(std::max(1, axis.page / 8));
        // setValue emits valueChanged, which barMoved ignores because updating_ is still true.
        bar->setValue(axis.value);
    }
    updating_ = false;
}

void EditViewPane::barMoved() {
    if (updating_) return;
    const Viewport& vp = view_->viewport();
    // A bar's value is the negated origin, so a bar at 120 means origin -120. A hidden bar leaves
    // the origin on its axis as it is.
    const int x = horizontal_->isVisible() ? -horizontal_->value() : vp.originX;
    const int y = vertical_->isVisible() ? -vertical_->value() : vp.originY;
    // The view is only asked to move when the origin actually differs.
    if (x != vp.originX || y != vp.originY) view_->setOrigin(x, y);
}

}  // namespace pixmara::ui
