// "Browse Files" in the main window: the command (F1, Image menu and
// toolbar) reaches the browser from every window of the program and opens
// the file it chooses as a document.

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "batch/ui/BrowserWindows.h"

namespace pixmara::ui {

void MainWindow::registerBrowseCommands() {
    registerBrowserWindows(prompter_);
    QAction* browse = commands_->bind(32751, [this] {
        if (browsing_) return;  // the browser is already in front
        browsing_ = true;
        const std::optional<std::string> chosen = runImageBrowser(this, settings_, prompter_);
        browsing_ = false;
        if (chosen) openFile(*chosen);
    });
    // From the tool windows too, not only while the main window is active.
    browse->setShortcutContext(Qt::ApplicationShortcut);
}

}  // namespace pixmara::ui
