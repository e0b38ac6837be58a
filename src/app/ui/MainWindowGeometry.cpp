// The geometry commands of the main window: Resize/Crop, Rotate 90
// Degrees Clockwise and the flips, run on the active view's document.

#include <QApplication>
#include <QMenu>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/QtProgress.h"
#include "process/GeometryCommands.h"
#include "process/ui/ResizeCropWindow.h"
#include "view/shapes/FrameRangeDialog.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

// Builds a fresh services bundle for each command. Its lambdas hold doc by reference, so the
// bundle must not outlive the document.
GeometryServices MainWindow::geometryServices(CAnimDoc& doc) {
    GeometryServices s;
    s.prompter = &prompter_;
    s.progress = progress_.get();
    s.settings = &settings_;
    s.chooseFrames = [this, &doc](const std::string& title) -> std::optional<GeometryFrames> {
        FrameRangeDialog dialog(title, doc.frameCount, doc.isBatch);
        const auto choice = askFrameRange(prompter_, dialog);
        // A cancelled dialog gives nullopt; otherwise the choice is copied into the geometry form.
        if (!choice) return std::nullopt;
        return GeometryFrames{choice->currentOnly, choice->range.first, choice->range.last};
    };
    s.eraseToolPreview = [this] { painting_->painter().previewOff(); };
    // Any frame still marked fromFile counts as unloaded here.
    s.isUnloadedAviFrame = [](const AnimFrame& frame) { return frame.fromFile; };
    s.waitCursor = [](bool on) {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    // Every view of the changed document and the layer window are refreshed. The frame clamp and
    // the mouse replay touch the active view only when it shows that document.
    s.changed = [this](CAnimDoc& changed, bool fitFrame) {
        refreshViewsOf(changed);
        painting_->layerWindow().refresh();
        CBitmapEditView* view = painting_->activeView();
        if (view && &view->document() == &changed) {
            if (fitFrame) view->clampFrame();
            view->replayMouse();
        }
    };
    return s;
}

void MainWindow::registerGeometryCommands() {
    // Each command does nothing without an active view and gets services built for that view's
    // document at run time.
    auto add = [this](int id, std::function<void(CAnimDoc&)> run) {
        commands_->bind(id, [this, run] {
            CBitmapEditView* view = painting_->activeView();
            if (view) run(view->document());
        });
    };
    add(33525, [this](CAnimDoc& doc) { resizeCropCommand(doc, false, geometryServices(doc)); });
    add(33654, [this](CAnimDoc& doc) { rotateClockwiseCommand(doc, geometryServices(doc)); });
    add(32887, [this](CAnimDoc& doc) { flipCommand(doc, FlipDirection::Horizontal, geometryServices(doc)); });
    add(32888, [this](CAnimDoc& doc) { flipCommand(doc, FlipDirection::Vertical, geometryServices(doc)); });
    // The dialog window is registered after the four commands are bound.
    registerResizeCropWindow(prompter_);
}

}  // namespace pixmara::ui
