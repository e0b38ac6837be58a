#pragma once
// The Text tool's flows on the painter: choosing the tool shows "Text
// Options" and builds the text stamp; a colour change rebuilds it without
// the dialog. The dialog's values are kept in the settings section "Text".

namespace pixmara {

class PainterState;

// Shows the dialog with the stored values; on OK stores them and rebuilds
// the stamp. Cancel keeps the old stamp. Text stays the current tool.
void runTextOptions(PainterState& painter);
// Draws the text again with the current colours, for the edited image.
// False when there is no text, no renderer or no image.
bool rebuildTextStamp(PainterState& painter);
// After a colour change: rebuilds the stamp while Text is the current or
// the previous tool.
void textFollowsColours(PainterState& painter);

}  // namespace pixmara
