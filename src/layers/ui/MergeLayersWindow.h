#pragma once
// The window of the "Merge Layers/Alpha Channel" dialog (336). The Qt
// prompter calls it for a MergeLayersDialog.

#include "layers/MergeLayers.h"

class QWidget;

namespace pixmara::ui {

// Shows the dialog modally; true on "Yes", with the check box stored back.
bool runMergeLayersWindow(MergeLayersDialog& dialog, QWidget* parent);

}  // namespace pixmara::ui
