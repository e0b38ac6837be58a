// Batch conversion in the main window: "Batch Convert Files" in the File
// menu, the "Batch &Convert" menu of batch documents, and the
// frame-by-frame save that Save As hands batches and animations to.

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "anim/ui/AnimActions.h"
#include "batch/BatchDocument.h"
#include "batch/FramesSave.h"
#include "batch/ui/BatchWindows.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/QtProgress.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

std::function<bool(CAnimDoc&, const std::string&)> MainWindow::framesSaver() {
    return [this](CAnimDoc& doc, const std::string& extension) {
        FramesSaveContext context{prompter_, *progress_, settings_};
        const bool saved = saveFramesSeparately(doc, extension, context);
        refreshViewsOf(doc);  // the frames took their new names
        return saved;
    };
}

void MainWindow::registerBatchCommands() {
    registerBatchWindows(prompter_);
    commands_->bind(33643, [this] {
        std::unique_ptr<CAnimDoc> batch = batchConvertFiles(prompter_, *progress_, settings_);
        if (!batch) return;
        addDocument(std::move(batch));
        painting_->layerWindow().refresh();
    });
    auto batchDocument = [this]() -> CAnimDoc* {
        CBitmapEditView* view = painting_->activeView();
        return view && view->document().isBatch ? &view->document() : nullptr;
    };
    commands_->bind(33648, [this, batchDocument] {
        if (CAnimDoc* doc = batchDocument()) {
            FileCommandContext context = fileCommandContext();
            saveAsCommand(*doc, context);
        }
    });
    commands_->bind(33656, [this, batchDocument] {
        if (CAnimDoc* doc = batchDocument()) resizeCropCommand(*doc, true, geometryServices(*doc));
    });
    // The colour depth change with its batch switch; the image viewer is the
    // animation editor window in its viewer form.
    commands_->bind(33655, [this] { changeNumberOfColoursCommand(true); });
    commands_->bind(33649, [this] { openBatchImageViewer(); });
}

void MainWindow::addBatchMenu() {
    batchMenu_ = menuBar()->addMenu("Batch &Convert");
    batchMenu_->setObjectName("batchMenu");
    commands_->fillMenu(batchMenu_, Menu::BatchConvert);
}

void MainWindow::updateBatchMenus() {
    // A batch document's window has the "Batch &Convert" menu instead of "&Anim".
    auto* window = qobject_cast<DocumentWindow*>(mdi_->activeSubWindow());
    const bool batch = window && window->document().isBatch;
    if (batchMenu_) batchMenu_->menuAction()->setVisible(batch);
    for (QAction* menu : menuBar()->actions())
        if (menu->text() == CAnimActions::menuTitle() && batch) menu->setVisible(false);
}

}  // namespace pixmara::ui
