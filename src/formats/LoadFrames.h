#pragma once
// Loading a standard image file (or a TIM2 texture) into a new document:
// one frame per image or page, with depth, palette, alpha channel and
// layers, the colour references set from the transparent index, and the
// GIF frame rate.

#include <string>

#include "formats/CodecImage.h"
#include "image/CAnimDoc.h"
#include "platform/Progress.h"

namespace pixmara {

// Fills the document with the frames of the file at `path`, read by the
// codec its extension names. Returns false (leaving the document as it
// was) for an unknown extension or a file that cannot be read.
bool loadFramesFromFile(CAnimDoc& doc, const std::string& path, platform::Progress& progress);

// The same from bytes already in memory; `path` gives the extension and
// the frames' names.
bool loadFramesFromBytes(CAnimDoc& doc, const std::string& path, std::span<const uint8_t> bytes,
                         platform::Progress& progress);

// Fills one frame from a decoded image: depth (below 8 raised to an 8-bit
// buffer, nominal depth kept), pixels, palette, alpha channel and layers.
bool fillFrameFromImage(AnimFrame& frame, CodecImage image, const std::string& name);

}  // namespace pixmara
