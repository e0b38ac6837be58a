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
    return rebuildFrameImages(frame, [&](const COXDIB& source, COXDIB& out) {
        return resampleImage(source, size.width, size.height, settings.filter, paletteSize, out);
    });
}

}  // namespace pixmara
