/*
 * Reads and writes the "Resize" section of the settings store, and turns the settings into a frame
 * size and crop offsets. The store writes the type, the flags and the filter as the integers the
 * load reads, so values round-trip.
 */
#include "process/ResizeSettings.h"

#include <algorithm>

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {
constexpr const char* kSection = "Resize";
}

ResizeSettings loadResizeSettings(SettingsStore& store) {
    ResizeSettings s;
    // Only a stored 1 means percentage; any other number falls back to pixels.
    s.type = store.getInt(kSection, "Resize Type", s.type) == 1 ? ResizeSettings::Percentage : ResizeSettings::Pixels;
    s.sizeX = store.getInt(kSection, "Size X", s.sizeX);
    s.sizeY = store.getInt(kSection, "Size Y", s.sizeY);
    s.percentage = store.getInt(kSection, "Percentage", s.percentage);
    s.offsetX = store.getInt(kSection, "Offset X", s.offsetX);
    s.offsetY = store.getInt(kSection, "Offset Y", s.offsetY);
    s.resizeImage = store.getInt(kSection, "Resize Image", 1) != 0;
    s.aspectRatio = store.getInt(kSection, "Aspect Ratio", 1) != 0;
    const int filter = store.getInt(kSection, "Resize Filter Type", 1);
    // An out-of-range stored filter becomes Standard rather than an invalid enum value.
    s.filter = filter >= 0 && filter <= 2 ? ResampleFilter(filter) : ResampleFilter::Standard;
    return s;
}

void storeResizeSettings(SettingsStore& store, const ResizeSettings& s) {
    store.putInt(kSection, "Resize Type", s.type);
    store.putInt(kSection, "Size X", s.sizeX);
    store.putInt(kSection, "Size Y", s.sizeY);
    store.putInt(kSection, "Percentage", s.percentage);
    store.putInt(kSection, "Offset X", s.offsetX);
    store.putInt(kSection, "Offset Y", s.offsetY);
    store.putInt(kSection, "Resize Image", s.resizeImage ? 1 : 0);
    store.putInt(kSection, "Aspect Ratio", s.aspectRatio ? 1 : 0);
    store.putInt(kSection, "Resize Filter Type", int(s.filter));
}

FrameSize newFrameSize(const ResizeSettings& s, int oldWidth, int oldHeight) {
    FrameSize size{s.sizeX, s.sizeY};
    if (s.type == ResizeSettings::Percentage) {
        // The product is kept as a float before truncation (so 50 % of 40
        // is 20, not 19.999...).
        size.width = int(float(s.percentage * (oldWidth * 0.01)));
        size.height = int(float(s.percentage * (oldHeight * 0.01)));
    }
    // Each side is raised to at least 1: 1 % of 50 gives int(0.5) = 0, so the width becomes 1. A
    // zero or negative pixel size likewise becomes 1.
    size.width = std::max(1, size.width);
    size.height = std::max(1, size.height);
    return size;
}

CropOffset anchorOffset(CropAnchor anchor, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    // Anchors run row by row, so Centre (4) is column 1, row 1.
    const int column = int(anchor) % 3, row = int(anchor) / 3;
    auto along = [](int part, int oldSide, int newSide) {
        // Each side is halved separately: old 6 and new 3 give 3 - 1 = 2 for centre, where (6 - 3)
        // / 2 would give 1. Right gives 3.
        return part == 0 ? 0 : part == 1 ? oldSide / 2 - newSide / 2 : oldSide - newSide;
    };
    return {along(column, oldWidth, newWidth), along(row, oldHeight, newHeight)};
}

}  // namespace pixmara
