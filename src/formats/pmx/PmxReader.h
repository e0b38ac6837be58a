#pragma once
// Reading Pixmara's own PMX format into a document, or just its first
// frame for the places that collect single pictures from files.

#include <cstdint>
#include <span>
#include <string>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"

namespace pixmara {

// Replaces the document's frames with those in the file. On failure the
// document is left as it was. A frame of depth below 8 sets the
// foreground colour reference to 1. With a progress window, shows
// "Loading..." with one step per frame.
bool readPmx(std::span<const uint8_t> data, CAnimDoc& doc, platform::Progress* progress = nullptr);

// Reads the first frame record into `frame`. `animationFound` becomes true
// when the file holds more than one frame (and is left alone otherwise).
// On failure `frame` is left as it was.
bool readPmxFirstFrame(std::span<const uint8_t> data, AnimFrame& frame, bool& animationFound);

// The same from a file, found by its path.
bool readPmxFirstFrameFile(const std::string& path, AnimFrame& frame, bool& animationFound);

}  // namespace pixmara
