/*
 * Creates each tool window the first time it is shown and keeps it in a unique_ptr until
 * destroyWindows() or the destructor resets it. A new window picks up the current focus target
 * when it is built, and setFocusTarget() passes later changes to any window that already exists.
 * Shape choices of the Brush Selector come back out as brushChanged and stencil flag changes as
 * stencilChanged. The stencil's place is remembered each time it finishes and reused when it opens
 * again.
 */
#include "view/ui/PaintingWindows.h"

#include <QWidget>

#include "brush/ui/BrushSelectorWindow.h"
#include "view/PainterState.h"
#include "view/ui/BrushEffectsDialog.h"
#include "view/ui/ColourStencilDialog.h"
#include "platform/qt/ToolWindowPlacement.h"

namespace pixmara::ui {

namespace {
// Centre of the main window in global coordinates (the screen's centre without one).
QPoint centreOf(const QWidget* main) {
    if (main) return main->mapToGlobal(main->rect().center());
    return QPoint(400, 300);
}

void centreOn(QWidget& window, const QWidget* main) {
    // adjustSize() comes first so width() and height() give the laid-out size; a 300-pixel-wide
    // window around a centre x of 800 gets its left edge at 650.
    window.adjustSize();
    const QPoint c = centreOf(main);
    window.move(c.x() - window.width() / 2, c.y() - window.height() / 2);
}

// Centred as the window asks, then clear of the document being worked on.
void centreBesideDocument(QWidget& window, const QWidget* main) {
    window.adjustSize();
    const QPoint c = centreOf(main);
    moveToolWindow(&window, QPoint(c.x() - window.width() / 2, c.y() - window.height() / 2), main);
}
}  // namespace

// The chooser holds the state by reference, so the PainterState must outlive the selector window;
// it returns false and leaves the brush alone while there is no frame or no edited image.
BrushSelectorWindow::ShapeChooser shapeChooserFor(PainterState& state) {
    return [&state](int buttonId) {
        if (!state.frame || !state.editedImage()) return false;
        state.chooseShape(buttonId);
        if (state.view) state.view->invalidate();
        return true;
    };
}

PaintingWindows::PaintingWindows(PainterState& state, SettingsStore& store, QWidget* mainWindow)
    : QObject(mainWindow), state_(state), store_(store), main_(mainWindow) {}

PaintingWindows::~PaintingWindows() { destroyWindows(); }

void PaintingWindows::showBrushSelector(bool quick) {
    // Built and placed only once; later calls change the quick mode and bring the same window
    // forward without moving it.
    if (!selector_) {
        selector_ = std::make_unique<BrushSelectorWindow>(shapeChooserFor(state_), main_);
        selector_->setFocusTarget(focusTarget_);
        connect(selector_.get(), &BrushSelectorWindow::shapeChosen, this, &PaintingWindows::brushChanged);
        centreBesideDocument(*selector_, main_);
    }
    selector_->setQuick(quick);
    selector_->show();
    selector_->raise();
    selector_->activateWindow();
}

void PaintingWindows::showColourStencil() {
    if (!stencil_) {
        stencil_ = std::make_unique<ColourStencilDialog>(state_, main_);
        stencil_->setFocusTarget(focusTarget_);
        connect(stencil_.get(), &ColourStencilDialog::flagsChanged, this, &PaintingWindows::stencilChanged);
        // Records where the dialog stood when it finished, so the next opening while hidden puts
        // it back there.
        connect(stencil_.get(), &QDialog::finished, this, [this] { stencilPosition_ = stencil_->pos(); });
    }
    // A stencil that is already showing keeps its place; only a hidden one is moved.
    if (!stencil_->isVisible()) {
        if (stencilPosition_) {
            stencil_->move(*stencilPosition_);
        } else {
            // The first time: centred on the main window, then 200 pixels to the right.
            centreOn(*stencil_, main_);
            // A window centred at a left edge of 500 ends up at 700.
            stencil_->move(stencil_->pos() + QPoint(200, 0));
        }
    }
    stencil_->openStencil();
}

void PaintingWindows::showBrushEffects() {
    if (!effects_) {
        effects_ = std::make_unique<BrushEffectsDialog>(state_, store_, main_);
        effects_->setFocusTarget(focusTarget_);
        // Centred horizontally, its bottom edge 70 pixels above the main window's.
        effects_->adjustSize();
        const QPoint c = centreOf(main_);
        // With a main window, bottom is its lower edge in global coordinates; without one it is
        // twice the centre's y. frameGeometry() includes the title bar, so a 200-pixel-high frame
        // over a bottom of 900 gets its top at 630.
        const int bottom = main_ ? main_->mapToGlobal(QPoint(0, main_->height())).y() : c.y() * 2;
        effects_->move(c.x() - effects_->frameGeometry().width() / 2, bottom - 70 - effects_->frameGeometry().height());
        effects_->show();
        effects_->raise();
        // Returning here keeps the first opening from also calling showAgain().
        return;
    }
    effects_->showAgain();
}

void PaintingWindows::setFocusTarget(QWidget* target) {
    focusTarget_ = target;
    // Windows that do not exist yet take focusTarget_ when they are created.
    if (selector_) selector_->setFocusTarget(target);
    if (stencil_) stencil_->setFocusTarget(target);
    if (effects_) effects_->setFocusTarget(target);
}

void PaintingWindows::refresh() {
    // A stencil that is hidden or not yet created is skipped.
    if (stencil_ && stencil_->isVisible()) stencil_->refresh();
}

void PaintingWindows::destroyWindows() {
    // Resetting destroys the windows, so the next show call builds fresh ones; the destructor runs
    // the same path.
    selector_.reset();
    stencil_.reset();
    effects_.reset();
}

}  // namespace pixmara::ui
