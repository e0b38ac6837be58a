#pragma once
// A paint layer of a true-colour frame: a 24-bit image with visibility,
// opacity (percent) and the colour-table index whose colour is a hole.

#include "image/COXDIB.h"

namespace pixmara {

struct Layer {
    COXDIB image;
    bool visible = true;
    int opacity = 100;
    int transparentIndex = 0;
};

}  // namespace pixmara
