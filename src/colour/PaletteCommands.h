#pragma once
// The commands of the "&Palette" menu that change colours without changing
// the colour depth: the refusals, undo steps and messages around the
// operations of PaletteOrdering, PaletteRemap and PaletteTarget.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "colour/PaletteOrdering.h"
#include "colour/PaletteTarget.h"

namespace pixmara {

namespace platform {
class Prompter;
}

inline constexpr const char* kAlphaPaletteCaption = "Alpha Channel Palette";
inline constexpr const char* kAlphaPaletteAlterText = "You cannot alter the alpha channel palette.";

// The view's side of a palette command.
struct PaletteCommandContext {
    PaletteTarget target;
    platform::Prompter& prompter;
    std::function<void()> previewOff;      // take the brush preview off the image first
    std::function<void()> paletteChanged;  // the view's palette-changed flag: swatches re-read, image redrawn
    std::function<void()> coloursChanged;  // the references moved: brush colours and palette windows follow
};

// The 256-colour brush as the remap commands see it.
struct BrushPaletteData {
    std::array<uint32_t, 256> palette{};  // colour references
    uint32_t transparent = 0;
    std::vector<std::vector<uint8_t>>* frames = nullptr;
};

// Shows the alpha-channel message and returns true when the target is an alpha plane.
bool refuseAlphaPalette(const PaletteCommandContext& context);

// 33508, 33509, 33510. Nothing happens for a true-colour image.
void remapImagePaletteToBrushPalette(PaletteCommandContext& context, const BrushPaletteData& brush);
// Returns true when the brush pixels changed.
bool remapBrushPaletteToImagePalette(PaletteCommandContext& context, BrushPaletteData& brush);
void useBrushPaletteCommand(PaletteCommandContext& context, const BrushPaletteData& brush);

// 33550, 33546, 33548.
void orderPaletteCommand(PaletteCommandContext& context, PaletteOrder order);

// 33585 and 33586.
void incrementForegroundCommand(PaletteCommandContext& context);
void decrementForegroundCommand(PaletteCommandContext& context);

}  // namespace pixmara
