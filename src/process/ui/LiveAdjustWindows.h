#pragma once
// The windows of the four live adjustment dialogs. Slider moves are
// coalesced: the image is recomputed once the event queue is empty, with
// the values as they are then, so a fast drag over a large picture never
// builds a backlog and the picture always ends matching the dialog.

#include <QWidget>

#include "process/ProcessDialogs.h"

namespace pixmara::ui {

bool runColourBalanceWindow(ColourBalanceDialog& dialog, QWidget* parent);
bool runAdjustValueWindow(AdjustValueDialog& dialog, QWidget* parent);

}  // namespace pixmara::ui
