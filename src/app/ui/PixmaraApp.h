#pragma once
// Start-up of the editor: settings, the first-start welcome, the main
// window with its placement, the command-line file, display scale.

#include <functional>
#include <string>
#include <vector>

namespace pixmara::ui {

class MainWindow;

// Runs the whole program; returns the exit code.
int runPixmara(int argc, char** argv);

// The start-up steps after QApplication exists. showWelcome runs the
// welcome dialog (replaced in tests). Returns the shown main window.
MainWindow* startPixmara(const std::vector<std::string>& arguments, const std::function<void()>& showWelcome);

}  // namespace pixmara::ui
