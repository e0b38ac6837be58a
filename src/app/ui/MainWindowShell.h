#pragma once
// What the main window keeps for printing, the quick tip window, help and
// online help (MainWindowShell.cpp).

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/HelpCommands.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/QtPrinter.h"
#include "app/ui/QuickTipWindow.h"

namespace pixmara::ui {

struct ShellParts {
    std::unique_ptr<QtPrinter> printer;
    QPointer<QuickTipWindow> quickTip;
    QPointer<HelpWindow> help;
    OnlineHelp onlineHelp;
    // Opens an address in the desktop's browser (tests replace it).
    std::function<void(const std::string&)> openAddress;
    // The manual's first page; empty: looked for beside the program.
    QString manualIndex;
    // The window state F11 returns to.
    bool wasMaximised = false;
};

}  // namespace pixmara::ui
