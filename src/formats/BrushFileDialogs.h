#pragma once
// Load Brush (33517) and Save Brush As (33518): each asks through the file
// dialog, starting in its own folder under "Previous Paths" ("Brush Open",
// "Brush Save As") and storing the chosen folder back, then runs the flow
// of view/BrushFileCommands.h.

namespace pixmara {

class PainterState;
class SettingsStore;
namespace platform {
class Prompter;
}

inline constexpr const char* kBrushFileFilter = "BSH Files (*.bsh)|*.bsh|All Files (*.*)|*.*|";

bool loadBrushCommand(PainterState& state, platform::Prompter& prompter, SettingsStore& settings);
bool saveBrushAsCommand(PainterState& state, platform::Prompter& prompter, SettingsStore& settings);

}  // namespace pixmara
