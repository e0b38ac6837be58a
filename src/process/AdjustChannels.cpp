/*
 * Applies Black And White, Negative or a channel swap. Palette images get per-entry arithmetic
 * through mapPaletteEntries. True-colour images are processed row by row from source into target,
 * with the swap's two byte offsets chosen once before the loop.
 */
#include "process/AdjustChannels.h"

#include <utility>

#include "process/AdjustColours.h"

namespace pixmara {

namespace {

// Byte offsets of the two exchanged channels in a blue, green, red pixel.
std::pair<int, int> swappedOffsets(ChannelAdjustment kind) {
    switch (kind) {
        case ChannelAdjustment::SwapRedGreen: return {2, 1};
        case ChannelAdjustment::SwapRedBlue: return {2, 0};
        // Every kind that is not one of the first two swaps falls here, including Black And White
        // and Negative; only the swap rows use the offsets.
        default: return {1, 0};
    }
}

void paletteChannels(const COXDIB& source, COXDIB& target, ChannelAdjustment kind) {
    mapPaletteEntries(source, target, [kind](int& r, int& g, int& b) {
        switch (kind) {
            case ChannelAdjustment::BlackAndWhite: r = g = b = (r + g + b) / 3; break;
            case ChannelAdjustment::Negative:
                r = 255 - r;
                g = 255 - g;
                b = 255 - b;
                break;
            case ChannelAdjustment::SwapRedGreen: std::swap(r, g); break;
            case ChannelAdjustment::SwapRedBlue: std::swap(r, b); break;
            case ChannelAdjustment::SwapGreenBlue: std::swap(g, b); break;
        }
    });
}

void greyRow(const uint8_t* s, uint8_t* d, int width) {
    for (int x = 0; x < width; ++x) {
        const unsigned sum = unsigned(s[3 * x]) + s[3 * x + 1] + s[3 * x + 2];
        // sum / 3 for sums up to 765, as a multiply and shift.
        const uint8_t g = uint8_t((sum * 43691u) >> 17);
        d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = g;
    }
}

void negativeRow(const uint8_t* s, uint8_t* d, int bytes) {
    for (int i = 0; i < bytes; ++i) d[i] = uint8_t(255 - s[i]);
}

void swapRow(const uint8_t* s, uint8_t* d, int width, int a, int b) {
    for (int x = 0; x < width; ++x) {
        // 3 - a - b is the offset of the untouched channel, since the offsets 0, 1 and 2 sum to 3.
        // All three bytes are read before any is written, so source and target may be the same
        // image.
        const uint8_t first = s[3 * x + a], second = s[3 * x + b], other = s[3 * x + 3 - a - b];
        d[3 * x + a] = second;
        d[3 * x + b] = first;
        d[3 * x + 3 - a - b] = other;
    }
}

}  // namespace

void adjustChannels(const COXDIB& source, COXDIB& target, ChannelAdjustment kind) {
    if (!isTrueColour(source)) {
        paletteChannels(source, target, kind);
        return;
    }
    const int w = source.Width();
    const auto [a, b] = swappedOffsets(kind);
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* s = source.Row(y);
        uint8_t* d = target.Row(y);
        switch (kind) {
            case ChannelAdjustment::BlackAndWhite: greyRow(s, d, w); break;
            // Negative treats every byte alike, so it walks the row as 3 * w bytes with no
            // per-pixel step.
            case ChannelAdjustment::Negative: negativeRow(s, d, 3 * w); break;
            default: swapRow(s, d, w, a, b); break;
        }
    }
}

}  // namespace pixmara
