// ResizeBrush: every frame resampled to a new size from ratios of the old
// size to the new one.

#include <cstring>

#include "brush/BrushSampler.h"
#include "brush/BrushTransform.h"

namespace pixmara {

namespace {

std::vector<uint8_t> resampleFrame(BrushSampler& sampler, const std::vector<uint8_t>& frame, int newW, int newH,
                                   double rx, double ry, int bpp) {
    std::vector<uint8_t> out(size_t(newW) * size_t(newH) * size_t(bpp));
    for (int y = 0; y < newH; ++y)
        for (int x = 0; x < newW; ++x) {
            uint8_t* to = &out[(size_t(y) * size_t(newW) + size_t(x)) * size_t(bpp)];
            if (sampler.mixing())
                sampler.sample(frame, x * rx, y * ry, to);
            else
                sampler.nearest(frame, int(x * rx), int(y * ry), to);
        }
    return out;
}

// 256-colour bilinear stretching with the transparent index t kept out of
// the mixing: transparent pixels of a working copy take the last opaque
// index before them (in reading order), the copy is resampled, and a mask
// (t where transparent, 255 - t elsewhere) resampled alike tells which new
// pixels are transparent again.
std::vector<uint8_t> resampleProtected(BrushSampler& sampler, const std::vector<uint8_t>& frame, int newW, int newH, double rx, double ry,
                                       uint8_t t) {
    std::vector<uint8_t> mask(frame.size()), filled(frame);
    bool seenOpaque = false;
    uint8_t lastOpaque = t;
    for (size_t i = 0; i < frame.size(); ++i) {
        const bool transparent = frame[i] == t;
        mask[i] = transparent ? t : uint8_t(255 - t);
        if (!transparent) {
            lastOpaque = frame[i];
            seenOpaque = true;
        } else if (seenOpaque) {
            filled[i] = lastOpaque;  // before the first opaque pixel, t stays
        }
    }
    std::vector<uint8_t> out = resampleFrame(sampler, filled, newW, newH, rx, ry, 1);
    const std::vector<uint8_t> newMask = resampleFrame(sampler, mask, newW, newH, rx, ry, 1);
    for (size_t i = 0; i < out.size(); ++i)
        if (newMask[i] == t) out[i] = t;
    return out;
}

}  // namespace

std::optional<BrushPixels> resizeBrushPixels(const BrushPixels& source, int newWidth, int newHeight,
                                             const BrushSampling& sampling) {
    if (!source.valid() || !brushSizeAllowed(newWidth, newHeight, source.bytesPerPixel(), source.frames.size()))
        return std::nullopt;
    BrushPixels result;
    result.width = newWidth;
    result.height = newHeight;
    result.trueColour = source.trueColour;
    const double rx = double(source.width) / newWidth, ry = double(source.height) / newHeight;
    BrushSampler sampler(source, sampling);
    const bool protect = !source.trueColour && sampler.mixing() && sampling.protectTransparent;
    for (const auto& frame : source.frames) {
        if (protect)
            result.frames.push_back(
                resampleProtected(sampler, frame, newWidth, newHeight, rx, ry, uint8_t(sampling.transparent)));
        else
            result.frames.push_back(resampleFrame(sampler, frame, newWidth, newHeight, rx, ry, source.bytesPerPixel()));
    }
    return result;
}

}  // namespace pixmara
