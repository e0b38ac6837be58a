#pragma once
// Rebuilding every image of a frame (main image, each layer, the alpha
// channel, in that order) through one operation that makes a new image
// from an old one: resize, crop and rotation share it.

#include <functional>

#include "image/COXDIB.h"

namespace pixmara {

struct AnimFrame;

using ImageRebuild = std::function<bool(const COXDIB& source, COXDIB& out)>;

// Builds every new image first, so a failure leaves the frame whole; then
// moves the new pixels into the existing image objects (references to them
// from undo steps and views stay valid) and sets the frame's size to the
// main image's. An alpha channel without pixels is dropped and the frame's
// alpha flags cleared.
bool rebuildFrameImages(AnimFrame& frame, const ImageRebuild& rebuild);

}  // namespace pixmara
