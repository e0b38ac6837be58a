#pragma once
// The modeless windows of the painting tools, one each for the program:
// the Brush Selector, the Colour Stencil and the Brush Effects windows.
// They act on PainterState, which follows the active edit view, so they
// always work on the active document. The main window forwards the
// ToolCommands calls of the engine to the show functions, points the focus
// target at the active view's window, and calls destroyWindows() when the
// edit views close (the Brush Effects window writes its settings then).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <optional>

#include "brush/ui/BrushSelectorWindow.h"

class QWidget;

namespace pixmara {
class PainterState;
class SettingsStore;
}  // namespace pixmara

namespace pixmara::ui {

class BrushEffectsDialog;
class ColourStencilDialog;

// The Brush Selector's buttons put their shape on the painter's brush and
// redraw the view; nothing happens while no frame is bound.
BrushSelectorWindow::ShapeChooser shapeChooserFor(PainterState& state);

class PaintingWindows : public QObject {
    Q_OBJECT
public:
    PaintingWindows(PainterState& state, SettingsStore& store, QWidget* mainWindow);
    ~PaintingWindows() override;

    // Command 33651 (stays open after a choice) and 32895 / "Q" (quick: hides).
    void showBrushSelector(bool quick);
    // Settings command 32913; the engine has already checked the depth.
    void showColourStencil();
    // Tool-bar button 32798: created the first time, shown again afterwards.
    void showBrushEffects();

    // The window the tool windows hand the focus back to (the active view's frame).
    void setFocusTarget(QWidget* target);
    // The active view changed or its flags changed: the stencil grid redraws.
    void refresh();
    // The edit views closed: every tool window goes, settings are written.
    void destroyWindows();

    BrushSelectorWindow* brushSelector() const { return selector_.get(); }
    ColourStencilDialog* colourStencil() const { return stencil_.get(); }
    BrushEffectsDialog* brushEffects() const { return effects_.get(); }

signals:
    // The brush or the protected colours changed: the active view redraws.
    void brushChanged();
    void stencilChanged();

private:
    PainterState& state_;
    SettingsStore& store_;
    QPointer<QWidget> main_;
    QPointer<QWidget> focusTarget_;
    std::unique_ptr<BrushSelectorWindow> selector_;
    std::unique_ptr<ColourStencilDialog> stencil_;
    std::unique_ptr<BrushEffectsDialog> effects_;
    std::optional<QPoint> stencilPosition_;  // where the stencil window was last closed
};

}  // namespace pixmara::ui
