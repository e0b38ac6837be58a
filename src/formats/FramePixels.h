#pragma once
// How a document writer reaches frames whose pixels are not held: a
// movie's frames still in its file are brought in one at a time around
// their record and given back after it, so a long movie is never held whole.

#include <cstddef>
#include <functional>

namespace pixmara {

struct FramePixels {
    std::function<bool(size_t frame)> bring;  // false: the pixels cannot be had
    std::function<void(size_t frame)> giveBack;
};

}  // namespace pixmara
