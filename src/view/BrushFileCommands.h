#pragma once
// Load Brush and Save Brush As once the file has been chosen: the refusal,
// the file work and every message. The dialogs that choose the file are
// the caller's (formats/BrushFileDialogs.h).

#include <string>

namespace pixmara {

class PainterState;
namespace platform {
class Prompter;
}

// Save Brush As step 1: true (after "No Brush To Save") when the edited
// picture's kind has no brush.
bool refuseSavingNoBrush(PainterState& state, platform::Prompter& prompter);

// Writes the brush set of the edited picture's kind, ".bsh" appended unless
// present; the old file stays when writing fails. Returns the path written,
// or "" after the message.
std::string saveBrushFile(PainterState& state, platform::Prompter& prompter, const std::string& chosenPath);

// Reads a brush file into the set of its own kind; the brush in use is
// first kept as the previous brush. A damaged file changes neither set.
bool loadBrushFile(PainterState& state, platform::Prompter& prompter, const std::string& chosenPath);

}  // namespace pixmara
