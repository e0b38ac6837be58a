#pragma once
// Text drawn by the platform's font renderer. The engine asks for a line of
// text in a font, drawn on an off-screen bitmap of a given size cleared to a
// background colour, and gets the pixels back with the text's measured
// extent. The Qt implementation draws with QPainter; tests use a fake.

#include <cstdint>
#include <string>
#include <vector>

namespace pixmara::platform {

struct TextFont {
    std::string faceName;
    int size = 20;  // character height in pixels (not the cell height)
    bool bold = false;  // weight 700, else 400
    bool italic = false, underline = false, strikeOut = false;
};

// A drawn bitmap: width x height pixels of red, green, blue, rows from the
// top, and the extent the text measured (which may be larger than the bitmap).
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    int textWidth = 0, textHeight = 0;
};

class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    // Every font family installed, in the order the list shows them.
    virtual std::vector<std::string> families() = 0;
    // Draws `text` (UTF-8) at (0, 0) in the foreground colour on a bitmap of
    // width x height cleared to the background colour (colours as colour
    // references, red in the low byte).
    virtual TextBitmap draw(const std::string& text, const TextFont& font, int width, int height,
                            uint32_t foreground, uint32_t background) = 0;
};

}  // namespace pixmara::platform
