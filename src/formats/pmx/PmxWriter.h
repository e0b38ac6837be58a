#pragma once
// Writing a whole document in Pixmara's own PMX format: every frame at its
// nominal depth, the paint layers with their visibility, transparent index
// and opacity, and the alpha channel.

#include <string>

#include "image/ByteStream.h"
#include "formats/FramePixels.h"
#include "image/CAnimDoc.h"
#include "platform/Progress.h"

namespace pixmara {

// Appends the PMX form of the document. Fails (leaving `out` with partial
// bytes) when a frame has no image or an image cannot be packed. With a
// progress window, shows "Saving..." with one step per frame.
bool writePmx(const CAnimDoc& doc, ByteWriter& out, platform::Progress* progress = nullptr,
              const FramePixels* pixels = nullptr);

// Writes the document to a file atomically; false when encoding or the
// write fails (an existing file is then left as it was).
bool writePmxFile(const CAnimDoc& doc, const std::string& path, platform::Progress* progress = nullptr);

}  // namespace pixmara
