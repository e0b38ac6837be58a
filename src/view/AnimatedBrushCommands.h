#pragma once
// The animated brush commands: "Use Animated Brushes", "Animated Brush
// Settings" and stepping through the brush frames by hand. They act on the
// brush set of the edited picture's kind.

namespace pixmara {

class PainterState;
class SettingsStore;
namespace platform {
class Prompter;
}

// "Use Animated Brushes": flips the switch; returns its new state.
bool toggleAnimatedBrushes(PainterState& state);

// "Animated Brush Settings": OK stores the frame depth (as "Requested Size"
// and "Size") and the control type in section "Anim Brush", and makes them
// the painter's. False when cancelled or without a document.
bool animatedBrushSettingsCommand(PainterState& state, platform::Prompter& prompter, SettingsStore& settings);

// "Next Frame In Animated Brush" (8): one on, to 0 past the brush's last
// frame, and to 0 past the document's last frame.
void nextBrushFrame(PainterState& state);
// "Previous Frame In Animated Brush" (7): one back, to the brush's last
// frame below 0, no further than the document's last frame.
void previousBrushFrame(PainterState& state);
// "First Frame In Animated Brush" (9).
void firstBrushFrame(PainterState& state);

}  // namespace pixmara
