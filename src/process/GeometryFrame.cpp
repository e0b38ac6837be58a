/*
 * Rebuilds every image of a frame in two phases. All new images are first built into locals, and
 * only when each one succeeds are they moved into the frame, so a failure returns false and leaves
 * the frame untouched. The frame's size then follows the new main image.
 */
#include "process/GeometryFrame.h"

#include <vector>

#include "image/AnimFrame.h"

namespace pixmara {

bool rebuildFrameImages(AnimFrame& frame, const ImageRebuild& rebuild) {
    COXDIB main;
    if (!rebuild(frame.image, main)) return false;
    // One slot per layer, filled in order; the first failure stops the rebuild.
    std::vector<COXDIB> layers(frame.layers.size());
    for (size_t i = 0; i < frame.layers.size(); ++i)
        if (!rebuild(frame.layers[i].image, layers[i])) return false;
    COXDIB alpha;
    // An alpha buffer with no pixels is not rebuilt but removed, which also clears hasAlpha and
    // editingAlpha.
    const bool keepAlpha = frame.alpha && !frame.alpha->IsEmpty();
    if (keepAlpha && !rebuild(*frame.alpha, alpha)) return false;

    frame.image = std::move(main);
    for (size_t i = 0; i < frame.layers.size(); ++i) frame.layers[i].image = std::move(layers[i]);
    if (keepAlpha) {
        *frame.alpha = std::move(alpha);
    } else if (frame.alpha) {
        frame.alpha.reset();
        frame.hasAlpha = false;
        frame.editingAlpha = false;
    }
    frame.width = frame.image.Width();
    frame.height = frame.image.Height();
    return true;
}

}  // namespace pixmara
