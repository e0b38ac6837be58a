#pragma once
// Registers the windows of the adjustment and filter dialogs with the Qt
// prompter.

namespace pixmara::ui {

class QtPrompter;

void registerProcessWindows(QtPrompter& prompter);

}  // namespace pixmara::ui
