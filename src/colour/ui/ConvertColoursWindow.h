#pragma once
// The window of "Convert Number of Colours" (dialog 269). The Qt prompter
// calls it for a ConvertColoursDialog.

#include "colour/ConvertColoursDialog.h"

class QWidget;

namespace pixmara::ui {

class QtPrompter;

// Shows the dialog modally with the values of dialog; true on OK, with the
// chosen target and method stored back.
bool runConvertColoursWindow(ConvertColoursDialog& dialog, QWidget* parent);

void registerConvertColoursWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
