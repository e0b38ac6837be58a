#pragma once
// The "Export Sprite Sheet" window: the picture file (with Browse...) and
// the number of columns, showing the grid it gives.

#include "batch/SpriteSheet.h"

namespace pixmara::ui {

class QtPrompter;

void registerSpriteSheetWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
