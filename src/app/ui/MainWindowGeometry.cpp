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

GeometryServices MainWindow::geometryServices(CAnimDoc& doc) {
    GeometryServices s;
    s.prompter = &prompter_;
    s.progress = progress_.get();
    s.settings = &settings_;
    s.chooseFrames = [this, &doc](const std::string& title) -> std::optional<GeometryFrames> {
        FrameRangeDialog dialog(title, doc.frameCount, doc.isBatch);
        const auto choice = askFrameRange(prompter_, dialog);
        if (!choice) return std::nullopt;
        return GeometryFrames{choice->currentOnly, choice->range.first, choice->range.last};
    };
    s.eraseToolPreview = [this] { painting_->painter().previewOff(); };
    s.isUnloadedAviFrame = [](const AnimFrame& frame) { return frame.fromFile; };
    s.waitCursor = [](bool on) {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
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
    auto add = [this](int id, const char* text, std::function<void(CAnimDoc&)> run) {
        commands_->add(id, text, "", [this, run] {
            CBitmapEditView* view = painting_->activeView();
            if (view) run(view->document());
        })->setProperty("needsDocument", true);
    };
    add(33525, "Resize/Crop", [this](CAnimDoc& doc) { resizeCropCommand(doc, false, geometryServices(doc)); });
    add(33654, "Rotate 90\u00b0 Clockwise\tShift+N",
        [this](CAnimDoc& doc) { rotateClockwiseCommand(doc, geometryServices(doc)); });
    add(32887, "Flip Horizontally\tShift+H",
        [this](CAnimDoc& doc) { flipCommand(doc, FlipDirection::Horizontal, geometryServices(doc)); });
    add(32888, "Flip Vertically\tShift+V",
        [this](CAnimDoc& doc) { flipCommand(doc, FlipDirection::Vertical, geometryServices(doc)); });
    commands_->find(33525)->setToolTip("Resize/Crop");
    registerResizeCropWindow(prompter_);
}

void MainWindow::addGeometryMenuItems(QMenu* image) {
    image->addSeparator();
    for (int id : {33525, 33654, 32887, 32888}) image->addAction(commands_->find(id));
}

}  // namespace pixmara::ui
