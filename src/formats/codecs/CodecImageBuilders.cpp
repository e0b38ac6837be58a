/*
 * Sets up the pixel and alpha buffers of a CodecImage for decoders and picks the image an encoder
 * writes from; each builder returns false when its buffer cannot be created.
 */
#include "formats/codecs/CodecImageBuilders.h"

#include <cstring>

namespace pixmara::codec {

bool makePaletteImage(CodecImage& image, int width, int height, int depth) {
    if (!image.pixels.Create(8, width, height)) return false;
    // Every table entry is cleared first, so entries that a file does not set hold 0.
    for (int i = 0; i < 256; ++i) image.pixels.SetPaletteEntry(i, 0);
    // The buffer is always 8-bit; bitDepth keeps the depth the file used, which encodeBmp reads to
    // pack the indices again.
    image.bitDepth = depth;
    return true;
}

bool makeTrueColourImage(CodecImage& image, int width, int height) {
    if (!image.pixels.Create(24, width, height)) return false;
    image.bitDepth = 24;
    return true;
}

bool addAlphaPlane(CodecImage& image) {
    COXDIB alpha;
    if (!alpha.Create(8, image.width(), image.height())) return false;
    for (int k = 0; k < 256; ++k) alpha.SetPaletteEntry(k, makeColour(uint8_t(k), uint8_t(k), uint8_t(k)));
    // Starts fully opaque, so a decoder need only write where alpha is known.
    std::memset(alpha.GetBits(), 255, size_t(alpha.ImageSize()));
    alpha.flags = 1;
    image.alpha = std::move(alpha);
    return true;
}

const CodecImage* firstImage(const CodecFile& file) {
    if (file.images.empty()) return nullptr;
    const CodecImage& image = file.images.front();
    const int bits = image.pixels.GetBitCount();
    if (bits != 8 && bits != 24) return nullptr;
    return &image;
}

}  // namespace pixmara::codec
