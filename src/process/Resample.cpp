/*
 * Resizes 8- and 24-bit images. resampleImage creates the target with the source's palette and
 * flags, then picks a path. The None filter uses nearest neighbour at either depth. Otherwise
 * 24-bit images go through resampleFiltered, which builds tap lists per axis and sums them in
 * resample24. 8-bit images are expanded to colours, filtered as 24-bit and mapped back to the
 * nearest of the first paletteSize palette entries. An allocation failure empties the target and
 * returns false.
 */
#include "process/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace pixmara {

namespace {

// Filter weights are fixed point: the weights of one new pixel add up to
// exactly kOne, so a flat area stays flat.
constexpr int kWeightBits = 12;
// 4096. Each pass multiplies by weights in 4096ths, so the two passes together are undone by one
// shift of 24 bits.
constexpr uint32_t kOne = 1u << kWeightBits;

// For every new position along one axis, the source positions it reads
// and their weights.
struct AxisTaps {
    // The taps of new position i run from first[i] up to first[i + 1], or to the end for the last
    // position; source and weight are parallel arrays.
    std::vector<int> first;   // per new position: index of its first tap
    std::vector<int> source;  // per tap: source position
    std::vector<uint32_t> weight;
};

class TapBuilder {
public:
    explicit TapBuilder(AxisTaps& taps) : taps_(taps) {}
    void begin() {
        taps_.first.push_back(int(taps_.source.size()));
        raw_.clear();
    }
    void add(int source, double weight) {
        if (weight > 0) raw_.push_back({source, weight});
    }
    // Turns the gathered weights into fixed point adding up to kOne.
    void end() {
        double sum = 0;
        for (const auto& t : raw_) sum += t.weight;
        const size_t start = taps_.weight.size();
        uint32_t total = 0, largestWeight = 0;
        size_t largest = start;
        for (const auto& t : raw_) {
            // Each weight is scaled to 4096ths: the weights 0.25 and 0.75 become 1024 and 3072.
            const auto w = uint32_t(std::lround(t.weight / sum * kOne));
            if (w == 0) continue;
            taps_.source.push_back(t.source);
            taps_.weight.push_back(w);
            total += w;
            if (w > largestWeight) {
                largestWeight = w;
                largest = taps_.weight.size() - 1;
            }
        }
        if (taps_.weight.size() == start) {  // every weight rounded away: take the strongest
            const auto best = std::max_element(raw_.begin(), raw_.end(),
                                               [](const Raw& a, const Raw& b) { return a.weight < b.weight; });
            taps_.source.push_back(best->source);
            taps_.weight.push_back(kOne);
            return;
        }
        // Rounding can leave the total a little off 4096, so the largest tap takes the difference
        // and the sum is exact. For three equal thirds, each rounds to 1365 for a total of 4095,
        // and the first one gets the missing 1.
        taps_.weight[largest] += kOne - total;
    }

private:
    struct Raw {
        int source;
        double weight;
    };
    AxisTaps& taps_;
    std::vector<Raw> raw_;
};

// Every source pixel the new one covers, weighted by the part covered.
AxisTaps areaTaps(int oldSize, int newSize) {
    AxisTaps taps;
    TapBuilder builder(taps);
    const double scale = double(oldSize) / newSize;
    for (int i = 0; i < newSize; ++i) {
        builder.begin();
        // New pixel i covers the source span from i times scale to (i + 1) times scale. Shrinking
        // 10 to 4 gives a scale of 2.5, so pixel 1 covers 2.5 to 5.0: half of source 2 and all of
        // 3 and 4. Its weights are 0.5, 1 and 1, which normalise to 0.2, 0.4 and 0.4.
        const double lo = i * scale, hi = (i + 1) * scale;
        const int kEnd = std::min(oldSize, int(std::ceil(hi)));
        for (int k = int(lo); k < kEnd; ++k) builder.add(k, std::min(double(k + 1), hi) - std::max(double(k), lo));
        builder.end();
    }
    return taps;
}

// The source position under the centre of new pixel i.
double centreOf(int i, double scale) { return (i + 0.5) * scale - 0.5; }

AxisTaps bilinearTaps(int oldSize, int newSize) {
    AxisTaps taps;
    TapBuilder builder(taps);
    const double scale = double(oldSize) / newSize;
    for (int i = 0; i < newSize; ++i) {
        builder.begin();
        // Centres past either edge are clamped, so edge pixels repeat. When enlarging 2 to 4, new
        // pixel 0 has centre -0.25, is clamped to 0, and reads only source 0 because the zero
        // weight is dropped.
        const double c = std::clamp(centreOf(i, scale), 0.0, double(oldSize - 1));
        const int k = int(c);
        const double f = c - k;
        builder.add(k, 1 - f);
        if (k + 1 < oldSize) builder.add(k + 1, f);
        builder.end();
    }
    return taps;
}

// Cubic B-spline kernel: positive for |t| < 2 and zero beyond, so it only smooths. It gives 4/6 at
// t = 0 and 1/6 at t = 1.
double cubicBSpline(double t) {
    t = std::fabs(t);
    if (t < 1) return (4 - 6 * t * t + 3 * t * t * t) / 6;
    if (t < 2) return (2 - t) * (2 - t) * (2 - t) / 6;
    return 0;
}

AxisTaps bsplineTaps(int oldSize, int newSize) {
    AxisTaps taps;
    TapBuilder builder(taps);
    const double scale = double(oldSize) / newSize;
    for (int i = 0; i < newSize; ++i) {
        builder.begin();
        const double c = centreOf(i, scale);
        const int k0 = int(std::floor(c));
        // Four taps around the centre. Indices past the edges clamp to the edge pixel, which can
        // then appear twice, and its weights simply add up in the sums.
        for (int k = k0 - 1; k <= k0 + 2; ++k) builder.add(std::clamp(k, 0, oldSize - 1), cubicBSpline(c - k));
        builder.end();
    }
    return taps;
}

// Two passes over 24-bit rows: the taps of a new row are summed down the
// source rows into one row of 32-bit sums, then across it.
void resample24(const COXDIB& source, const AxisTaps& xs, const AxisTaps& ys, COXDIB& out) {
    const int oldWidth = source.Width();
    const int newWidth = out.Width(), newHeight = out.Height();
    // One sum per source byte of a row. Only width times 3 bytes are read, so row padding is never
    // summed.
    std::vector<uint32_t> sums(size_t(oldWidth) * 3);
    const size_t rowBytes = sums.size();
    for (int y = 0; y < newHeight; ++y) {
        const int tapEnd = y + 1 < newHeight ? ys.first[size_t(y) + 1] : int(ys.source.size());
        int tap = ys.first[size_t(y)];
        {
            // The first tap sets the sums instead of adding to them, so no clearing pass is needed
            // between rows.
            const uint8_t* row = source.Row(ys.source[size_t(tap)]);
            const uint32_t w = ys.weight[size_t(tap)];
            for (size_t i = 0; i < rowBytes; ++i) sums[i] = w * row[i];
        }
        for (++tap; tap < tapEnd; ++tap) {
            const uint8_t* row = source.Row(ys.source[size_t(tap)]);
            const uint32_t w = ys.weight[size_t(tap)];
            for (size_t i = 0; i < rowBytes; ++i) sums[i] += w * row[i];
        }
        uint8_t* dst = out.Row(y);
        // Adding half of 2^24 before the shift rounds to nearest. The largest possible value, 4096
        // times 4096 times 255 plus that half, stays below 2^32.
        constexpr uint32_t kHalf = 1u << (2 * kWeightBits - 1);
        for (int x = 0; x < newWidth; ++x) {
            const int end = x + 1 < newWidth ? xs.first[size_t(x) + 1] : int(xs.source.size());
            uint32_t b = kHalf, g = kHalf, r = kHalf;
            for (int t = xs.first[size_t(x)]; t < end; ++t) {
                const uint32_t* s = sums.data() + size_t(xs.source[size_t(t)]) * 3;
                const uint32_t w = xs.weight[size_t(t)];
                b += w * s[0];
                g += w * s[1];
                r += w * s[2];
            }
            dst[0] = uint8_t(b >> (2 * kWeightBits));
            dst[1] = uint8_t(g >> (2 * kWeightBits));
            dst[2] = uint8_t(r >> (2 * kWeightBits));
            dst += 3;
        }
    }
}

void resampleNearest(const COXDIB& source, COXDIB& out) {
    const int oldWidth = source.Width(), oldHeight = source.Height();
    const int newWidth = out.Width(), newHeight = out.Height();
    const int bytes = source.GetBitCount() / 8;
    std::vector<int> xs(size_t(newWidth) * size_t(bytes));
    for (int x = 0; x < newWidth; ++x) {
        // Source column is floor(x times oldWidth / newWidth): going from 3 to 2 wide, new column
        // 1 reads old column 1.
        const int sx = std::min(oldWidth - 1, int(double(x) * oldWidth / newWidth));
        for (int c = 0; c < bytes; ++c) xs[size_t(x * bytes + c)] = sx * bytes + c;
    }
    for (int y = 0; y < newHeight; ++y) {
        const uint8_t* row = source.Row(std::min(oldHeight - 1, int(double(y) * oldHeight / newHeight)));
        uint8_t* dst = out.Row(y);
        for (size_t i = 0; i < xs.size(); ++i) dst[i] = row[xs[i]];
    }
}

// Nearest of the first `count` palette entries: smallest sum of absolute
// channel differences, lowest index on ties. Answers are remembered, as
// filtered pictures repeat colours a lot.
class NearestEntry {
public:
    NearestEntry(const COXDIB& image, int count) {
        for (int i = 0; i < count; ++i) entries_.push_back(image.GetPaletteEntry(i));
    }
    uint8_t operator()(uint8_t b, uint8_t g, uint8_t r) {
        // The colour packed into 24 bits is the cache key, so each distinct colour is searched
        // only once.
        const uint32_t key = uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16;
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < int(entries_.size()); ++i) {
            const uint32_t e = entries_[size_t(i)];
            // Entries are read with red in the low byte, then green, then blue.
            const int d = std::abs(int(e & 0xFF) - r) + std::abs(int(e >> 8 & 0xFF) - g) + std::abs(int(e >> 16 & 0xFF) - b);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        cache_.emplace(key, uint8_t(best));
        return uint8_t(best);
    }

private:
    std::vector<uint32_t> entries_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

// The colours of an 8-bit image as a 24-bit one.
bool expandToColours(const COXDIB& source, COXDIB& out) {
    if (!out.Create(24, source.Width(), source.Height())) return false;
    uint8_t bgr[256][3];
    for (int i = 0; i < 256; ++i) {
        const uint32_t e = source.GetPaletteEntry(i);
        bgr[i][0] = uint8_t(e >> 16);
        bgr[i][1] = uint8_t(e >> 8);
        // Pixel bytes of 24-bit rows are blue, green, red, so each palette entry is reordered once
        // into that order.
        bgr[i][2] = uint8_t(e);
    }
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* row = source.Row(y);
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < source.Width(); ++x, dst += 3) std::memcpy(dst, bgr[row[x]], 3);
    }
    return true;
}

void mapToEntries(const COXDIB& colours, int paletteSize, COXDIB& out) {
    // The palette comes from out, which already holds the source palette. Because of paletteSize,
    // a 4-bit depth maps only to the first 16 entries.
    NearestEntry nearest(out, std::clamp(paletteSize, 1, 256));
    for (int y = 0; y < out.Height(); ++y) {
        const uint8_t* row = colours.Row(y);
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < out.Width(); ++x, row += 3) dst[x] = nearest(row[0], row[1], row[2]);
    }
}

bool resampleFiltered(const COXDIB& source, int newWidth, int newHeight, ResampleFilter filter, COXDIB& out) {
    const int oldWidth = source.Width(), oldHeight = source.Height();
    AxisTaps xs, ys;
    // With the Standard filter, area averaging is used only when both sides shrink; otherwise both
    // axes use bilinear. For example, 200 x 100 to 100 x 150 is bilinear on both axes.
    if (filter == ResampleFilter::Alternative) {
        xs = bsplineTaps(oldWidth, newWidth);
        ys = bsplineTaps(oldHeight, newHeight);
    } else if (newWidth < oldWidth && newHeight < oldHeight) {
        xs = areaTaps(oldWidth, newWidth);
        ys = areaTaps(oldHeight, newHeight);
    } else {
        xs = bilinearTaps(oldWidth, newWidth);
        ys = bilinearTaps(oldHeight, newHeight);
    }
    resample24(source, xs, ys, out);
    return true;
}

}  // namespace

int paletteSizeForDepth(int depth) { return depth == 1 ? 2 : depth == 4 ? 16 : 256; }

bool resampleImage(const COXDIB& source, int newWidth, int newHeight, ResampleFilter filter, int paletteSize,
                   COXDIB& out) {
    const int bits = source.GetBitCount();
    // Only 8- and 24-bit sources and sizes that imageSizeAllowed accepts go on; anything else
    // returns false with out untouched.
    if (source.IsEmpty() || (bits != 8 && bits != 24) || !imageSizeAllowed(newWidth, newHeight)) return false;
    try {
        if (!out.Create(bits, newWidth, newHeight)) return false;
        if (bits == 8)
            for (int i = 0; i < 256; ++i) out.SetPaletteEntry(i, source.GetPaletteEntry(i));
        out.flags = source.flags;
        if (filter == ResampleFilter::None) {
            resampleNearest(source, out);
        } else if (bits == 24) {
            resampleFiltered(source, newWidth, newHeight, filter, out);
        } else {
            COXDIB colours, scaled;
            // If either temporary cannot be created, out is emptied too, so it never holds a
            // half-built image.
            if (!expandToColours(source, colours) || !scaled.Create(24, newWidth, newHeight)) {
                out.Empty();
                return false;
            }
            // The standard and the alternative filter act alike on palette images.
            resampleFiltered(colours, newWidth, newHeight, ResampleFilter::Standard, scaled);
            mapToEntries(scaled, paletteSize, out);
        }
    } catch (const std::bad_alloc&) {
        // Any allocation failure in the images, tap lists or colour cache ends here, with out
        // emptied.
        out.Empty();
        return false;
    }
    return true;
}

}  // namespace pixmara
