#pragma once
// The settings commands of the tool-bar buttons: command id = button id + 120.

#include "view/ToolId.h"

namespace pixmara {

class PainterState;

// Runs settings command commandId (32895-32916).
void settingsCommand(PainterState& painter, int commandId);
// A right click on a tool-bar button: its settings command, where it has one.
void rightClickToolButton(PainterState& painter, ToolId id);

}  // namespace pixmara
