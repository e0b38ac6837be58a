#pragma once
// Connects the one PainterState to the edit views and the tool windows:
// mouse input of every view goes to the painter, the active view is the
// painter's ViewLink, one-shot commands (Undo, Redo, Clear Image) run
// through EditCommands, and layered frames are composed before drawing.

#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/qt/QtTextRasteriser.h"
#include "view/EditCommands.h"
#include "view/PaintHooks.h"
#include "view/PainterState.h"
#include "view/PainterToolInput.h"
#include "view/ui/CBitmapEditView.h"

namespace pixmara {
class SettingsStore;
}  // namespace pixmara

namespace pixmara::ui {

class LayerWindow;
class PaintingWindows;
class QtPrompter;

class PaintingHost : public QObject,
                     private ViewLink,
                     private PaintObserver,
                     private ToolCommands,
                     private EditHooks {
    Q_OBJECT
public:
    PaintingHost(QtPrompter& prompter, SettingsStore& settings, QWidget* mainWindow);
    ~PaintingHost() override;

    PainterState& painter() { return painter_; }
    EditCommands& editCommands() { return *edit_; }
    PaintingWindows& windows() { return *windows_; }
    LayerWindow& layerWindow() { return *layers_; }

    // A new pane: mouse input goes to the painter, layered frames are
    // composed before the view draws them, and while a rubber band is up
    // the active view shows it over the image.
    void attachView(CBitmapEditView* view);
    // The view that now has the focus; tools paint on the frame it shows.
    void activateView(CBitmapEditView* view);
    CBitmapEditView* activeView() const { return active_; }
    // The Image Layers window ("L" and the Layer Editor button).
    void showLayerWindow();
    // Before a document goes: forget every pointer into it.
    void forgetDocument(CAnimDoc& doc);
    void saveSettings();
    // Something chose a tool or changed a tool-bar toggle: the buttons and
    // the cursor follow (toolSwitched).
    void toolsChanged() { emit toolSwitched(); }

signals:
    // The tool or a tool-bar toggle changed (the check marks of the tool
    // buttons), also when the program changed it (Pick Up A Colour going
    // back to the tool before it).
    void toolSwitched();
    // The Palette tool button (the palette bar) and its right-click (the palette editor).
    void paletteToolClicked();
    void paletteToolRightClicked();
    // The colour references or the colours of the active view changed (the palette windows follow).
    void paletteColoursChanged();

private:
    // ViewLink: the active view as the tools see it.
    const Viewport& viewport() const override;
    void setOrigin(int x, int y) override;
    int activationMoves() const override;
    void invalidate() override;
    void updateAllViews() override;
    Point cursorWindow() const override;
    Point cursorScreen() const override;
    void moveCursorToWindow(Point window) override;
    int clientWidth() const override;
    int clientHeight() const override;
    bool cursorInside() const override;
    void coloursChanged() override;
    void setMouseCapture(bool captured) override;
    void magnify(Point at, bool leftButton, std::optional<ToolRect> rectangle) override;
    // PaintObserver: what an event changed.
    void pixelsChanged(const PixelRect& imageRect) override;
    void toolChanged() override;
    // ToolCommands: what the tool bar reaches outside the engine.
    void runOneShot(ToolId id) override;
    void clampFrame() override;
    void showBrushEffects() override;
    void showBrushSelector(bool quick) override;
    void showColourStencil() override;
    void toggleSmallPalette() override { emit paletteToolClicked(); }
    void togglePaletteEditor() override { emit paletteToolRightClicked(); }
    // EditHooks: around Undo, Redo and Clear.
    void clampFrame(CAnimDoc& doc) override;
    void exchanged(CAnimDoc& doc, const UndoExchange& exchange) override;
    void showFrame(CAnimDoc& doc) override;
    void composeLayers(AnimFrame& frame) override;
    void cleared(CAnimDoc& doc) override;

    void repaintViewsOf(CAnimDoc& doc);

    QWidget* mainWindow_;
    QtPrompter& prompter_;
    SettingsStore& settings_;
    QtTextRasteriser textRasteriser_;
    PainterState painter_;
    PainterToolInput input_{painter_};
    std::unique_ptr<EditCommands> edit_;
    PaintingWindows* windows_;
    LayerWindow* layers_;
    QPointer<CBitmapEditView> active_;
};

}  // namespace pixmara::ui
