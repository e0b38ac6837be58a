/*
 * Converts images and animation frames between the depths 1, 4, 8 and 24, and maps images onto a
 * given palette. A palette image is first brought to 8 bits by asEightBit. depthChangeFor then
 * picks the path: a copy, expansion to 24 bits, an octree reduction of packed RGB (optionally
 * refined, then mapped or dithered), or a copy of the indices under a longer palette. Each entry
 * empties the result first and again on any failure, running out of memory included, so a caller
 * gets a whole image or none.
 */
#include "colour/DepthConversionTable.h"

#include <cstring>
#include <new>
#include <vector>

#include "colour/OctreeQuantiser.h"
#include "colour/PaletteRefine.h"

namespace pixmara {

namespace {

bool knownDepth(int depth) { return depth == 1 || depth == 4 || depth == 8 || depth == 24; }

// The image as an 8-bit buffer (palette images may come 1- or 4-bit from a
// loader); nullptr when it cannot be had.
const COXDIB* asEightBit(const COXDIB& image, COXDIB& spare) {
    const int bits = image.GetBitCount();
    if (bits == 8) return &image;
    // Any other bit count, 24 included, gives nullptr, so callers that accept true colour test for
    // it first.
    if (bits != 1 && bits != 4) return nullptr;
    // The copy is expanded, never the caller's image; spare must outlive the returned pointer, so
    // callers declare it in their own scope.
    spare = image;
    return spare.ExpandTo8() ? &spare : nullptr;
}

// An 8-bit image of the indices with the palette's entries first.
bool storePaletteImage(const uint8_t* indices, int width, int height, std::span<const RgbColour> palette,
                       COXDIB& result) {
    // Indices are single bytes, so more than 256 entries cannot be addressed, and an empty palette
    // has nothing to map to.
    if (palette.empty() || palette.size() > 256) return false;
    if (!result.Create(8, width, height)) return false;
    for (size_t i = 0; i < palette.size(); ++i)
        result.SetPaletteEntry(int(i), makeColour(palette[i].red, palette[i].green, palette[i].blue));
    storePackedIndices(indices, result);
    return true;
}

bool buildPaletteImage(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette,
                       DitherMethod method, COXDIB& result) {
    if (palette.empty() || palette.size() > 256) return false;
    PackedBuffer indices(size_t(width) * size_t(height));
    mapToPalette(rgb, width, height, palette, method, indices.data());
    return storePaletteImage(indices.data(), width, height, palette, result);
}

bool reduce(const COXDIB& image, int colours, DitherMethod method, bool refine, COXDIB& result) {
    const PackedBuffer rgb = packedRgbOf(image);
    if (rgb.empty()) return false;
    const int w = image.Width(), h = image.Height();
    const size_t pixels = size_t(w) * size_t(h);
    // colours is 2, 16 or 256; the octree returns fewer entries when the picture has fewer
    // distinct leaves.
    std::vector<RgbColour> palette = quantisePalette(rgb.data(), pixels, colours);
    if (refine) {
        palette = refinePalette(rgb.data(), pixels, std::move(palette));
        if (method != DitherMethod::None) {
            // The dithered refinement maps the picture as it goes: its best mapping is the result.
            const MappedPalette mapped = refineForDither(rgb.data(), w, h, std::move(palette), method);
            return storePaletteImage(mapped.indices.data(), w, h, mapped.palette, result);
        }
    }
    // Reached without refinement, or with refinement but no dithering, where the refined palette
    // is mapped like a plain one.
    return buildPaletteImage(rgb.data(), w, h, palette, method, result);
}

bool keepIndices(const COXDIB& image, int toDepth, COXDIB& result) {
    if (!result.Create(8, image.Width(), image.Height())) return false;
    // Going from 1 to 4 bits copies 16 entries, from 1 or 4 to 8 copies 256, so each old index
    // keeps its colour.
    const int copied = colourCountOfDepth(toDepth);
    for (int i = 0; i < copied; ++i) result.SetPaletteEntry(i, image.GetPaletteEntry(i));
    // After asEightBit the source holds one index byte per pixel, so each row is copied unchanged.
    for (int y = 0; y < image.Height(); ++y) std::memcpy(result.Row(y), image.Row(y), size_t(image.Width()));
    return true;
}

}  // namespace

DepthChange depthChangeFor(int from, int to) {
    // Examples: (8, 4) gives ReduceViaRgb, (4, 8) KeepIndices, (1, 24) Expand, (24, 8) Reduce, (8,
    // 8) None.
    if (!knownDepth(from) || !knownDepth(to) || from == to) return DepthChange::None;
    if (to == 24) return DepthChange::Expand;
    if (from == 24) return DepthChange::Reduce;
    return from > to ? DepthChange::ReduceViaRgb : DepthChange::KeepIndices;
}

int colourCountOfDepth(int depth) {
    return depth == 1 ? 2 : depth == 4 ? 16 : depth == 8 ? 256 : 0;
}

bool convertImageDepth(const COXDIB& image, int fromDepth, int toDepth, DitherMethod method, COXDIB& result,
                       bool refine) {
    result.Empty();
    if (image.IsEmpty() || !knownDepth(fromDepth) || !knownDepth(toDepth)) return false;
    bool done = false;
    try {
        COXDIB spare;
        const COXDIB* source = &image;
        // A nominal palette depth needs a 1-, 4- or 8-bit buffer; the two can differ, as a 4-bit
        // image already held in 8 bits.
        if (fromDepth != 24 && !(source = asEightBit(image, spare))) return false;
        if (fromDepth == 24 && image.GetBitCount() != 24) return false;
        switch (depthChangeFor(fromDepth, toDepth)) {
        case DepthChange::None:
            done = source->CopyTo(result);
            break;
        case DepthChange::Expand:
            done = source->ConvertTo24(result);
            break;
        case DepthChange::Reduce:
        case DepthChange::ReduceViaRgb:
            // Both reductions work from packed RGB, so the old palette takes no part in the new
            // one.
            done = reduce(*source, colourCountOfDepth(toDepth), method, refine, result);
            break;
        case DepthChange::KeepIndices:
            done = keepIndices(*source, toDepth, result);
            break;
        }
    } catch (const std::bad_alloc&) {
        done = false;
    }
    if (!done) result.Empty();
    return done;
}

bool mapImageToPalette(const COXDIB& image, std::span<const RgbColour> palette, DitherMethod method, COXDIB& result) {
    result.Empty();
    bool done = false;
    try {
        COXDIB spare;
        // 24-bit images are read directly; 1-, 4- and 8-bit ones are brought to 8; any other
        // fails.
        const COXDIB* source = image.GetBitCount() == 24 ? &image : asEightBit(image, spare);
        if (!source) return false;
        const PackedBuffer rgb = packedRgbOf(*source);
        done = !rgb.empty() && buildPaletteImage(rgb.data(), source->Width(), source->Height(), palette, method, result);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    if (!done) result.Empty();
    return done;
}

bool convertFrameDepth(AnimFrame& frame, int toDepth, DitherMethod method, bool refine) {
    // A true-colour buffer is true colour whatever the nominal depth says.
    const int fromDepth = frame.image.GetBitCount() == 24 ? 24 : frame.depth;
    // Example: depth 8 with a 24-bit buffer gives fromDepth 24, so asking for 24 changes nothing
    // while asking for 8 reduces it.
    if (fromDepth == toDepth) return false;
    COXDIB converted;
    if (!convertImageDepth(frame.image, fromDepth, toDepth, method, converted, refine)) return false;
    // converted is a fresh image, so the flags are carried over before it replaces the old one.
    converted.flags = frame.image.flags;
    frame.image = std::move(converted);
    // Set only after success, so a failure leaves image and depth as they were.
    frame.depth = uint8_t(toDepth);
    return true;
}

}  // namespace pixmara
