#pragma once
// Building the compiled image of a true-colour frame from its visible
// layers and its alpha channel.

#include "image/CAnimDoc.h"

namespace pixmara {

// Composes the frame's visible layers (bottom first) into output, then
// applies the alpha channel when applyAlpha is set and it is shown. The
// document's true-colour table gives the layers' transparent colours.
void BuildCompiledImage(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha);

}  // namespace pixmara
