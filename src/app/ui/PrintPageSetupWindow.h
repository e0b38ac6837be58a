#pragma once
// The windows of "Print Page Setup" (the to-scale page preview with the
// image to drag, the size slider, centring, copies) and "Specify Print
// Size". The Qt prompter runs them for their dialog values.

#include "app/PrintCommands.h"
#include "app/PrintSizeSpecify.h"

class QWidget;

namespace pixmara::ui {

class QtPrompter;

bool runPrintPageSetupWindow(PrintPageSetupDialog& dialog, QWidget* parent);
bool runSpecifyPrintSizeWindow(SpecifyPrintSizeDialog& dialog, QWidget* parent);
void registerPrintWindows(QtPrompter& prompter);

}  // namespace pixmara::ui
