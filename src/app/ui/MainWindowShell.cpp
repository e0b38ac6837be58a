// Printing, the quick tips, help, online help and the About box in the main
// window, and the standard desktop keys that sit beside the described ones.

#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "app/HelpCommands.h"
#include "app/PrintCommands.h"
#include "app/ui/AboutBox.h"
#include "platform/qt/CommandRegistry.h"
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

    commands_->bind(57607, [this] {
        CBitmapEditView* view = painting_->activeView();
        const COXDIB* image = view ? view->displayedImage() : nullptr;
        if (image) printCommand(*image, *shell_->printer, prompter_, settings_, CurrentDisplayScale());
    });
    commands_->bind(57606, [this] { shell_->printer->runPrintSetup(); });

    commands_->bind(33611, [this] { showHelp(); });
    commands_->bind(33663, [this] {
        const std::string index =
            shell_->manualIndex.isEmpty() ? findManualIndex(ProgramFolder()) : shell_->manualIndex.toStdString();
        shell_->onlineHelp.run(prompter_, onlineHelpAddress(settings_, index), shell_->openAddress);
    });
    commands_->bind(33660, [this] { showQuickTip(true); });
    commands_->bind(57664, [this] {
        AboutBox box(this);
        box.exec();
    });

    QAction* fullScreen = commands_->bind(kFullScreenCommand, [this] {
        if (isFullScreen()) {
            if (shell_->wasMaximised) showMaximized();
            else showNormal();
        } else {
            shell_->wasMaximised = isMaximized();
            showFullScreen();
        }
    });
}

void MainWindow::followFullScreenInMenu() {
    connect(toolbarsMenu_, &QMenu::aboutToShow, this,
            [this] { commands_->find(kFullScreenCommand)->setChecked(isFullScreen()); });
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
