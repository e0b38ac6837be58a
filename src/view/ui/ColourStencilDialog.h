#pragma once
// The "Colour Stencil" window: the 256 palette entries as a 16 x 16 grid
// whose clicks protect (left button) or free (right button) entries,
// "&Invert", "&Clear", "&OK" and "&Cancel". The choices live in
// ColourStencilWindow; this window draws them and forwards the mouse.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "view/ToolWindowsState.h"

class QLabel;

namespace pixmara::ui {

class ColourStencilGrid;

class ColourStencilDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourStencilDialog(PainterState& state, QWidget* parent = nullptr);

    // Backs up the document's flags, starts the picking state and shows the window.
    void openStencil();
    void setFocusTarget(QWidget* target) { focusTarget_ = target; }
    QWidget* grid() const;
    // Redraws the entries whose flags changed since the last refresh (also
    // those changed by picking in the view). When another document has
    // become the active one, the window closes keeping the flags as they
    // are: its backup belongs to the document it opened for.
    void refresh();
    const ColourStencilWindow& values() const { return values_; }

    void accept() override;
    void reject() override;

signals:
    // Entries were redrawn because their flags changed, here or by picking
    // in the view (the palette windows follow).
    void flagsChanged();

protected:
    void leaveEvent(QEvent* event) override;

private:
    friend class ColourStencilGrid;
    void pressAt(QPoint p, bool left);
    void hoverAt(QPoint p);

    PainterState& state_;
    ColourStencilWindow values_;
    ColourStencilGrid* grid_;
    QLabel* index_;
    QTimer refreshTimer_;
    QPointer<QWidget> focusTarget_;
    // The document whose flags the window opened with; only compared, never
    // used, as it may have closed since.
    const void* openedFor_ = nullptr;
};

}  // namespace pixmara::ui
