// The main window's colour depth command: the engine flow with the
// window's services (frame range dialog, progress, wait cursor, redraws).
#include <QApplication>

#include "app/ui/MainWindow.h"
#include "colour/DepthConversion.h"
#include "layers/ui/LayerWindow.h"
#include "view/PainterState.h"
#include "view/shapes/FrameRangeDialog.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"
#include "platform/qt/QtProgress.h"

namespace pixmara::ui {

// "Change Number Of Colours" and, with the batch flag, its batch form on
// the active view's document.
void MainWindow::changeNumberOfColoursCommand(bool batch) {
    CBitmapEditView* view = painting_->activeView();
    if (!view) return;
    CAnimDoc& doc = view->document();
    PainterState& painter = painting_->painter();
    painter.previewOff();  // the converted picture must not keep the brush preview
    DepthConversionServices services;
    services.prompter = &prompter_;
    services.progress = progress_.get();
    services.settings = &settings_;
    services.chooseFrameRange = [this](CAnimDoc& d, const std::string& title) -> std::optional<DepthRangeChoice> {
        FrameRangeDialog dialog(title, d.frameCount, d.isBatch);
        const std::optional<FrameRangeChoice> choice = askFrameRange(prompter_, dialog);
        if (!choice) return std::nullopt;
        return DepthRangeChoice{choice->currentOnly, choice->range.first, choice->range.last};
    };
    services.showCurrentFrame = [this](CAnimDoc& d) { refreshViewsOf(d); };
    services.hideLayerEditor = [this] { painting_->layerWindow().hide(); };
    services.waitCursor = [](bool busy) {
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    services.converted = [this, &painter](CAnimDoc& d) {
        if (painter.currentId() == ToolId::RedEye) painter.chooseTool(ToolId::Paint);
        // Binding again lets the brush follow the new depth; a depth whose
        // brush set was never built gets the Single Pixel brush.
        painting_->activateView(painting_->activeView());
        painter.ensureBrush();
        syncToolButtons();
        painting_->layerWindow().refresh();
        updateAllViews(d, nullptr);
    };
    changeNumberOfColours(doc, batch, services);
}

}  // namespace pixmara::ui
