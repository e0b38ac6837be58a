#include "image/AnimFrame.h"

#include <atomic>

namespace pixmara {

uint64_t newFrameSerial() {
    // Frames are also made by the browser's thumbnail workers, which read
    // a file's first frame on their own threads.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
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
