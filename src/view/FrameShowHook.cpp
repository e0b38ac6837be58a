/*
 * Keeps one program-wide frame-show hook and calls it, when one is set, for any document.
 */
#include "view/FrameShowHook.h"

namespace pixmara {

namespace {
FrameShowHook installed = nullptr;
}

void setFrameShowHook(FrameShowHook hook) { installed = hook; }

void runFrameShowHook(CAnimDoc& doc, AnimFrame& next) {
    if (installed) installed(doc, next);
}

}  // namespace pixmara
