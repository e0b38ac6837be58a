#pragma once
// Documents whose frames are read on demand (movies) give a frame its
// pixels when a view is about to show it. The movie code sets the hook;
// Show Frame calls it for every document, and it ignores the others.

#include "image/CAnimDoc.h"

namespace pixmara {

using FrameShowHook = void (*)(CAnimDoc& doc, AnimFrame& next);
void setFrameShowHook(FrameShowHook hook);
void runFrameShowHook(CAnimDoc& doc, AnimFrame& next);

}  // namespace pixmara
