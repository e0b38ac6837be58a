#include "image/AnimFrame.h"

namespace pixmara {

uint64_t newFrameSerial() {
    // Frames are made on the user-interface thread only.
    static uint64_t last = 0;
    return ++last;
}

COXDIB& AnimFrame::editedImage() {
    return const_cast<COXDIB&>(static_cast<const AnimFrame*>(this)->editedImage());
}

const COXDIB& AnimFrame::editedImage() const {
    if (hasAlpha && editingAlpha && alpha) return *alpha;
    if (!layers.empty() && currentLayer != -1) {
        const size_t i = currentLayer < 0 || size_t(currentLayer) >= layers.size() ? layers.size() - 1
                                                                                    : size_t(currentLayer);
        return layers[i].image;
    }
    return image;
}

}  // namespace pixmara
