#pragma once
// The small pictures of the "Save As" format dialog: Animation, Alpha
// Channel, Layers, True Colour and Palette, each plain (the format or the
// document has it) or faded and crossed out (it has not).

#include <QPixmap>

#include "formats/SaveAsRules.h"

namespace pixmara::ui {

constexpr int kCapabilityPictureSize = 16;

QPixmap capabilityPicture(Capability capability, bool present);

}  // namespace pixmara::ui
