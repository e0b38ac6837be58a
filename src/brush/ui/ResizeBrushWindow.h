#pragma once
// The "Resize Brush" window (dialog 213) over ResizeBrushDialog.

#include "brush/ResizeBrushDialog.h"

class QWidget;

namespace pixmara::ui {

class QtPrompter;

bool runResizeBrushWindow(ResizeBrushDialog& dialog, QWidget* parent);
void registerResizeBrushWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
