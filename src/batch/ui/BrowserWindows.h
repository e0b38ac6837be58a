#pragma once
// The image browser's windows: "Browse Files" (dialog 150) and its two
// small dialogs, "File Operation" (159) and "Search" (160).

#include <QWidget>
#include <optional>
#include <string>

#include "batch/BrowserDialogs.h"

namespace pixmara {
class SettingsStore;
}

namespace pixmara::ui {

class QtPrompter;

bool runFileOperationWindow(FileOperationDialog& dialog, QWidget* parent);
bool runSearchWindow(SearchDialog& dialog, QWidget* parent);
void registerBrowserWindows(QtPrompter& prompter);

// Shows "Browse Files" modally; the path of the file to open after Open,
// nothing after Cancel. Messages and the small dialogs go through
// `prompter`, shown over the browser.
std::optional<std::string> runImageBrowser(QWidget* parent, SettingsStore& settings, QtPrompter& prompter);

}  // namespace pixmara::ui
