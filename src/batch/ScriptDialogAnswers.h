#pragma once
// The values a script gives a dialog: `answer dialog "Resize/Crop"
// size=50% filter=standard` fills the Resize/Crop dialog's values as a user
// would set its controls, then presses OK. Each dialog a script can answer
// has its keys here; an unknown key or a bad value is an error that names
// them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara::batch {

using DialogSettings = std::vector<std::pair<std::string, std::string>>;  // key, value

// Fills the dialog from the settings; the reason when a key or value does
// not fit the dialog.
std::optional<std::string> fillDialog(platform::HumbleDialog& dialog, const DialogSettings& settings);

// The keys a dialog takes, for messages and the documentation:
// "size=W×H|P% filter=none|standard|alternative ...". Empty when a script
// cannot set any value of the dialog (OK leaves its values as they are).
std::string dialogKeys(const platform::HumbleDialog& dialog);

}  // namespace pixmara::batch
