// Printing, the quick tips, help, online help and the About box in the main
// window, and the standard desktop keys that sit beside the described ones.

#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "app/HelpCommands.h"
#include "app/PrintCommands.h"
#include "app/ui/AboutBox.h"
#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowShell.h"
#include "app/ui/PrintPageSetupWindow.h"
#include "settings/DisplayScale.h"
#include "settings/ProgramFolder.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {
constexpr int kFullScreenCommand = 34920;
}

void MainWindow::registerShellCommands() {
    shell_ = std::make_unique<ShellParts>();
    shell_->printer = std::make_unique<QtPrinter>(this);
    shell_->openAddress = [](const std::string& address) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    };
    registerPrintWindows(prompter_);

    commands_->add(57607, "&Print...\tCtrl+P", "Print", [this] {
        CBitmapEditView* view = painting_->activeView();
        const COXDIB* image = view ? view->displayedImage() : nullptr;
        if (image) printCommand(*image, *shell_->printer, prompter_, settings_, CurrentDisplayScale());
    })->setProperty("needsDocument", true);
    commands_->add(57606, "Print Setup...", "Print Setup", [this] { shell_->printer->runPrintSetup(); });

    commands_->add(33611, "&Help", "Help", [this] { showHelp(); });
    commands_->add(33663, "Online Help", "Online Help", [this] {
        const std::string index =
            shell_->manualIndex.isEmpty() ? findManualIndex(ProgramFolder()) : shell_->manualIndex.toStdString();
        shell_->onlineHelp.run(prompter_, onlineHelpAddress(settings_, index), shell_->openAddress);
    });
    commands_->add(33660, "Quick Tip", "Quick Tip", [this] { showQuickTip(true); });
    commands_->add(57664, "&About Pixmara...", "About", [this] {
        AboutBox box(this);
        box.exec();
    });

    // The keys desktop programs share, where the described ones leave them free.
    commands_->find(57600)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    commands_->find(57601)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    commands_->find(33501)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    commands_->find(57665)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QAction* fullScreen = commands_->add(kFullScreenCommand, "&Full Screen\tF11", "Full Screen", [this] {
        if (isFullScreen()) {
            if (shell_->wasMaximised) showMaximized();
            else showNormal();
        } else {
            shell_->wasMaximised = isMaximized();
            showFullScreen();
        }
    });
    fullScreen->setCheckable(true);
}

void MainWindow::addShellMenuItems(QMenu* help) {
    // Print and Print Setup sit above the recent files.
    fileMenu_->insertAction(recentPlaceholder_, commands_->find(57607));
    fileMenu_->insertAction(recentPlaceholder_, commands_->find(57606));
    fileMenu_->insertSeparator(recentPlaceholder_);
    toolbarsMenu_->addSeparator();
    toolbarsMenu_->addAction(commands_->find(kFullScreenCommand));
    connect(toolbarsMenu_, &QMenu::aboutToShow, this,
            [this] { commands_->find(kFullScreenCommand)->setChecked(isFullScreen()); });
    for (int id : {33611, 33663, 33660, 0, 57664}) {
        if (id == 0) help->addSeparator();
        else help->addAction(commands_->find(id));
    }
}

void MainWindow::showQuickTip(bool takeFocus) {
    // A tip window chosen again (shown or hidden) is made anew, showing the
    // tip after the one last written at Close.
    if (shell_->quickTip) delete shell_->quickTip.data();
    auto* window = new QuickTipWindow(settings_, this);
    shell_->quickTip = window;
    // The tip at start-up leaves the keyboard with the main window: it is
    // shown without activation, and where the platform activates it anyway
    // the main window asks for activation back.
    if (!takeFocus) window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    if (!takeFocus) activateWindow();
}

void MainWindow::showHelp() {
    const QString index =
        shell_->manualIndex.isEmpty() ? QString::fromStdString(findManualIndex(ProgramFolder())) : shell_->manualIndex;
    // A missing manual is not reported.
    if (index.isEmpty()) return;
    if (!shell_->help) shell_->help = new HelpWindow(index, this);
    shell_->help->show();
    shell_->help->raise();
    shell_->help->activateWindow();
}

}  // namespace pixmara::ui
