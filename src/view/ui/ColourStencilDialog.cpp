/*
 * Shows the edited image's palette as a grid of up to 256 cells and lets the left and right
 * buttons change the stencil flags through values_, drawing a cross on each flagged entry. The
 * dialog is modeless: PainterState::stencilRedraw is shared with other code that picks colours,
 * and a 50 ms timer runs refresh while the dialog is open, repainting only the cells marked there
 * and clearing their marks. openedFor_ holds the document that was current at opening; once
 * state_.doc differs, presses and Invert/Clear are ignored and the next refresh closes the dialog
 * with OK, so one document's flags never go to another. Cancel restores the backup through
 * values_.cancel only while the document is unchanged.
 */
#include "view/ui/ColourStencilDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "image/CAnimDoc.h"
#include "image/COXDIB.h"
#include "image/Palette.h"
#include "view/PainterState.h"

namespace pixmara::ui {

// The grid, in the window coordinates the hit test uses: entry n has its
// cell at column n / 16, row n % 16.
class ColourStencilGrid : public QWidget {
public:
    ColourStencilGrid(ColourStencilDialog& owner, PainterState& state) : QWidget(&owner), owner_(owner), state_(state) {
        setObjectName("stencilGrid");
        setFixedSize(296, 230);
        setMouseTracking(true);
    }

    // Sixteen entries per column: n = 17 gives column 1, row 1, so QRect(28, 25, 19, 15). Cells
    // step 17 across and 13 down, so neighbours overlap by two pixels and share their borders;
    // entry 255 ends at (285, 222), inside the fixed 296x230 widget.
    static QRect cell(int n) {
        const int column = n / 16, row = n % 16;
        return QRect(11 + 17 * column, 12 + 13 * row, 19, 15);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const COXDIB* image = state_.editedImage();
        // Only images of 8 bits per pixel or fewer show colours, and only for entries below
        // paletteColourCount; every other cell is hatched, all 256 of them when there is no image.
        const bool palette = image && image->GetBitCount() <= 8;
        const int count = state_.paletteColourCount();
        for (int n = 0; n < 256; ++n) {
            const QRect r = cell(n);
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const QRect inside = r.adjusted(2, 2, -2, -2);
            if (!palette || n >= count) {
                p.fillRect(inside, QBrush(Qt::lightGray, Qt::BDiagPattern));
                continue;
            }
            const uint32_t c = image->GetPaletteEntry(n);
            const QColor colour(colourRed(c), colourGreen(c), colourBlue(c));
            p.fillRect(inside, colour);
            if (state_.doc && state_.doc->colourFlags[size_t(n)]) {
                // A protected entry: a cross in the colour that contrasts with it.
                const bool dark = colour.red() + colour.green() + colour.blue() < 384;
                p.setPen(QPen(dark ? Qt::white : Qt::black, 2));
                p.drawLine(inside.topLeft(), inside.bottomRight());
                p.drawLine(inside.topRight(), inside.bottomLeft());
            }
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
            owner_.pressAt(e->position().toPoint(), e->button() == Qt::LeftButton);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        owner_.hoverAt(p);
        // Dragging with a button held presses every cell passed over; with both held the left
        // button wins.
        if (e->buttons() & Qt::LeftButton) owner_.pressAt(p, true);
        else if (e->buttons() & Qt::RightButton) owner_.pressAt(p, false);
    }

private:
    ColourStencilDialog& owner_;
    PainterState& state_;
};

ColourStencilDialog::ColourStencilDialog(PainterState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool), state_(state) {
    setWindowTitle("Colour Stencil");
    setObjectName("ColourStencilWindow");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    grid_ = new ColourStencilGrid(*this, state);
    layout->addWidget(grid_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(11, 0, 0, 0);
    index_ = new QLabel(this);
    index_->setObjectName("text1606");
    index_->setMinimumWidth(80);
    row->addWidget(index_);
    auto button = [&](const char* text, int id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString("button%1").arg(id));
        // No button turns into the default one when it takes focus.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    connect(button("&Invert", 1301), &QPushButton::clicked, this, [this] {
        // Does nothing once another document is current.
        if (state_.doc != openedFor_) return;
        values_.invert(state_);
        refresh();
    });
    connect(button("&Clear", 1302), &QPushButton::clicked, this, [this] {
        if (state_.doc != openedFor_) return;
        values_.clear(state_);
        refresh();
    });
    connect(button("&OK", 1), &QPushButton::clicked, this, &ColourStencilDialog::accept);
    connect(button("&Cancel", 2), &QPushButton::clicked, this, &ColourStencilDialog::reject);
    layout->addLayout(row);

    // Picking in the view changes flags too; while the window is open it
    // redraws the changed entries a few times a second.
    refreshTimer_.setInterval(50);
    connect(&refreshTimer_, &QTimer::timeout, this, &ColourStencilDialog::refresh);
}

QWidget* ColourStencilDialog::grid() const { return grid_; }

void ColourStencilDialog::openStencil() {
    // A second open while already open keeps the first backup and document; only the redraw below
    // repeats.
    if (!values_.open) {
        values_.openFor(state_);
        openedFor_ = state_.doc;
    }
    // Marks all 256 entries so the first refresh repaints the whole grid.
    state_.stencilRedraw.fill(1);
    refresh();
    refreshTimer_.start();
    show();
    raise();
}

void ColourStencilDialog::refresh() {
    if (values_.open && state_.doc != openedFor_) {
        // The document changed: keep the flags as they are and close.
        accept();
        return;
    }
    bool changed = false;
    for (int n = 0; n < 256; ++n) {
        if (!state_.stencilRedraw[size_t(n)]) continue;
        // The mark is cleared before the repaint, so an entry marked again later is repainted on
        // the next tick.
        state_.stencilRedraw[size_t(n)] = 0;
        grid_->update(ColourStencilGrid::cell(n));
        changed = true;
    }
    if (changed) emit flagsChanged();
}

void ColourStencilDialog::pressAt(QPoint p, bool left) {
    const int entry = ColourStencilWindow::entryAt(p.x(), p.y());
    // values_ gets the raw coordinates; the entry is only checked here to drop presses outside the
    // cells.
    if (entry < 0 || !state_.doc || state_.doc != openedFor_) return;
    values_.press(state_, p.x(), p.y(), left);
    refresh();
}

void ColourStencilDialog::hoverAt(QPoint p) {
    const int entry = ColourStencilWindow::entryAt(p.x(), p.y());
    index_->setText(QString::fromStdString(ColourStencilWindow::entryText(entry, state_.paletteColourCount())));
}

void ColourStencilDialog::accept() {
    values_.ok(state_);
    refreshTimer_.stop();
    QDialog::accept();
}

void ColourStencilDialog::reject() {
    // Not open: only the timer stops before closing.
    if (values_.open && state_.doc != openedFor_) {
        // Never copy one document's backup into another.
        values_.ok(state_);
    } else if (values_.open) {
        values_.cancel(state_);
        emit flagsChanged();
    }
    refreshTimer_.stop();
    QDialog::reject();
}

void ColourStencilDialog::leaveEvent(QEvent* event) {
    index_->clear();
    // When the pointer leaves the dialog while it is the active window, activation and keyboard
    // focus go back to focusTarget_, if one is set.
    if (isActiveWindow() && focusTarget_) {
        focusTarget_->activateWindow();
        focusTarget_->setFocus();
    }
    QDialog::leaveEvent(event);
}

}  // namespace pixmara::ui
