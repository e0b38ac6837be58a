#pragma once
// Reading one brush frame at a real-valued source position, shared by
// resizing, rotation and the deform: nearest, or bilinear with the
// transparent colour kept out of opaque pixels (true colour) or mixed in RGB
// through the brush palette and mapped back by nearest colour (256 colours).

#include <array>
#include <cstdint>
#include <unordered_map>

#include "brush/BrushTransform.h"

namespace pixmara {

class BrushSampler {
public:
    BrushSampler(const BrushPixels& source, const BrushSampling& sampling);

    // Whether samples are mixed (bilinear) or taken from the nearest pixel.
    bool mixing() const { return mix_; }
    // Writes the pixel for source position (sx, sy) of `frame` to `out`
    // (1 or 3 bytes). The position is clamped into the frame.
    void sample(const std::vector<uint8_t>& frame, double sx, double sy, uint8_t* out);
    // The pixel at whole position (x, y), no mixing.
    void nearest(const std::vector<uint8_t>& frame, int x, int y, uint8_t* out) const;
    // Writes the transparent value.
    void transparent(uint8_t* out) const;

private:
    uint32_t trueColourAt(const std::vector<uint8_t>& frame, int x, int y) const;
    uint8_t nearestIndex(uint32_t colour);

    const BrushPixels& src_;
    BrushSampling sampling_;
    bool mix_ = false;
    std::array<uint32_t, 256> palette_{};
    std::unordered_map<uint32_t, uint8_t> nearestCache_;
};

}  // namespace pixmara
