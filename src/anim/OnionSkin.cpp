/*
 * Draws onion-skin ghosts, which are the frames before and after the current one, into a 24-bit
 * image the size of the shown frame, and keeps the settings that drive them. composeGhosts picks
 * neighbours up to the set reach and drops those without readable pixels. It then layers the rest
 * farthest first over a background of the given transparent colour, each ghost skipping its own
 * transparent colour. Colours are read as 0x00RRGGBB from 8-bit or 24-bit images, and the settings
 * are read, clamped and written under the "Onion Skin" section.
 */
#include "anim/OnionSkin.h"

#include <algorithm>
#include <vector>

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

// Frames before the shown one are tinted toward the first colour, and frames after it toward the
// second.
constexpr uint32_t kTintBefore = 0xE03020;  // red
constexpr uint32_t kTintAfter = 0x2050E0;   // blue

// 24-bit pixels are stored blue, green, red; this packs them with red in the high byte.
uint32_t rgbOf(const uint8_t* bgr) { return uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0]; }

// Colour references keep red in the low byte; here red is the high one.
uint32_t fromReference(uint32_t ref) { return (ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF); }

// The colour table of an 8-bit (or smaller) image as 0x00RRGGBB.
std::vector<uint32_t> tableOf(const COXDIB& image) {
    // The table always has 256 entries, so any 8-bit index in readRow stays inside it even when
    // the image has fewer colours; unused entries read as black.
    std::vector<uint32_t> table(256, 0);
    for (int i = 0; i < image.NumColours() && i < 256; ++i) table[size_t(i)] = fromReference(image.GetPaletteEntry(i));
    return table;
}

// One row of any supported depth as 0x00RRGGBB values.
void readRow(const COXDIB& image, const std::vector<uint32_t>& table, int y, std::vector<uint32_t>& out) {
    const int w = image.Width();
    out.resize(size_t(w));
    const uint8_t* row = image.Row(y);
    // Only 24 and 8 bits are handled here; the callers check readable() first, so other depths
    // never arrive.
    if (image.GetBitCount() == 24) {
        for (int x = 0; x < w; ++x) out[size_t(x)] = rgbOf(row + 3 * x);
    } else {
        for (int x = 0; x < w; ++x) out[size_t(x)] = table[row[x]];
    }
}

bool readable(const COXDIB& image) {
    // Empty images and depths other than 8 and 24 take no part in onion skinning.
    return !image.IsEmpty() && (image.GetBitCount() == 24 || image.GetBitCount() == 8);
}

uint32_t blend(uint32_t under, uint32_t over, int alpha256) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int u = int(under >> shift & 0xFF), o = int(over >> shift & 0xFF);
        // Moves each channel alpha256/256 of the way from under to over. For example, under 0,
        // over 200 and alpha 128 give 100, while alpha 256 gives over exactly.
        out |= uint32_t(u + ((o - u) * alpha256) / 256) << shift;
    }
    return out;
}

}  // namespace

void OnionSkinSettings::clamp() {
    // Frame counts are held to 0..kMaxFrames and opacity to 1..100.
    framesBefore = std::clamp(framesBefore, 0, kMaxFrames);
    framesAfter = std::clamp(framesAfter, 0, kMaxFrames);
    opacity = std::clamp(opacity, 1, 100);
}

OnionSkinSettings OnionSkinSettings::load(SettingsStore& settings) {
    OnionSkinSettings s;
    // Show defaults to off and Tint to on, and the other values default to the struct's own.
    // clamp() then pulls stored values back into range.
    s.enabled = settings.getInt("Onion Skin", "Show", 0) != 0;
    s.framesBefore = settings.getInt("Onion Skin", "Frames Before", s.framesBefore);
    s.framesAfter = settings.getInt("Onion Skin", "Frames After", s.framesAfter);
    s.opacity = settings.getInt("Onion Skin", "Opacity", s.opacity);
    s.tint = settings.getInt("Onion Skin", "Tint", 1) != 0;
    s.clamp();
    return s;
}

void OnionSkinSettings::save(SettingsStore& settings) const {
    settings.putInt("Onion Skin", "Show", enabled ? 1 : 0);
    settings.putInt("Onion Skin", "Frames Before", framesBefore);
    settings.putInt("Onion Skin", "Frames After", framesAfter);
    settings.putInt("Onion Skin", "Opacity", opacity);
    settings.putInt("Onion Skin", "Tint", tint ? 1 : 0);
}

// x and y must lie inside the image, and the image must be 8 or 24 bits; neither is checked here.
uint32_t pixelColour(const COXDIB& image, int x, int y) {
    const uint8_t* row = image.Row(y);
    if (image.GetBitCount() == 24) return rgbOf(row + 3 * x);
    return fromReference(image.GetPaletteEntry(row[x]));
}

uint32_t transparentColour(const CAnimDoc& doc, const COXDIB& shown) {
    // An unreadable image gives 0.
    if (!readable(shown)) return 0;
    // The background reference: a palette entry, or the true-colour table's.
    const bool palette = shown.GetBitCount() == 8;
    const uint32_t background =
        fromReference(palette ? shown.GetPaletteEntry(doc.background) : doc.trueColourTable[doc.background]);
    const std::vector<uint32_t> table = palette ? tableOf(shown) : std::vector<uint32_t>();
    std::vector<uint32_t> row;
    for (int y = 0; y < shown.Height(); ++y) {
        readRow(shown, table, y, row);
        if (std::find(row.begin(), row.end(), background) != row.end()) return background;
    }
    // The background colour is used if it appears anywhere in the image; otherwise the top-left
    // pixel is taken as transparent.
    return pixelColour(shown, 0, 0);
}

std::optional<COXDIB> composeGhosts(const CAnimDoc& doc, int frameIndex, const COXDIB& shown, uint32_t transparent,
                                    const OnionSkinSettings& settings) {
    // Gives nothing when the shown image is unreadable, no neighbour is readable or the output
    // cannot be created.
    if (!readable(shown)) return std::nullopt;
    const int n = int(doc.frames.size());
    // Farthest first, so nearer ghosts lie on top.
    struct Ghost {
        int index;
        int distance;
        uint32_t tint;
    };
    std::vector<Ghost> ghosts;
    // Walking the distance down interleaves both sides. With 2 before and 1 after at frame 5, the
    // order is 3, 4, 6, so frame 6 lies above frame 4.
    const int reach = std::max(settings.framesBefore, settings.framesAfter);
    for (int d = reach; d >= 1; --d) {
        if (d <= settings.framesBefore && frameIndex - d >= 0) ghosts.push_back({frameIndex - d, d, kTintBefore});
        if (d <= settings.framesAfter && frameIndex + d < n) ghosts.push_back({frameIndex + d, d, kTintAfter});
    }
    // remove_if keeps the remaining ghosts in their order, so the farthest-first layering
    // survives.
    ghosts.erase(std::remove_if(ghosts.begin(), ghosts.end(),
                                [&](const Ghost& g) {
                                    const AnimFrame* f = doc.frames[size_t(g.index)].get();
                                    return !f || !readable(f->image);
                                }),
                 ghosts.end());
    if (ghosts.empty()) return std::nullopt;

    const int w = shown.Width(), h = shown.Height();
    COXDIB out;
    if (!out.Create(24, w, h)) return std::nullopt;
    // Pixels no ghost covers keep the transparent colour passed in, so they come out as that
    // colour.
    std::vector<uint32_t> under(size_t(w), transparent);
    std::vector<uint32_t> ghostRow;
    std::vector<std::vector<uint32_t>> tables;
    std::vector<uint32_t> ghostKeys;
    for (const Ghost& g : ghosts) {
        const COXDIB& image = doc.frames[size_t(g.index)]->image;
        // Tables and transparent colours are worked out once per ghost rather than once per row.
        tables.push_back(image.GetBitCount() == 8 ? tableOf(image) : std::vector<uint32_t>());
        // Each ghost lets its own transparent colour through.
        ghostKeys.push_back(transparentColour(doc, image));
    }
    for (int y = 0; y < h; ++y) {
        std::fill(under.begin(), under.end(), transparent);
        for (size_t k = 0; k < ghosts.size(); ++k) {
            const COXDIB& image = doc.frames[size_t(ghosts[k].index)]->image;
            // A ghost shorter or narrower than the shown frame covers only the top-left overlap,
            // and a larger ghost is cut to the shown size.
            if (y >= image.Height()) continue;
            readRow(image, tables[k], y, ghostRow);
            // The nearest ghost at the set opacity, each step farther fainter.
            const int alpha = std::max(1, settings.opacity * 256 / 100 / ghosts[k].distance);
            const int cols = std::min(w, image.Width());
            for (int x = 0; x < cols; ++x) {
                uint32_t c = ghostRow[size_t(x)];
                // The key is compared before tinting, so the ghost's own transparent colour never
                // shows.
                if (c == ghostKeys[k]) continue;
                // Tinting moves the colour halfway toward its side's tint before the ghost is
                // blended in.
                if (settings.tint) c = blend(c, ghosts[k].tint, 128);
                under[size_t(x)] = blend(under[size_t(x)], c, alpha);
            }
        }
        uint8_t* row = out.Row(y);
        for (int x = 0; x < w; ++x) {
            // Written back in blue, green, red order, the same 24-bit byte order that readRow
            // reads.
            row[3 * x] = uint8_t(under[size_t(x)]);
            row[3 * x + 1] = uint8_t(under[size_t(x)] >> 8);
            row[3 * x + 2] = uint8_t(under[size_t(x)] >> 16);
        }
    }
    return out;
}

}  // namespace pixmara
