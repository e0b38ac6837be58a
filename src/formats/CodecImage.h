#pragma once
// What an image codec reads from or writes to a file: a list of images,
// each with its nominal depth, pixels, palette, transparency, optional
// alpha plane and layers, and the animation fields GIF keeps.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/ByteStream.h"
#include "image/COXDIB.h"
#include "image/Layer.h"
#include "image/PhotoMetadata.h"

namespace pixmara {

struct CodecImage {
    // 1, 4, 8 or 24. Palette images are always held as 8-bit index buffers
    // (indices below 2 or 16 for depths 1 and 4); their colour table holds
    // the palette. True-colour images are 24-bit buffers (blue, green, red).
    int bitDepth = 24;
    COXDIB pixels;
    int transparentIndex = -1;                   // palette images; -1 for none
    std::optional<uint32_t> transparentColour;   // 24-bit images (red in the low byte)
    std::optional<COXDIB> alpha;                 // 8-bit plane, same size; 255 opaque
    std::vector<Layer> layers;
    int delay = 0;                               // hundredths of a second (GIF)
    int disposal = 0;                            // GIF disposal code
    int left = 0, top = 0;                       // position on the logical screen (GIF, when encoding)

    int width() const { return pixels.Width(); }
    int height() const { return pixels.Height(); }
};

struct CodecFile {
    std::vector<CodecImage> images;
    int loopCount = -1;     // GIF: -1 writes no loop extension, 0 loops forever
    std::string comment;    // GIF comment
    bool reduceFrames = false;  // GIF: pixels a frame leaves as the screen shows them are written transparent
    bool cursor = false;    // ICO codec: write/read a .cur file
    int jpegQuality = 90;   // JPEG: quality 1..100
    PhotoMetadata metadata; // JPEG: EXIF and colour profile; PNG: the colour profile
};

}  // namespace pixmara
