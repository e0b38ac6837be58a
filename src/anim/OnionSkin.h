#pragma once
// Onion skin: the frames before and after the current one shown as faint,
// tinted ghosts under it. The ghosts show through the current frame's
// transparent colour, the document's background colour (or, when the frame
// has no pixel of it, the colour of its top-left pixel). They are composed
// into one picture once per frame change and only drawn by the views:
// the frames' pixels, undo and saving never see them.

#include <cstdint>
#include <optional>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct OnionSkinSettings {
    bool enabled = false;
    int framesBefore = 1;  // 0..kMaxFrames
    int framesAfter = 1;
    int opacity = 40;      // percent, 1..100, of the nearest ghost
    bool tint = true;      // earlier frames reddish, later frames bluish

    static constexpr int kMaxFrames = 8;

    // Section "Onion Skin" of the settings file; values out of range are
    // brought into it.
    static OnionSkinSettings load(SettingsStore& settings);
    void save(SettingsStore& settings) const;
    void clamp();
    bool operator==(const OnionSkinSettings&) const = default;
};

// "Onion Skin Settings": frames before and after, opacity, tint.
struct OnionSkinDialog : platform::HumbleDialog {
    OnionSkinSettings values;
    const char* dialogName() const override { return "Onion Skin"; }
};

// 0x00RRGGBB of a pixel, whatever the image's depth.
uint32_t pixelColour(const COXDIB& image, int x, int y);

// The colour that lets the ghosts through in the shown picture.
uint32_t transparentColour(const CAnimDoc& doc, const COXDIB& shown);

// The picture the transparent pixels of the shown frame show instead: the
// transparent colour with the ghosts of the neighbouring frames blended
// over it (nearest on top, farther ones fainter). Same size as shown,
// 24-bit. Nothing when no neighbour exists or the settings show none.
std::optional<COXDIB> composeGhosts(const CAnimDoc& doc, int frameIndex, const COXDIB& shown, uint32_t transparent,
                                    const OnionSkinSettings& settings);

}  // namespace pixmara
