#pragma once
// Filling a document with the images a codec decoded: one frame per image
// or page, with depth, palette, alpha channel and layers, the colour
// references set from the transparent index, and the frame rate of files
// that carry frame delays (GIF).

#include <string>

#include "formats/CodecImage.h"
#include "formats/DecodeError.h"
#include "image/CAnimDoc.h"
#include "platform/Progress.h"

namespace pixmara {

// Replaces the document's frames with the images; every frame is named
// `path`. Shows "Loading..." with one step per frame. False (leaving the
// document as it was) when an image has no usable pixels.
bool fillDocumentFromImages(CAnimDoc& doc, CodecFile file, const std::string& path, platform::Progress& progress);

// Reads the file at `path` with the codec its extension names and fills
// the document; on failure the document is left alone and the reason told.
Decoded<bool> loadFramesFromFile(CAnimDoc& doc, const std::string& path, platform::Progress& progress);

// Fills one frame from a decoded image: depth (below 8 raised to an 8-bit
// buffer, nominal depth kept), pixels, palette, alpha channel and layers.
bool fillFrameFromImage(AnimFrame& frame, CodecImage image, const std::string& name);

}  // namespace pixmara
