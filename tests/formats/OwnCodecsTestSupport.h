#pragma once
// Shared helpers of the BMP, TGA, PCX, WBMP, TIM2 and PMX tests: test
// pictures, conversion of buffers to RGB for comparison with PPM files
// written by ImageMagick, and running ImageMagick on files we wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "formats/CodecImage.h"
#include "support/TestFiles.h"

namespace pixmara::test {

// RGB bytes, top row first, of an 8-bit palette or 24-bit buffer.
inline std::vector<uint8_t> rgbOf(const COXDIB& dib) {
    std::vector<uint8_t> rgb;
    const int w = dib.Width(), h = dib.Height();
    rgb.reserve(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = dib.Row(y);
        for (int x = 0; x < w; ++x) {
            if (dib.GetBitCount() == 24) {
                rgb.insert(rgb.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
            } else {
                const uint32_t c = dib.GetPaletteEntry(row[x]);
                rgb.insert(rgb.end(), {colourRed(c), colourGreen(c), colourBlue(c)});
            }
        }
    }
    return rgb;
}

// The grey values of an 8-bit plane as RGB triples (as a grey PPM holds them).
inline std::vector<uint8_t> greyRgbOf(const COXDIB& plane) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < plane.Height(); ++y)
        for (int x = 0; x < plane.Width(); ++x) rgb.insert(rgb.end(), 3, plane.Row(y)[x]);
    return rgb;
}

// Compares RGB bytes with a PPM file and reports the first differing pixel.
inline ::testing::AssertionResult sameAsPpm(const std::vector<uint8_t>& rgb, int width, int height,
                                            const std::string& ppmPath) {
    const RgbImage expected = readPpm(ppmPath);
    if (expected.width != width || expected.height != height)
        return ::testing::AssertionFailure() << "size " << width << "x" << height << " but " << ppmPath << " is "
                                             << expected.width << "x" << expected.height;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (rgb[i] != expected.rgb[i] || rgb[i + 1] != expected.rgb[i + 1] || rgb[i + 2] != expected.rgb[i + 2]) {
            const size_t p = i / 3;
            return ::testing::AssertionFailure()
                   << "pixel (" << p % size_t(width) << "," << p / size_t(width) << ") is " << int(rgb[i]) << ","
                   << int(rgb[i + 1]) << "," << int(rgb[i + 2]) << " but " << ppmPath << " holds "
                   << int(expected.rgb[i]) << "," << int(expected.rgb[i + 1]) << "," << int(expected.rgb[i + 2]);
        }
    }
    return ::testing::AssertionSuccess();
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Lets ImageMagick read `input` and write an 8-bit PPM (or, with
// alphaOnly, its alpha channel as a grey PPM). -auto-orient because this
// ImageMagick reports a TGA's bottom-left origin as an orientation
// instead of flipping the rows.
inline bool imageMagickToPpm(const std::string& input, const std::string& ppm, bool alphaOnly = false) {
    const std::string command = "convert '" + input + "' -auto-orient" + (alphaOnly ? " -alpha extract" : "") +
                                " -depth 8 -type TrueColor 'ppm:" + ppm + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The same through ffmpeg, for files this ImageMagick misreads.
inline bool ffmpegToPpm(const std::string& input, const std::string& ppm) {
    const std::string command =
        "ffmpeg -loglevel error -y -i '" + input + "' -pix_fmt rgb24 '" + ppm + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A true-colour test picture with every pixel different in some channel.
inline CodecImage trueColourPicture(int width, int height) {
    CodecImage image;
    image.bitDepth = 24;
    image.pixels.Create(24, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixels.Row(y) + x * 3;
            p[0] = uint8_t(x * 11 + y * 3);
            p[1] = uint8_t(y * 19 + 7);
            p[2] = uint8_t(x * 5 ^ y * 13);
        }
    return image;
}

// A palette picture of nominal depth 1, 4 or 8 using every index allowed
// by the depth, with a palette of distinct colours.
inline CodecImage palettePicture(int width, int height, int depth) {
    CodecImage image;
    image.bitDepth = depth;
    image.pixels.Create(8, width, height);
    const int colours = 1 << depth;
    for (int i = 0; i < 256; ++i)
        image.pixels.SetPaletteEntry(i, i < colours ? makeColour(uint8_t(i * 37 + 5), uint8_t(255 - i * 3), uint8_t(i * 91))
                                                    : 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.Row(y)[x] = uint8_t((x * 7 + y * 3) % colours);
    return image;
}

// An alpha plane with a ramp of values.
inline COXDIB alphaRamp(int width, int height) {
    COXDIB alpha;
    alpha.Create(8, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) alpha.Row(y)[x] = uint8_t((x * 23 + y * 41) & 255);
    return alpha;
}

inline std::vector<uint8_t> indicesOf(const COXDIB& dib) {
    std::vector<uint8_t> out;
    for (int y = 0; y < dib.Height(); ++y) out.insert(out.end(), dib.Row(y), dib.Row(y) + dib.Width());
    return out;
}

}  // namespace pixmara::test
