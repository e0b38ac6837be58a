#pragma once
// The exact arithmetic of layer compositing, in single precision as the
// compiled image has always been computed, and the per-opacity lookup
// tables that reproduce it without floating point.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmara {

// 1 / 255 as the alpha step writes it.
inline constexpr float kAlphaScale = 0.003921569f;

inline float opacityFactor(int opacity) { return float(opacity) * 0.01f; }

// A layer channel l over a composite channel o at the given factor:
// o + trunc((l - o) * k).
inline int blendChannel(int o, int l, float k) { return o + int(float(l - o) * k); }

// The alpha step of one channel: trunc(b + (a * 1/255) * (o - b)).
inline int alphaChannel(int o, int a, int b) {
    const float scaled = float(a) * kAlphaScale;
    const float spread = scaled * float(o - b);
    return int(float(b) + spread);
}

// Opacities are percentages; anything else read from a file is clamped.
inline int clampOpacity(int opacity) { return opacity < 0 ? 0 : opacity > 100 ? 100 : opacity; }

// For every opacity 0..100 the change trunc((l - o) * k) for every
// difference l - o from -255 to 255, so a channel blends as
// o + delta[l - o + 255].
//
// For most opacities the same change is also sign(d) * ((|d| * m) >> 16)
// with one 16-bit multiplier m, which vector code computes sixteen bits at
// a time; multiplier() gives m where that holds for every |d| (checked
// against the table when the tables are built), and -1 where the rounding
// of single precision rules it out.
class OpacityTables {
public:
    static const OpacityTables& instance();
    const int16_t* deltas(int opacity) const { return table_[std::size_t(clampOpacity(opacity))].data(); }
    int multiplier(int opacity) const { return multiplier_[std::size_t(clampOpacity(opacity))]; }

private:
    OpacityTables();
    std::array<std::array<int16_t, 511>, 101> table_{};
    std::array<int, 101> multiplier_{};
};

}  // namespace pixmara
