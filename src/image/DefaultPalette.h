#pragma once
// The built-in 256-colour table. New palette images take the words
// unchanged as their colour table (low byte = blue); the document's
// true-colour table takes them as colour references (low byte = red).

#include <array>
#include <cstdint>

namespace pixmara {

const std::array<uint32_t, 256>& DefaultPalette();

}  // namespace pixmara
