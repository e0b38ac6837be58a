// The frame's menus that follow the documents: the "Batch &Convert" menu of
// batch documents (in place of "&Anim"), the Edit menu shown while no
// document is open, the sprite sheet offered for animations, and the
// animation windows following the active view.

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "anim/ui/AnimActions.h"
#include "anim/ui/AnimationEditorWindow.h"
#include "anim/ui/OnionSkinController.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "platform/qt/CommandRegistry.h"
#include "view/ui/ClipboardBindings.h"

namespace pixmara::ui {

namespace {
constexpr int kCmdExportSpriteSheet = 34962;
}  // namespace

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

void MainWindow::addNoDocumentEditMenu() {
    // With no document open the frame's own Edit menu offers the paste alone.
    noDocumentEdit_ = menuBar()->addMenu("&Edit");
    noDocumentEdit_->setObjectName("noDocumentEditMenu");
    commands_->fillMenu(noDocumentEdit_, Menu::EditWithoutDocument);
}

void MainWindow::updateClipboardMenus(bool hasDocument) {
    if (noDocumentEdit_) noDocumentEdit_->menuAction()->setVisible(!hasDocument);
    followDocumentsInPasteText(*commands_, hasDocument);
}

void MainWindow::followActiveViewInAnimWindows(CBitmapEditView* view) {
    if (animEditor_ && view) animEditor_->serve(view);
}

void MainWindow::attachAnimWindows(CBitmapEditView* view) {
    if (onionSkin_) onionSkin_->attach(view);
}

void MainWindow::updateAnimEditorMenus() {
    // The sprite sheet is offered for animations, not for batches.
    auto* window = qobject_cast<DocumentWindow*>(mdi_->activeSubWindow());
    const bool animation = window && !window->document().isBatch;
    if (QAction* sheet = commands_->find(kCmdExportSpriteSheet)) sheet->setVisible(animation);
}

}  // namespace pixmara::ui
