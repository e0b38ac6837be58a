#pragma once
// The "Animated Brush Settings" window (dialog 214), registered with the
// Qt prompter. The frame depth edit is "edit1646" with its up-down pair
// "spin1647"; the control types are "radio1048", "radio1049", "radio1050".

namespace pixmara::ui {

class QtPrompter;

void registerAnimatedBrushSettingsWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
