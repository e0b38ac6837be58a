#include "process/ResizeFrame.h"

#include "image/AnimFrame.h"
#include "process/GeometryCrop.h"
#include "process/GeometryFrame.h"
#include "process/Resample.h"

namespace pixmara {

bool resizeFrame(AnimFrame& frame, const ResizeSettings& settings, uint8_t backgroundIndex,
                 uint32_t backgroundColour) {
    const FrameSize size = newFrameSize(settings, frame.width, frame.height);
    if (!settings.resizeImage)
        return cropFrame(frame, settings.offsetX, settings.offsetY, size.width, size.height, backgroundIndex,
                         backgroundColour);
    const int paletteSize = paletteSizeForDepth(frame.depth);
    const COXDIB* alpha = frame.alpha.get();
    return rebuildFrameImages(frame, [&](const COXDIB& source, COXDIB& out) {
        // The alpha channel is a 256-level grey image whatever the frame's
        // depth: a 1- or 4-bit frame's palette size does not bound it.
        const int levels = &source == alpha ? 256 : paletteSize;
        return resampleImage(source, size.width, size.height, settings.filter, levels, out);
    });
}

}  // namespace pixmara
