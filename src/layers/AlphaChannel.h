#pragma once
// The alpha channel of a true-colour frame: an 8-bit plane with the grey
// ramp as its palette and the alpha-plane marker in its flags.

#include <memory>

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"

namespace pixmara {

inline constexpr uint32_t kAlphaPlaneMarker = 1;  // COXDIB::flags byte 0

// A new alpha plane of the given size, every pixel 255 (opaque).
std::unique_ptr<COXDIB> makeAlphaPlane(int width, int height);
// Entry i of the palette becomes grey i, and the plane is marked.
void markAsAlphaPlane(COXDIB& plane);

// "Create": needs a true-colour main image (else the message and false).
// Creates the plane, shows it, sets the grey levels 128 and 255 and
// saveAsRequired, then refreshes the compiled image (which makes layer 0).
bool createAlphaChannel(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services);

// Frees the plane without asking; currentLayer becomes the document's
// layerScroll, then collapse. Sets saveAsRequired.
bool deleteAlphaChannel(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services);

// "Calculate": the alpha becomes 0 where the source pixel has the key
// colour and 255 elsewhere. Needs an alpha channel and a layer 0.
bool calculateAlphaChannel(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services);

}  // namespace pixmara
