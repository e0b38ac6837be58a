#pragma once
// The Anim menu: frames, playback, the animation editor, onion skin, the
// sequence composer, and the sprite sheet export of the File menu.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> animCommandRows();

}  // namespace pixmara
