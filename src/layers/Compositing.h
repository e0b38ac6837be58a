#pragma once
// Building the compiled image of a true-colour frame from its visible
// layers and its alpha channel.

#include "image/CAnimDoc.h"

namespace pixmara {

// Composes the frame's visible layers (bottom first) into output, then
// applies the alpha channel when applyAlpha is set and it is shown. The
// document's true-colour table gives the layers' transparent colours.
void BuildCompiledImage(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha);

// A rectangle of image pixels, right and bottom exclusive.
struct CompositeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Composes only the pixels of `part` (clipped to the picture) into an
// output that already has the compiled image's shape; the rest of output
// is left as it is. False, with nothing written, when output does not have
// that shape or is one of the frame's own images (a whole build is needed).
bool BuildCompiledImagePart(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha,
                            const CompositeRect& part);

}  // namespace pixmara
