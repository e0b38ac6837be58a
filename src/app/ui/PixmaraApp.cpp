#include "app/ui/PixmaraApp.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include "app/CommandLine.h"
#include "app/QuickTips.h"
#include "settings/DisplayScale.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Resources.h"
#include "app/ui/ToolbarSet.h"
#include "app/ui/WelcomeDialog.h"

namespace pixmara::ui {

MainWindow* startPixmara(const std::vector<std::string>& arguments, const std::function<void()>& showWelcome) {
    // The path is made absolute before anything could change the folder.
    const std::string file = commandLinePath(arguments, QDir::currentPath().toStdString());
    SettingsStore& settings = programSettings();

    if (settings.getInt("Run Record", "First Start", 0) == 0) {
        settings.putInt("Run Record", "First Start", 1);
        if (showWelcome) showWelcome();
    }

    auto* window = new MainWindow(settings);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->restorePlacement();
    if (!file.empty()) window->openFile(file);
    if (settings.getInt("Last Window Size", "Maximised", 0) != 0) window->showMaximized();
    else window->show();

    if (QScreen* screen = window->screen())
        CurrentDisplayScale() = computeDisplayScale(int(screen->logicalDotsPerInchX()),
                                                    int(screen->logicalDotsPerInchY()));

    // No quick tip on the first run: the welcome dialog stood in for it.
    if (quickTipAtStartup(settings)) window->showQuickTip(false);
    return window;
}

int runPixmara(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pixmara");
    initResources();
    QApplication::setWindowIcon(toolbarIcon(130, 32775));
    std::vector<std::string> arguments(argv, argv + argc);
    // pixmara --script FILE: the script runs in the window, a step at a time.
    std::string script;
    if (arguments.size() == 3 && arguments[1] == "--script") {
        script = arguments[2] == "-" ? arguments[2]
                                     : commandLinePath({arguments[0], arguments[2]}, QDir::currentPath().toStdString());
        arguments.resize(1);
    }
    MainWindow* window = startPixmara(arguments, [] {
        WelcomeDialog welcome;
        welcome.exec();
    });
    if (!script.empty()) window->runScript(script, 300);
    return app.exec();
}

}  // namespace pixmara::ui
