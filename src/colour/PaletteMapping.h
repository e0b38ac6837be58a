#pragma once
// Bringing a picture into a given palette (the converter's --palette): a
// 256-colour palette image whose first entries are the palette's colours
// in order, each pixel the nearest of them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pixmara {

class CAnimDoc;
class COXDIB;

// Maps a source image (palette or true colour) onto colours (1 to 256).
// Entries past the colours repeat the last one, so no pixel can point at a
// colour that is not in the palette.
using PaletteMapper = std::function<bool(const COXDIB& source, const std::vector<uint32_t>& colours, COXDIB& result)>;

// The nearest-colour mapper (sum of absolute differences, lowest index on ties).
bool mapToPaletteNearest(const COXDIB& source, const std::vector<uint32_t>& colours, COXDIB& result);

// Every frame's main image becomes the mapped image (depth 8). False when a
// frame could not be mapped; the frames before it are already mapped.
bool mapDocumentToPalette(CAnimDoc& doc, const std::vector<uint32_t>& colours,
                          const PaletteMapper& mapper = mapToPaletteNearest);

}  // namespace pixmara
