#pragma once
// Composing the frames of a GIF into the pictures a viewer shows: each
// frame is placed at its offset on the logical screen and drawn over what
// the previous frame's disposal left (0 and 1 keep it, 2 clears the
// frame's area, 3 restores what was there before).
//
// Every frame becomes an 8-bit palette image with its own colour table.
// Where the composed picture shows colours from earlier frames that the
// frame's table lacks, they are added to its palette; only when a frame
// would need more than 256 colours does the whole file become true colour.

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/CodecImage.h"

namespace pixmara::gif {

struct RawColour {
    uint8_t r, g, b;
    bool operator==(const RawColour&) const = default;
};

// One frame as stored: its rectangle, indices, colour table and control block.
struct RawFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<RawColour> colours;
    int disposal = 0, delay = 0, transparent = -1;
};

struct ScreenInfo {
    int width = 0, height = 0;
    int background = 0;  // the screen's background index, in the global table
};

// One picture per frame, each the size of the screen; nullopt when
// memory runs out.
std::optional<std::vector<CodecImage>> composeFrames(const std::vector<RawFrame>& frames, const ScreenInfo& screen);

}  // namespace pixmara::gif
