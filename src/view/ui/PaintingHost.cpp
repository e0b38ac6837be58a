/*
 * Connects the painter to the Qt edit views. It owns the PainterState and the edit commands,
 * creates the painting windows and the layer window, and serves as the painter's tool commands,
 * paint observer and view link as well as the edit hooks. Only the active view is tied to the
 * painter. activateView and that view's frameShown signal rebind the painter to its document and
 * frame, and most calls that reach a view do nothing when none is active. Changes reported by the
 * painter or the edit commands end by marking compiled layer images stale and redrawing the views.
 * attachView must run for each view, so that the view draws through the host's image and
 * rubber-band sources.
 */
#include "view/ui/PaintingHost.h"

#include <QCursor>

#include "view/PlaybackView.h"
#include "layers/CompiledImage.h"
#include "layers/LayerMessages.h"
#include "layers/LayerServices.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/QtPrompter.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingWindows.h"
#include "view/ui/ToolCursors.h"
#include "image/Undo.h"

namespace pixmara::ui {

PaintingHost::PaintingHost(QtPrompter& prompter, SettingsStore& settings, QWidget* mainWindow)
    : QObject(mainWindow), mainWindow_(mainWindow), prompter_(prompter), settings_(settings) {
    // Settings are loaded before anything below reads them, such as the windows.
    painter_.settings.load(settings_);
    painter_.commands = this;
    painter_.prompter = &prompter_;  // tool settings dialogs and the tools' refusals
    painter_.observer = this;
    painter_.textRasteriser = &textRasteriser_;
    // The edit commands reach back to the host only through its EditHooks interface.
    edit_ = std::make_unique<EditCommands>(painter_, prompter_, static_cast<EditHooks&>(*this));
    // Both windows are children of the main window, so Qt deletes them with it, not with the host.
    windows_ = new PaintingWindows(painter_, settings_, mainWindow);
    layers_ = new LayerWindow(prompter_, mainWindow);
    // A brush or stencil change can also change the cursor's shape, so the cursor is reset before
    // the redraw.
    auto redrawActive = [this] {
        if (!active_) return;
        active_->setToolCursor(toolCursor(painter_));
        active_->update();
    };
    connect(windows_, &PaintingWindows::brushChanged, this, redrawActive);
    connect(windows_, &PaintingWindows::stencilChanged, this, redrawActive);
    // This lets the layer window erase the brush preview without access to the painter.
    layers_->setEraseToolPreview([this] { painter_.previewOff(); });
    connect(layers_, &LayerWindow::documentChanged, this, [this] {
        if (painter_.doc) repaintViewsOf(*painter_.doc);
    });
    connect(layers_, &LayerWindow::returnFocusToView, this, [this] {
        if (active_) active_->setFocus();
    });
}

PaintingHost::~PaintingHost() = default;

void PaintingHost::saveSettings() { painter_.settings.save(settings_); }

void PaintingHost::attachView(CBitmapEditView* view) {
    // Every attached view shares the host's single tool-input object.
    view->setToolInput(&input_);
    view->setToolCursor(toolCursor(painter_));
    CAnimDoc* doc = &view->document();
    // Layered frames are composed once per change, just before drawing.
    view->setBandSource([this, view](AnimFrame& frame) -> const RubberBand* {
        // The rubber band is drawn only by the active view, only while it is active and captured,
        // and only on the frame the painter is bound to. Every other case gets null.
        const RubberBand& band = painter_.engine.rubberBand;
        return view == active_ && band.active && band.captured() && &frame == painter_.frame ? &band : nullptr;
    });
    view->setImageSource([this, doc](AnimFrame& frame) -> const COXDIB* {
        LayerServices services;
        services.prompter = &prompter_;
        // The compiled image is refreshed whenever the view asks for it, and the frame's own image
        // is returned.
        refreshCompiledImage(*doc, frame, services);
        return &frame.image;
    });
    connect(view, &CBitmapEditView::frameShown, this, [this, view](AnimFrame* frame) {
        // A frame change in an inactive view leaves the painter and the layer window alone.
        if (view == active_) {
            painter_.bind(&view->document(), frame, this);
            layers_->setDocument(&view->document(), frame ? frame->index : 0);
        }
    });
}

void PaintingHost::activateView(CBitmapEditView* view) {
    active_ = view;
    // A null view unbinds the painter and the layer window from any document.
    if (!view) {
        painter_.bind(nullptr, nullptr, nullptr);
        layers_->setDocument(nullptr, 0);
        return;
    }
    painter_.bind(&view->document(), view->shownFrame(), this);
    view->setMagnifySettings(painter_.settings.magnifyType, painter_.settings.magnifyFixed);
    // The painting windows return focus to this view when they are done.
    windows_->setFocusTarget(view);
    // Here the layer window gets the document's current frame, whereas frameShown gives it the
    // shown frame's index.
    layers_->setDocument(&view->document(), view->document().currentFrame);
    view->setToolCursor(toolCursor(painter_));
}

void PaintingHost::forgetDocument(CAnimDoc& doc) {
    // The painter is unbound only if it was bound to the closing document, but the layer window is
    // cleared in either case.
    if (painter_.doc == &doc) painter_.bind(nullptr, nullptr, nullptr);
    layers_->setDocument(nullptr, 0);
}

void PaintingHost::showLayerWindow() {
    if (!active_ || !active_->shownFrame()) return;
    // layerEditorAllowed may refuse through the prompter, and the window then stays hidden.
    if (!layerEditorAllowed(active_->document(), *active_->shownFrame(), prompter_)) return;
    layers_->setDocument(&active_->document(), active_->shownFrame()->index);
    // Placed when it opens; a window the user moved stays where it is.
    if (!layers_->isVisible()) layers_->placeBeside(mainWindow_);
    layers_->show();
    layers_->raise();
}

void PaintingHost::repaintViewsOf(CAnimDoc& doc) {
    invalidateCompiledImages(doc);
    pixmara::updateAllViews(doc, nullptr);
    layers_->refresh();
}

// ---- ViewLink

const Viewport& PaintingHost::viewport() const {
    // With no active view, callers get one shared, default-constructed viewport.
    static const Viewport none;
    return active_ ? active_->viewport() : none;
}

void PaintingHost::setOrigin(int x, int y) {
    if (active_) active_->setOrigin(x, y);
}

int PaintingHost::activationMoves() const { return CBitmapEditView::activationMoves(); }

void PaintingHost::invalidate() {
    if (!active_) return;
    // Only the painter's frame has its compiled image dropped before the redraw.
    if (painter_.frame) invalidateCompiledImage(*painter_.frame);
    active_->update();
}

void PaintingHost::updateAllViews() {
    if (painter_.doc) repaintViewsOf(*painter_.doc);
}

Point PaintingHost::cursorWindow() const {
    // Without an active view, the cursor position is reported as the default point.
    if (!active_) return {};
    const QPoint p = active_->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

Point PaintingHost::cursorScreen() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void PaintingHost::moveCursorToWindow(Point window) {
    // Window coordinates are mapped to screen coordinates before the cursor is moved.
    if (active_) QCursor::setPos(active_->mapToGlobal(QPoint(window.x, window.y)));
}

int PaintingHost::clientWidth() const { return active_ ? active_->width() : 0; }
int PaintingHost::clientHeight() const { return active_ ? active_->height() : 0; }

bool PaintingHost::cursorInside() const {
    return active_ && active_->rect().contains(active_->mapFromGlobal(QCursor::pos()));
}

void PaintingHost::coloursChanged() {
    windows_->refresh();
    emit paletteColoursChanged();
    // A colour change can affect every frame of the document, so all its compiled images are
    // invalidated, but only the active view is redrawn here.
    if (painter_.doc) invalidateCompiledImages(*painter_.doc);
    if (active_) active_->update();
}

void PaintingHost::setMouseCapture(bool captured) {
    if (!active_) return;
    // Capture keeps mouse events on the view while a tool drags outside it, so every capture must
    // be followed by a release.
    if (captured) active_->grabMouse();
    else active_->releaseMouse();
}

void PaintingHost::magnify(Point at, bool leftButton, std::optional<ToolRect> rectangle) {
    if (!active_) return;
    active_->setMagnifySettings(painter_.settings.magnifyType, painter_.settings.magnifyFixed);
    std::optional<PixelRect> r;
    // The tool's rectangle is copied field by field into the view's rectangle type.
    if (rectangle) r = PixelRect{rectangle->left, rectangle->top, rectangle->right, rectangle->bottom};
    active_->magnifyAt(ImagePoint{at.x, at.y}, leftButton, r);
}

// ---- PaintObserver

void PaintingHost::pixelsChanged(const PixelRect& r) {
    if (!active_) return;
    // Whatever was painted may be a layer or the alpha channel: only that
    // part of the compiled image is composed again before the view draws.
    if (painter_.frame) compiledImageChanged(*painter_.frame, r.left, r.top, r.right, r.bottom);
    active_->imageChanged(QRect(r.left, r.top, r.width(), r.height()));
}

void PaintingHost::toolChanged() {
    if (active_) active_->setToolCursor(toolCursor(painter_));
    // toolSwitched lets the tool buttons follow the painter's new tool.
    emit toolSwitched();
}

// ---- ToolCommands

void PaintingHost::runOneShot(ToolId id) { edit_->runOneShot(id); }

void PaintingHost::clampFrame() {
    if (active_) active_->clampFrame();
}

void PaintingHost::showBrushEffects() { windows_->showBrushEffects(); }
void PaintingHost::showBrushSelector(bool quick) { windows_->showBrushSelector(quick); }
void PaintingHost::showColourStencil() { windows_->showColourStencil(); }

// ---- EditHooks

void PaintingHost::clampFrame(CAnimDoc&) { clampFrame(); }

void PaintingHost::exchanged(CAnimDoc& doc, const UndoExchange&) {
    // An undo exchange is handled like a colour change and a picture change at once: the windows,
    // the palette listeners and every view of the document follow.
    windows_->refresh();
    emit paletteColoursChanged();
    repaintViewsOf(doc);
}

void PaintingHost::showFrame(CAnimDoc& doc) {
    // Only the active view switches frames, and only when it shows this document.
    if (active_ && &active_->document() == &doc) active_->showFrame(doc.currentFrame);
}

// Layers are not composed here; the compiled image is marked stale and composed when the view next
// draws.
void PaintingHost::composeLayers(AnimFrame& frame) { invalidateCompiledImage(frame); }

// Clearing is handled like any whole-document change.
void PaintingHost::cleared(CAnimDoc& doc) { repaintViewsOf(doc); }

}  // namespace pixmara::ui
