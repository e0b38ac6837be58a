#pragma once
// What the "Save As" format dialog knows about a document, the pictures of
// what a format or a document holds, and the verdict of a format's checks.

#include <array>
#include <string>

namespace pixmara {

// The columns of the capability pictures.
enum Capability : int { kCapAnimation = 0, kCapAlpha, kCapLayers, kCapTrueColour, kCapPalette };
constexpr int kCapabilityCount = 5;
using Capabilities = std::array<bool, kCapabilityCount>;

struct SaveAsFacts {
    bool currentHasLayers = false;  // the current frame has one or more layers
    bool currentHasAlpha = false;
    bool isAnimation = false;       // more than one frame, never in a batch
    bool isBatch = false;
    bool depthsVary = false;        // some frame's depth differs from the current one's
    bool currentTooBig = false;     // wider or higher than 255 pixels
    bool anyTwoColour = false, anySixteenColour = false, any256Colour = false, anyTrueColour = false;
    bool anyHasAlpha = false;
    bool anyHasLayers = false;      // some frame has more than one layer
    bool anyTooBig = false;
    int currentDepth = 24;

    bool anyPaletteDepth() const { return anyTwoColour || anySixteenColour || any256Colour; }
};

struct SaveAsCheck {
    bool possible = true;
    std::string text;  // the refusal alone, or the notes joined in order
};

// One format's rules: whether it can hold the document and what will be
// lost. saveAll means "Save all anim frames seperately" is checked.
using SaveAsCheckFn = SaveAsCheck (*)(const SaveAsFacts& facts, bool saveAll);

}  // namespace pixmara
