#include "layers/CompiledImage.h"

#include <algorithm>

#include "layers/Compositing.h"
#include "layers/LayerOperations.h"

namespace pixmara {

void invalidateCompiledImages(CAnimDoc& doc) {
    for (auto& frame : doc.frames) invalidateCompiledImage(*frame);
}

namespace {
void clearStale(AnimFrame& frame) { frame.staleLeft = frame.staleTop = frame.staleRight = frame.staleBottom = 0; }
bool hasStale(const AnimFrame& frame) {
    return frame.staleLeft < frame.staleRight && frame.staleTop < frame.staleBottom;
}
}  // namespace

void compiledImageChanged(AnimFrame& frame, int left, int top, int right, int bottom) {
    if (!frame.compositeBuilt || left >= right || top >= bottom) return;
    if (!hasStale(frame)) {
        frame.staleLeft = left, frame.staleTop = top, frame.staleRight = right, frame.staleBottom = bottom;
        return;
    }
    frame.staleLeft = std::min(frame.staleLeft, left);
    frame.staleTop = std::min(frame.staleTop, top);
    frame.staleRight = std::max(frame.staleRight, right);
    frame.staleBottom = std::max(frame.staleBottom, bottom);
}

bool refreshCompiledImage(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services) {
    // Playing or not: a frame whose compiled image is current is left alone.
    // While the document plays this is what compiles each frame only once.
    if (frame.compositeBuilt) {
        if (!hasStale(frame)) return false;
        const CompositeRect part{frame.staleLeft, frame.staleTop, frame.staleRight, frame.staleBottom};
        clearStale(frame);
        if (frame.image.GetBitCount() != 24 || frame.layers.empty()) return false;
        // A compiled image of another shape than the layers needs the whole build.
        if (BuildCompiledImagePart(doc, frame, frame.image, true, part)) return true;
        frame.compositeBuilt = false;
    }
    clearStale(frame);
    bool built = false;
    if (frame.image.GetBitCount() == 24) {
        if (frame.layers.empty() && frame.hasAlpha && frame.alpha && frame.alphaShown) addLayer(doc, frame, services);
        if (!frame.layers.empty()) {
            BuildCompiledImage(doc, frame, frame.image, true);
            built = true;
        }
    }
    frame.compositeBuilt = true;
    return built;
}

}  // namespace pixmara
