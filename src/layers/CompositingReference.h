#pragma once
// The compiled-image build written as plain per-pixel float loops, one pass
// per layer, straight from the arithmetic. The tests and the benchmark hold
// BuildCompiledImage against it.

#include "image/CAnimDoc.h"

namespace pixmara {

void buildCompiledImageReference(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha);

}  // namespace pixmara
