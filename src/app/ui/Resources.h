#pragma once

namespace pixmara::ui {

// Registers the compiled-in pictures (toolbar images); safe to call often.
void initResources();

}  // namespace pixmara::ui
