#pragma once
// ImageMagick as the reference reader in codec tests: it decodes a file
// (or one frame of it) to PPM, and the test compares pixels with ours.

#include <string>

#include "formats/CodecImage.h"
#include "support/TestFiles.h"

namespace pixmara::test {

// Runs ImageMagick's convert with the arguments; true on exit status 0.
bool runConvert(const std::string& arguments);

// The colour channels of `file` (with an optional frame suffix such as
// "[2]" and extra options placed before the output), alpha dropped.
RgbImage magickRgb(const TempFolder& temp, const std::string& file, const std::string& options = "");
// The alpha channel of `file` as grey levels (255 where opaque).
RgbImage magickAlpha(const TempFolder& temp, const std::string& file, const std::string& options = "");

// The colours of a decoded image, top row first (palette images through
// their colour table).
RgbImage rgbOf(const CodecImage& image);
// The alpha of a decoded image: its plane, or 0 where a palette pixel is
// the transparent index, 255 elsewhere.
RgbImage alphaOf(const CodecImage& image);

// Largest difference of any sample; sizes must match (else 256).
int maxDifference(const RgbImage& a, const RgbImage& b);
// Largest colour difference over pixels that are opaque in `alpha`.
int maxDifferenceWhereOpaque(const RgbImage& a, const RgbImage& b, const RgbImage& alpha);

// Writes bytes to a file in the folder and returns its path.
std::string writeTemp(const TempFolder& temp, const std::string& name, const std::vector<uint8_t>& bytes);

// An 8-bit palette image of the given size, nominal depth and pattern of
// indices below 2, 16 or 256, with a distinct colour per index.
CodecImage makePaletteImage(int width, int height, int depth, int seed = 0);
// A 24-bit image with a smooth pattern, optionally with a varying alpha plane.
CodecImage makeTrueColourImage(int width, int height, bool withAlpha, int seed = 0);

}  // namespace pixmara::test
