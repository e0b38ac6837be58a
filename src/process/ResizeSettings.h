#pragma once
// The remembered values of Resize/Crop (settings section "Resize") and the
// size and crop arithmetic they lead to.

#include "process/Resample.h"

namespace pixmara {

class SettingsStore;

struct ResizeSettings {
    enum Type { Pixels = 0, Percentage = 1 };
    int type = Pixels;              // "Resize Type"
    int sizeX = 640, sizeY = 480;   // "Size X", "Size Y"
    int percentage = 50;            // "Percentage"
    int offsetX = 0, offsetY = 0;   // "Offset X", "Offset Y"
    bool resizeImage = true;        // "Resize Image": scale when set, else crop or pad
    bool aspectRatio = true;        // "Aspect Ratio"
    ResampleFilter filter = ResampleFilter::Standard;  // "Resize Filter Type"
};

ResizeSettings loadResizeSettings(SettingsStore& store);
void storeResizeSettings(SettingsStore& store, const ResizeSettings& settings);

struct FrameSize {
    int width = 1, height = 1;
};

// The new size of a frame of the given size: the pixel size as set, or in
// percentage mode trunc(p * (side * 0.01)) taken through single precision; each side
// at least 1.
FrameSize newFrameSize(const ResizeSettings& settings, int oldWidth, int oldHeight);

// The nine anchor buttons, row by row from the top left.
enum class CropAnchor { TopLeft, TopCentre, TopRight, CentreLeft, Centre, CentreRight, BottomLeft, BottomCentre, BottomRight };

struct CropOffset {
    int x = 0, y = 0;
};

// Offset that puts a newWidth x newHeight crop at the anchor of an old
// image: left 0, centre W0 / 2 - W / 2, right W0 - W (each halving an
// integer division of its own), the same vertically. Larger new sizes give
// negative offsets, which pad.
CropOffset anchorOffset(CropAnchor anchor, int oldWidth, int oldHeight, int newWidth, int newHeight);

}  // namespace pixmara
