#pragma once
// Small helpers the own-code decoders and encoders share: building the
// buffers of a CodecImage, and picking the source image of an encoder.

#include <cstdint>

#include "formats/CodecImage.h"

namespace pixmara::codec {

// A palette image of the given nominal depth (1, 4 or 8): an 8-bit index
// buffer (all index 0) whose colour table is black beyond what the caller
// sets. False when the size is not allowed.
bool makePaletteImage(CodecImage& image, int width, int height, int depth);
// A 24-bit image, white. False when the size is not allowed.
bool makeTrueColourImage(CodecImage& image, int width, int height);
// An 8-bit alpha plane of the image's size with a grey-ramp colour table,
// every value 255.
bool addAlphaPlane(CodecImage& image);

// A file holding just this image.
inline CodecFile singleImageFile(CodecImage image) {
    CodecFile file;
    file.images.push_back(std::move(image));
    return file;
}

// The first image of a file when it holds usable pixels (8 or 24 bits).
const CodecImage* firstImage(const CodecFile& file);

// Sets table entry `index` from blue, green, red bytes.
inline void setEntryBgr(COXDIB& dib, int index, const uint8_t* bgr) {
    dib.SetPaletteEntry(index, makeColour(bgr[2], bgr[1], bgr[0]));
}

}  // namespace pixmara::codec
