#include "layers/CompiledImage.h"

#include "layers/Compositing.h"
#include "layers/LayerOperations.h"

namespace pixmara {

void invalidateCompiledImages(CAnimDoc& doc) {
    for (auto& frame : doc.frames) invalidateCompiledImage(*frame);
}

bool refreshCompiledImage(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services) {
    // Playing or not: a frame whose compiled image is current is left alone.
    // While the document plays this is what compiles each frame only once.
    if (frame.compositeBuilt) return false;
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
