#pragma once
// Brush Special Effects: Smooth/Blur and Transparency/Tint strokes. Every
// effect reads from a copy of the image taken when the stroke started and
// marks each changed pixel in a mask, so a pixel changes at most once per
// stroke and never accumulates.

#include <cstdint>
#include <vector>

#include "image/COXDIB.h"
#include "view/Tool.h"

namespace pixmara {

struct BrushSet;

enum FxType : int { kFxNone = 0, kFxSmooth = 1, kFxTransparency = 2 };
enum ControlledType : int {
    kLeftToRight = 0,
    kRightToLeft = 1,
    kTopToBottom = 2,
    kBottomToTop = 3,
    kCentreOutwards = 4,
};

struct BrushEffectSettings {
    int fxType = kFxNone;
    int fxOpacity = 50;          // percent, with transparencyMode 1
    int transparencyMode = 1;    // 1 "All brush", 0 controlled gradient
    int controlledType = kCentreOutwards;
    int from = 100, to = 0;      // percent at the gradient's start and end
};

struct EffectStroke {
    COXDIB startCopy;
    std::vector<int32_t> mask;  // one per image pixel; 1 = changed this stroke
    int width = 0, height = 0;
    Point lastEffectPoint;
    bool inProgress = false;
};

// Opacity in percent of brush pixel (row i, column j) of a w x h brush.
// Palette images trade the formulas of the two horizontal and of the two
// vertical directions. A centre-outwards brush whose smaller side is 1
// (radius 0) uses From everywhere within the radius.
int effectOpacity(const BrushEffectSettings& fx, bool paletteImage, int i, int j, int w, int h);

// Index of the palette entry nearest to (r, g, b): smallest sum of absolute
// differences, lowest index on ties, searched over the first `count` entries.
int nearestPaletteIndex(const COXDIB& image, int count, int r, int g, int b);

// Where an effect may write on a palette image.
struct EffectLimits {
    int colourCount = 256;             // 2, 16 or 256; brush indexes beyond are skipped
    const int* protectedColours = nullptr;  // set while the stencil is on
};

// Applies one effect stamp of `brush` placed at (x, y) to `image`.
// `background` is the transparent value (index or colour reference).
void applyEffectStamp(COXDIB& image, EffectStroke& stroke, const BrushSet& brush, int x, int y,
                      uint32_t background, const BrushEffectSettings& fx, const EffectLimits& limits);

}  // namespace pixmara
