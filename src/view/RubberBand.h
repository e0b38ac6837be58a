#pragma once
// Rubber bands: a copy of the frame's image into which shape outlines are
// drawn in pixels that contrast with the image, so the image itself is never
// touched until the shape is final.

#include "image/COXDIB.h"

namespace pixmara {

struct RubberBand {
    bool active = false;
    COXDIB image;
    int darkest = 0, brightest = 0;  // palette images: extreme indexes by (R + G + B) / 3

    // Copies `source` and finds its darkest and brightest palette entries
    // among the first `colourCount`.
    void capture(const COXDIB& source, int colourCount);
    // Puts the contrasting pixel of `source` at (x, y) into the copy.
    void plotContrast(const COXDIB& source, int x, int y);
    // Puts the pixel of `source` at (x, y) back into the copy.
    void erase(const COXDIB& source, int x, int y);
    void release() {
        active = false;
        image.Empty();
    }
};

}  // namespace pixmara
