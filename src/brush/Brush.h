#pragma once
// The one brush of the program. It keeps two independent sets, one for
// palette images (one byte, a palette index, per pixel) and one for
// true-colour images (three bytes, red, green, blue, per pixel); the set in
// use is the one matching the depth of the image being edited. A brush pixel
// equal to the document's background colour is transparent.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixmara {

class COXDIB;
class CAnimDoc;

// The colours a brush is built with: the document's colour references and,
// for true colour, the colour table entries at those indexes (colour
// references, red in the low byte).
struct BrushColours {
    uint8_t foreground = 1, background = 0;
    uint32_t foregroundColour = 0, backgroundColour = 0xFFFFFF;
};
BrushColours brushColoursOf(const CAnimDoc& doc);

// The image pixels under the brush preview, to put back when the preview
// moves or goes away. `image` only identifies the image the pixels came from.
struct PreviewBacking {
    std::vector<uint8_t> pixels;  // width x height (x 3 for true colour), rows from the top
    int x = 0, y = 0;             // the image point the backing was taken at
    bool dirty = true;            // true: holds nothing valid
    bool drawn = false;           // a preview stamp was drawn over it
    const COXDIB* image = nullptr;
    int imageWidth = 0, imageHeight = 0;
};

// The grabbed brush "Restore Previous Brush" brings back.
struct PreviousBrush {
    std::vector<std::vector<uint8_t>> frames;
    int width = 0, height = 0, handleX = 0, handleY = 0;
    std::optional<std::array<uint32_t, 256>> palette;
    uint32_t transparent = 0;
    bool empty = true;
};

struct BrushSet {
    explicit BrushSet(bool isTrueColour) : trueColour(isTrueColour) {}

    bool trueColour;
    std::vector<std::vector<uint8_t>> frames;  // each width x height x bytesPerPixel()
    int width = 0, height = 0;
    int handleX = 0, handleY = 0;  // placement: left = x + handleX - width, top = y + handleY - height
    int currentFrame = 0;
    bool neverChosen = true;
    uint32_t transparent = 0;  // palette set: index; true-colour set: colour reference
    std::optional<std::array<uint32_t, 256>> palette;  // palette set only; none for custom shapes
    PreviewBacking preview;
    PreviousBrush previous;

    int bytesPerPixel() const { return trueColour ? 3 : 1; }
    bool usable() const { return !neverChosen && width > 0 && height > 0 && !frames.empty(); }
    // Pixels of the frame stamped next.
    const uint8_t* pixels() const;
    uint8_t* pixels();
    int left(int x) const { return x + handleX - width; }
    int top(int y) const { return y + handleY - height; }
};

enum BrushMode : uint8_t {
    kBrushNone = 0,         // single pixels set directly, no stamping
    kBrushGrabbed = 1,
    kBrushBuiltIn = 2,
    kBrushCustom = 3,
    kBrushChooseSquare = 4,  // dragging out a custom square
    kBrushChooseRound = 5,   // dragging out a custom round shape
};

// Rectangle (right and bottom exclusive) and kind of the last custom shape.
struct CustomShape {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool round = false;
    bool valid = false;
};

// Largest custom brush side.
constexpr int kMaxCustomBrushSide = 100;

class Brush {
public:
    BrushSet paletteSet{false};
    BrushSet trueColourSet{true};

    uint8_t mode = kBrushBuiltIn;
    int selectedShape = 1300;
    struct Choice {
        uint8_t mode;
        int shape;
    };
    Choice savedPalette{kBrushNone, 1300};
    Choice savedTrueColour{kBrushBuiltIn, 1300};
    CustomShape custom;
    bool singleColour = false;

    BrushSet& set(bool trueColour) { return trueColour ? trueColourSet : paletteSet; }
    const BrushSet& set(bool trueColour) const { return trueColour ? trueColourSet : paletteSet; }

    // Builds the built-in shape `id` (an id not in the table is built as a
    // single pixel) for one set with the given colours.
    void buildBuiltIn(int id, bool trueColour, const BrushColours& colours);
    // Builds a custom square or round brush from a rectangle.
    void buildCustom(const CustomShape& shape, bool trueColour, const BrushColours& colours);
    // Copies the set's brush into its previous brush (not for a set never
    // built). Brushes with more frames than the document are cut to its count.
    void saveAsPrevious(bool trueColour, int documentFrameCount);
    // "R": swaps in the previous brush (palette set: the current brush becomes
    // the previous one; true-colour set: only when the current brush is a
    // grabbed one). False when there is no previous brush.
    bool restorePrevious(bool trueColour, int documentFrameCount);
    // Follows a foreground or background change.
    void refreshForColours(bool trueColour, const BrushColours& colours);
    // Every non-transparent pixel of every frame becomes the foreground colour.
    void recolourSingle(bool trueColour, const BrushColours& colours);
    // Puts a grabbed, loaded or transformed brush into a set; brush mode 1.
    void install(bool trueColour, std::vector<std::vector<uint8_t>> frames, int width, int height, int handleX,
                 int handleY, std::optional<std::array<uint32_t, 256>> palette, uint32_t transparent);
    // The edited image changed between palette and true colour: the current
    // mode and shape are kept for the depth left, the saved pair of the
    // depth entered becomes current.
    void switchDepth(bool toTrueColour);
    // Next frame of an animated brush, wrapping.
    void advanceFrame(bool trueColour);

private:
    void rebuildFromMask(bool trueColour, const std::vector<uint8_t>& mask, int width, int height,
                         const BrushColours& colours);
};

// A brush pixel's transparent value for a set: the background index, or
// the background colour.
inline uint32_t transparentValue(bool trueColour, const BrushColours& c) {
    return trueColour ? c.backgroundColour : c.background;
}

}  // namespace pixmara
