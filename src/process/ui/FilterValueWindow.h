#pragma once
// The number dialogs of Sharpen, Blur, Simplify and Add Noise: one field
// (id 1003) clamped to the range while the user types.

#include <QWidget>

#include "process/ProcessDialogs.h"

namespace pixmara::ui {

bool runFilterValueWindow(FilterValueDialog& dialog, QWidget* parent);

}  // namespace pixmara::ui
