#pragma once
// The window of the "Goto Frame in Animation Sequence" dialog. The Qt
// prompter calls it for a GoToFrameDialog.

#include "anim/PlaybackCommands.h"

class QWidget;

namespace pixmara::ui {

// Shows the dialog modally with the values of dialog; true on OK, with the
// typed number stored back.
bool runGoToFrameWindow(GoToFrameDialog& dialog, QWidget* parent);

}  // namespace pixmara::ui
