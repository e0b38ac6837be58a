#include "app/ui/PixmaraApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
    // The paths are made absolute before anything could change the folder.
    const std::vector<std::string> files = commandLinePaths(
        arguments, QDir::currentPath().toStdString(), [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); });
    SettingsStore& settings = programSettings();

    if (settings.getInt("Run Record", "First Start", 0) == 0) {
        settings.putInt("Run Record", "First Start", 1);
        if (showWelcome) showWelcome();
    }

    auto* window = new MainWindow(settings);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->restorePlacement();
    if (settings.getInt("Last Window Size", "Maximised", 0) != 0) window->showMaximized();
    else window->show();
    // Each file in its own window, in order; one that cannot be opened says
    // why and the others still open.
    for (const std::string& file : files) window->openFile(file);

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
