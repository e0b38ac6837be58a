#pragma once
// The "Resize/Crop" window (dialog 212): shows a ResizeCropDialog and
// passes every edit and click to its rules.

#include <QWidget>

#include "process/ResizeCropDialog.h"

namespace pixmara::ui {

class QtPrompter;

// Runs the window modally over parent; true for OK.
bool runResizeCropWindow(ResizeCropDialog& dialog, QWidget* parent);

void registerResizeCropWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
