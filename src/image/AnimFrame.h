#pragma once
// One frame of a document: its main image and, for true-colour frames,
// paint layers and an alpha channel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/COXDIB.h"
#include "image/Layer.h"

namespace pixmara {

// Something another subsystem attaches to a frame and that dies with it.
struct FrameExtra {
    virtual ~FrameExtra() = default;
};

// A number no other frame of this run has had: new frames may take the
// memory of removed ones, so identity is never judged by address.
uint64_t newFrameSerial();

struct AnimFrame {
    uint64_t serial = newFrameSerial();  // the frame's identity for as long as it lives
    int index = 0;
    uint8_t depth = 0;  // nominal depth: 1, 4, 8 or 24
    std::string name;
    int width = 0, height = 0;
    COXDIB image;
    std::unique_ptr<COXDIB> alpha;
    std::vector<Layer> layers;
    bool layersLoaded = false;
    bool hasAlpha = false, editingAlpha = false, alphaShown = false;
    int alphaForeground = 0, alphaBackground = 0;
    int currentLayer = -1;
    bool fromFile = false, edited = false, inserted = false;
    bool compositeBuilt = false;
    // While compositeBuilt is set: the part of the compiled image whose
    // layers changed since (right and bottom exclusive; empty when none).
    int staleLeft = 0, staleTop = 0, staleRight = 0, staleBottom = 0;
    std::unique_ptr<FrameExtra> extra;

    // The image tools and commands change: the alpha channel while it is
    // edited, else the current layer (clamped to the last), else the main image.
    COXDIB& editedImage();
    const COXDIB& editedImage() const;
};

}  // namespace pixmara
