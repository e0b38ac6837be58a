/*
 * Decodes files through ImageMagick's convert into 8-bit PPM files in a test folder, reads them
 * back with readPpm, and turns decoded CodecImage buffers into the same RgbImage layout so a test
 * can measure the largest sample difference. A failed convert run yields an empty RgbImage, which
 * both difference functions report as 256, above any real byte difference. The two generators
 * build palette and true-colour pictures whose pixels follow simple formulas of x, y and a seed.
 */
#include "formats/MagickReference.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>

#include "formats/codecs/PixelPlanes.h"

namespace pixmara::test {

namespace {

// Opening /usr/bin/convert for reading only tests that it exists; otherwise the bare name is
// looked up through the shell's path.
std::string convertProgram() {
    // The real program; a wrapper earlier on the path may change PPM output.
    std::ifstream real("/usr/bin/convert");
    return real ? "/usr/bin/convert" : "convert";
}

std::string nextName(const TempFolder& temp, const char* stem) {
    // One counter serves both stems and every folder, so successive calls give rgb0.ppm,
    // alpha1.ppm, rgb2.ppm and so on; being atomic, threads still get distinct numbers.
    static std::atomic<int> counter{0};
    return temp.file(std::string(stem) + std::to_string(counter++) + ".ppm");
}

}  // namespace

bool runConvert(const std::string& arguments) {
    // The arguments reach the shell as they are, so callers wrap paths in single quotes; stderr is
    // discarded.
    const std::string command = convertProgram() + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

RgbImage magickRgb(const TempFolder& temp, const std::string& file, const std::string& options) {
    const std::string out = nextName(temp, "rgb");
    // Options sit between input and output so a frame suffix or setting applies to what is read;
    // -alpha off and -depth 8 keep three 8-bit samples per pixel.
    if (!runConvert("'" + file + "' " + options + " +set comment -alpha off -depth 8 '" + out + "'")) return {};
    return readPpm(out);
}

RgbImage magickAlpha(const TempFolder& temp, const std::string& file, const std::string& options) {
    const std::string out = nextName(temp, "alpha");
    // -alpha extract writes alpha as grey, three equal samples per pixel, the layout alphaOf also
    // produces.
    if (!runConvert("'" + file + "' " + options + " +set comment -alpha extract -depth 8 '" + out + "'")) return {};
    return readPpm(out);
}

RgbImage rgbOf(const CodecImage& image) {
    RgbImage out;
    out.width = image.width();
    out.height = image.height();
    out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
    // An 8-bit buffer holds palette indices; any other bit count is read as three bytes per pixel.
    const bool indexed = image.pixels.GetBitCount() == 8;
    uint8_t* dst = out.rgb.data();
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = image.pixels.Row(y);
        for (int x = 0; x < out.width; ++x, dst += 3) {
            if (indexed) {
                const uint32_t c = image.pixels.GetPaletteEntry(row[x]);
                dst[0] = colourRed(c), dst[1] = colourGreen(c), dst[2] = colourBlue(c);
            } else {
                // The buffer stores blue, green, red: bytes 10, 20, 30 become red 30, green 20,
                // blue 10.
                dst[0] = row[x * 3 + 2], dst[1] = row[x * 3 + 1], dst[2] = row[x * 3];
            }
        }
    }
    return out;
}

RgbImage alphaOf(const CodecImage& image) {
    RgbImage out;
    out.width = image.width();
    out.height = image.height();
    out.rgb.assign(size_t(out.width) * size_t(out.height) * 3, 255);
    const bool indexed = image.pixels.GetBitCount() == 8;
    uint8_t* dst = out.rgb.data();
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = image.pixels.Row(y);
        const uint8_t* a = image.alpha ? image.alpha->Row(y) : nullptr;
        for (int x = 0; x < out.width; ++x, dst += 3) {
            uint8_t v = 255;
            // An alpha plane takes precedence over the transparent index; with transparentIndex 3
            // and no plane, index 3 gives 0 and every other index 255.
            if (a) v = a[x];
            else if (indexed && image.transparentIndex >= 0 && row[x] == image.transparentIndex) v = 0;
            dst[0] = dst[1] = dst[2] = v;
        }
    }
    return out;
}

int maxDifference(const RgbImage& a, const RgbImage& b) {
    // 256 is one more than any possible byte difference, so mismatched sizes or an empty result
    // fail any threshold up to 255.
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) worst = std::max(worst, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
    return worst;
}

int maxDifferenceWhereOpaque(const RgbImage& a, const RgbImage& b, const RgbImage& alpha) {
    if (a.width != b.width || a.height != b.height || alpha.width != a.width || alpha.height != a.height ||
        a.rgb.empty())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        if (alpha.rgb[i / 3 * 3] == 255) worst = std::max(worst, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
    return worst;
}

std::string writeTemp(const TempFolder& temp, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = temp.file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

CodecImage makePaletteImage(int width, int height, int depth, int seed) {
    CodecImage image;
    image.bitDepth = depth;
    image.pixels.Create(8, width, height);
    // Entries beyond the depth's count stay unset; index (x, y) is (3x + 5y + seed) % colours, so
    // depth 4, seed 0 gives 11 at (2, 1).
    const int colours = depth <= 1 ? 2 : depth <= 4 ? 16 : 256;
    for (int i = 0; i < colours; ++i)
        image.pixels.SetPaletteEntry(i, makeColour(uint8_t(i * 37 + seed), uint8_t(255 - i), uint8_t(i * 11 + 7)));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.pixels.Row(y);
        for (int x = 0; x < width; ++x) row[x] = uint8_t((x * 3 + y * 5 + seed) % colours);
    }
    return image;
}

CodecImage makeTrueColourImage(int width, int height, bool withAlpha, int seed) {
    CodecImage image;
    image.bitDepth = 24;
    image.pixels.Create(24, width, height);
    if (withAlpha) {
        image.alpha.emplace();
        createAlphaPlane(*image.alpha, width, height);
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.pixels.Row(y);
        for (int x = 0; x < width; ++x) {
            // Byte order is blue, green, red, matching what rgbOf reads; alpha at (1, 1) is 13 +
            // 29 = 42.
            row[x * 3] = uint8_t(x * 7 + seed);
            row[x * 3 + 1] = uint8_t(y * 9);
            row[x * 3 + 2] = uint8_t((x ^ y) * 5);
            if (withAlpha) image.alpha->Row(y)[x] = uint8_t((x * 13 + y * 29) % 256);
        }
    }
    return image;
}

}  // namespace pixmara::test
