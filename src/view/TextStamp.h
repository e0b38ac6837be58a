#pragma once
// The Text tool's stamp: a line of text in a chosen font, drawn by the
// platform's text renderer and kept like a brush, one set per depth
// (palette indexes, or red, green, blue), with its handle at the centre so
// the text is centred on the cursor. Pixels equal to the background colour
// are transparent.

#include <cstdint>
#include <string>

#include "brush/Brush.h"
#include "platform/TextRasteriser.h"

namespace pixmara {

class COXDIB;

// The text settings of the painter.
struct TextSettings {
    std::string text;
    std::string faceName;
    int size = 20;  // character height in pixels, 8 to 72
    bool bold = false, italic = false, underline = false, strikeOut = false;

    platform::TextFont font() const { return {faceName, size, bold, italic, underline, strikeOut}; }
};

// Height of the off-screen bitmap the text is drawn on.
constexpr int kTextBitmapHeight = 144;

// The colours the text is drawn with: red, green, blue of the foreground and
// background, and for palette images the background index and the palette.
struct TextColours {
    uint32_t foreground = 0, background = 0xFFFFFF;  // colour references
    uint8_t backgroundIndex = 0;
    const uint32_t* palette = nullptr;  // palette images: colour references
    int paletteCount = 0;
};

// Turns a drawn bitmap into a stamp set: the text's block is w x h with
// w = measured width + measured height / 2 - 1 (room for slanted letters),
// or twice the image width when the image is narrower than that, and
// h = the measured height. Palette sets take the background index for
// pixels of exactly the background colour and the nearest palette colour
// for every other pixel. False (set untouched) when there is nothing to keep.
bool textStampFromBitmap(BrushSet& set, const platform::TextBitmap& bitmap, int imageWidth,
                         const TextColours& colours);

class TextStamp {
public:
    TextSettings settings;
    BrushSet paletteSet{false};
    BrushSet trueColourSet{true};

    BrushSet& set(bool trueColour) { return trueColour ? trueColourSet : paletteSet; }

    // Draws settings.text for `image` (its width and depth) with the given
    // colours into the set of the image's depth, replacing the old stamp.
    // False, keeping the old stamp, when there is no text to draw.
    bool build(platform::TextRasteriser& rasteriser, const COXDIB& image, const TextColours& colours);
};

}  // namespace pixmara
