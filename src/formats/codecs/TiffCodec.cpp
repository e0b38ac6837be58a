// TIFF through libtiff over memory. Every page is read: palette and grey
// pages of 1, 2, 4 or 8 bits become palette images, everything else goes
// through libtiff's RGBA reader and becomes a 24-bit image, with an alpha
// plane when the page has an extra (alpha) sample. Writing stores each
// image as a page, losslessly: palette images as palette pages, true
// colour as RGB (RGBA with an unassociated alpha sample when present).

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/PixelPlanes.h"
#include "formats/codecs/TiffMemoryIo.h"

namespace pixmara {

namespace {

// decodeTiff stops after this many pages; any later directories are not read.
constexpr int kMaxPages = 4096;

// Tags of the current directory that choose how a page is read.
struct PageInfo {
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
    uint16_t extraCount = 0, extraType = 0;
    bool tiled = false;
};

// Width and height stay 0 when their tags are missing; imageSizeAllowed then decides.
PageInfo pageInfo(TIFF* tif) {
    PageInfo p;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &p.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &p.height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &p.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &p.bits);
    // A page with no photometric tag is read as min-is-white.
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &p.photometric)) p.photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &p.planar);
    uint16_t* types = nullptr;
    // Only the type of the first extra sample is kept.
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &p.extraCount, &types);
    if (p.extraCount > 0 && types) p.extraType = types[0];
    p.tiled = TIFFIsTiled(tif) != 0;
    return p;
}

// Depths readIndexedPage can unpack into one byte per pixel.
bool lowDepth(uint16_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

// Nominal depth recorded on the image: 2 bits count as 4, and pixels are stored as 8-bit indices
// either way.
int nominalDepth(uint16_t bits) { return bits == 1 ? 1 : bits <= 4 ? 4 : 8; }

// Palette or grey page read strip by strip as scanlines.
bool readIndexedPage(TIFF* tif, const PageInfo& p, CodecImage& image) {
    const int w = int(p.width), h = int(p.height);
    // Whatever the file's depth, each pixel takes one byte.
    if (!image.pixels.Create(8, w, h)) return false;
    const int colours = 1 << p.bits;
    if (p.photometric == PHOTOMETRIC_PALETTE) {
        uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b) return false;
        // Some writers store 8-bit values in the 16-bit map.
        bool eightBit = true;
        // If every entry fits in 8 bits the values are taken as they are, otherwise the high byte
        // is used: 65535 >> 8 = 255.
        for (int i = 0; i < colours; ++i)
            if (r[i] > 255 || g[i] > 255 || b[i] > 255) eightBit = false;
        const int shift = eightBit ? 0 : 8;
        for (int i = 0; i < colours; ++i)
            image.pixels.SetPaletteEntry(i, makeColour(uint8_t(r[i] >> shift), uint8_t(g[i] >> shift), uint8_t(b[i] >> shift)));
    } else {
        setGreyRamp(image.pixels, colours);
        // Min-is-white inverts the ramp: with 1 bit, entry 0 becomes 255 and entry 1 becomes 0.
        if (p.photometric == PHOTOMETRIC_MINISWHITE)
            for (int i = 0; i < colours; ++i) {
                const auto v = uint8_t(255 - (i * 255 / (colours - 1)));
                image.pixels.SetPaletteEntry(i, makeColour(v, v, v));
            }
    }
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    // The scanline must hold w * bits bits, for example at least 5 bytes for 10 pixels of 4 bits,
    // so unpacking stays inside line.
    if (lineBytes <= 0 || uint64_t(lineBytes) * 8 < uint64_t(w) * p.bits) return false;
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes), 0);
    for (int y = 0; y < h; ++y) {
        if (TIFFReadScanline(tif, line.data(), uint32_t(y), 0) < 0) return false;
        unpackRow(line.data(), image.pixels.Row(y), w, p.bits);
    }
    image.bitDepth = nominalDepth(p.bits);
    return true;
}

// 8-bit RGB or RGBA pages in strips, read as scanlines: faster than the
// RGBA reader and free of its premultiplied alpha.
bool readRgbPage(TIFF* tif, const PageInfo& p, CodecImage& image) {
    const int w = int(p.width), h = int(p.height);
    // rgbPage only admits 3 samples, or 4 with an unassociated alpha, so 4 samples always means
    // alpha.
    const bool withAlpha = p.samples == 4;
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    // The conversion loop reads w * samples bytes from each line.
    if (lineBytes < tmsize_t(w) * p.samples) return false;
    if (!image.pixels.Create(24, w, h)) return false;
    if (withAlpha) {
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, w, h)) return false;
    }
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes), 0);
    for (int y = 0; y < h; ++y) {
        if (TIFFReadScanline(tif, line.data(), uint32_t(y), 0) < 0) return false;
        const uint8_t* src = line.data();
        uint8_t* dst = image.pixels.Row(y);
        uint8_t* a = withAlpha ? image.alpha->Row(y) : nullptr;
        for (int x = 0; x < w; ++x, src += p.samples, dst += 3) {
            // TIFF stores red, green, blue; the image rows are blue, green, red.
            dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
            if (a) a[x] = src[3];
        }
    }
    image.bitDepth = 24;
    return true;
}

// Calls TIFFRGBAImageEnd on every return path, but only once Begin has succeeded, which is why
// begun is set after that call.
struct RgbaReader {
    TIFFRGBAImage img{};
    bool begun = false;
    ~RgbaReader() {
        if (begun) TIFFRGBAImageEnd(&img);
    }
};

// The rows of one band of the RGBA reader. Each band decodes every strip or
// tile it touches from the strip's start, so bands end on strip (or tile)
// boundaries: 64-row bands over a single compressed strip of 16,000 rows
// would decode that strip 250 times. The band's buffer stays under 256 MB;
// only a page whose single strip is larger than that is read in smaller bands.
int rgbaBandRows(TIFF* tif, int width, int height) {
    uint32_t blockRows = 0;
    if (TIFFIsTiled(tif)) TIFFGetField(tif, TIFFTAG_TILELENGTH, &blockRows);
    else TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &blockRows);
    constexpr int64_t kMinRows = 64;
    // A missing tag leaves blockRows 0, which is clamped to 1.
    const int64_t block = std::clamp<int64_t>(blockRows, 1, height);
    // The band is 64 rows rounded up to whole blocks: blocks of 8 rows give 64, blocks of 100 give
    // 100, and a 16000-row strip gives 16000.
    int64_t rows = ((kMinRows + block - 1) / block) * block;
    const int64_t cap = std::max<int64_t>(1, (int64_t(256) << 20) / (int64_t(width) * 4));
    // With width 10000 the cap is 268435456 / 40000 = 6710 rows, so a 16000-row strip is read in
    // 64-row bands.
    if (rows > cap) rows = std::min<int64_t>(kMinRows, cap);
    return int(std::clamp<int64_t>(rows, 1, height));
}

// Any other page through libtiff's RGBA reader, a band of rows at a time
// so that no second whole-picture buffer is needed.
bool readRgbaPage(TIFF* tif, const PageInfo& p, CodecImage& image) {
    // The message buffer is 1024 bytes, the size libtiff's RGBA checks write into.
    char message[1024];
    if (!TIFFRGBAImageOK(tif, message)) return false;
    RgbaReader reader;
    if (!TIFFRGBAImageBegin(&reader.img, tif, 0, message)) return false;
    reader.begun = true;
    // Top-left orientation makes raster row 0 the first row of the band.
    reader.img.req_orientation = ORIENTATION_TOPLEFT;
    const int w = int(p.width), h = int(p.height);
    if (!image.pixels.Create(24, w, h)) return false;
    // Any extra sample gives an alpha plane; its values come from the reader's A channel.
    const bool withAlpha = p.extraCount > 0;
    // The RGBA reader premultiplies unassociated alpha; undo that.
    const bool unassociated = withAlpha && p.extraType == EXTRASAMPLE_UNASSALPHA;
    if (withAlpha) {
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, w, h)) return false;
    }
    const int band = rgbaBandRows(tif, w, h);
    std::vector<uint32_t> raster(size_t(w) * size_t(band), 0);
    for (int top = 0; top < h; top += band) {
        const int rows = std::min(band, h - top);
        // row_offset chooses the band's first row; TIFFRGBAImageGet then fills rows lines of width
        // w.
        reader.img.row_offset = top;
        reader.img.col_offset = 0;
        if (!TIFFRGBAImageGet(&reader.img, raster.data(), uint32_t(w), uint32_t(rows))) return false;
        for (int r = 0; r < rows; ++r) {
            const int y = top + r;
            const uint32_t* src = raster.data() + size_t(r) * size_t(w);
            uint8_t* dst = image.pixels.Row(y);
            uint8_t* a = withAlpha ? image.alpha->Row(y) : nullptr;
            for (int x = 0; x < w; ++x, dst += 3) {
                const uint32_t v = src[x];
                const unsigned alpha = TIFFGetA(v);
                unsigned red = TIFFGetR(v), green = TIFFGetG(v), blue = TIFFGetB(v);
                // Alpha 0 would divide by zero and alpha 255 leaves values unchanged, so both are
                // skipped.
                if (unassociated && alpha != 0 && alpha != 255) {
                    // Red 64 at alpha 128 becomes (16320 + 64) / 128 = 128; the rounding term
                    // alpha / 2 and the min keep results within 0 to 255.
                    red = std::min(255u, (red * 255 + alpha / 2) / alpha);
                    green = std::min(255u, (green * 255 + alpha / 2) / alpha);
                    blue = std::min(255u, (blue * 255 + alpha / 2) / alpha);
                }
                dst[0] = uint8_t(blue), dst[1] = uint8_t(green), dst[2] = uint8_t(red);
                if (a) a[x] = uint8_t(alpha);
            }
        }
    }
    image.bitDepth = 24;
    return true;
}

}  // namespace

Decoded<CodecFile> decodeTiff(std::span<const uint8_t> data) {
    if (data.size() < 8) return truncated("TIFF: file header");
    const bool little = data[0] == 'I' && data[1] == 'I', big = data[0] == 'M' && data[1] == 'M';
    // Checks the byte order mark, "II" or "MM", before libtiff is involved.
    if (!little && !big) return badHeader("TIFF: byte order mark");
    TiffMemory memory{data, nullptr, 0, 0};
    // The m in "rm" keeps libtiff from memory-mapping; mapProc would decline anyway.
    TiffPtr tif = openTiffInMemory(memory, "rm");
    if (!tif) return badHeader("TIFF: first directory");
    // Compression bounds how many pixels a byte can carry; a page claiming
    // far more than the file could hold is not allocated.
    const uint64_t pixelBudget = std::max<uint64_t>(uint64_t(data.size()) * 4096, uint64_t(1) << 24);
    uint64_t pixels = 0;
    CodecFile file;
    do {
        const PageInfo p = pageInfo(tif.get());
        if (!imageSizeAllowed(p.width, p.height)) return tooLarge("TIFF: page size");
        pixels += uint64_t(p.width) * p.height;
        if (pixels > pixelBudget) return tooLarge("TIFF: pages hold too many pixels");
        CodecImage image;
        // Pages leave the RGBA reader only for single-sample strip palette or grey data, or 8-bit
        // contiguous strip RGB; anything else, tiled pages included, goes through it.
        const bool indexedPage = (p.photometric == PHOTOMETRIC_PALETTE || p.photometric == PHOTOMETRIC_MINISBLACK ||
                                  p.photometric == PHOTOMETRIC_MINISWHITE) &&
                                 p.samples == 1 && lowDepth(p.bits) && !p.tiled;
        const bool rgbPage = p.photometric == PHOTOMETRIC_RGB && p.bits == 8 && !p.tiled &&
                             p.planar == PLANARCONFIG_CONTIG &&
                             (p.samples == 3 || (p.samples == 4 && p.extraType == EXTRASAMPLE_UNASSALPHA));
        bool ok = false;
        if (indexedPage) ok = readIndexedPage(tif.get(), p, image);
        else if (rgbPage) ok = readRgbPage(tif.get(), p, image);
        else ok = readRgbaPage(tif.get(), p, image);
        if (!ok) return unsupported("TIFF: page layout or damaged strips");
        file.images.push_back(std::move(image));
        // Tested after the push, so at most kMaxPages images are kept.
        if (file.images.size() >= size_t(kMaxPages)) break;
    } while (TIFFReadDirectory(tif.get()));
    if (file.images.empty()) return badHeader("TIFF: no pages");
    return file;
}

namespace {

// Sets each tag before the first scanline; TIFFWriteDirectory then closes the page so the next
// call starts a new one.
bool writePage(TIFF* tif, const CodecImage& image, int page, int pages) {
    const int w = image.width(), h = image.height();
    const bool indexed = image.pixels.GetBitCount() == 8;
    const bool withAlpha = !indexed && image.alpha && image.alpha->Width() == w && image.alpha->Height() == h;
    // Indexed depths of 2 or 3 bits are stored as 4.
    const int bits = indexed ? (image.bitDepth <= 1 ? 1 : image.bitDepth <= 4 ? 4 : 8) : 8;
    const int samples = indexed ? 1 : withAlpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(bits));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, indexed ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    // Palette pages use LZW; RGB pages use Deflate with a horizontal predictor.
    TIFFSetField(tif, TIFFTAG_COMPRESSION, indexed ? COMPRESSION_LZW : COMPRESSION_ADOBE_DEFLATE);
    if (!indexed) {
        // Zip quality 1 is the fastest Deflate level.
        TIFFSetField(tif, TIFFTAG_ZIPQUALITY, 1);
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }
    if (pages > 1) {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Pages are numbered from 0, together with the page count.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(pages));
    }
    if (withAlpha) {
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    if (indexed) {
        const int colours = 1 << bits;
        const auto n = static_cast<size_t>(colours);
        std::vector<uint16_t> r(n, 0), g(n, 0), b(n, 0);
        for (int i = 0; i < colours; ++i) {
            const uint32_t c = image.pixels.GetPaletteEntry(i);
            // Multiplying by 257 spreads 8 bits over 16: 255 becomes 65535 and 128 becomes 32896,
            // which readIndexedPage shifts back down by 8.
            r[size_t(i)] = uint16_t(colourRed(c) * 257);
            g[size_t(i)] = uint16_t(colourGreen(c) * 257);
            b[size_t(i)] = uint16_t(colourBlue(c) * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    // Passing 0 lets libtiff choose the rows per strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));

    // The line holds w * samples bytes plus 8 spare ones.
    std::vector<uint8_t> line(size_t(w) * size_t(samples) + 8, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = image.pixels.Row(y);
        if (indexed) {
            packRow(src, line.data(), w, bits);
        } else {
            uint8_t* dst = line.data();
            const uint8_t* a = withAlpha ? image.alpha->Row(y) : nullptr;
            for (int x = 0; x < w; ++x, src += 3) {
                *dst++ = src[2], *dst++ = src[1], *dst++ = src[0];
                if (a) *dst++ = a[x];
            }
        }
        // Rows are written in order from 0, which sequential scanline writing requires.
        if (TIFFWriteScanline(tif, line.data(), uint32_t(y), 0) < 0) return false;
    }
    return TIFFWriteDirectory(tif) != 0;
}

}  // namespace

bool encodeTiff(const CodecFile& file, ByteWriter& out) {
    if (file.images.empty()) return false;
    for (const CodecImage& image : file.images) {
        // The depths are checked before anything is written, so a rejected file leaves out
        // untouched.
        const int bits = image.pixels.GetBitCount();
        if (bits != 8 && bits != 24) return false;
    }
    // base records the writer's size, so the TIFF's own offsets start at zero after any earlier
    // bytes.
    TiffMemory memory{{}, &out, 0, out.size()};
    TiffPtr tif = openTiffInMemory(memory, "w");
    if (!tif) return false;
    const int pages = int(file.images.size());
    for (int i = 0; i < pages; ++i)
        if (!writePage(tif.get(), file.images[size_t(i)], i, pages)) return false;
    tif.reset();  // flushes
    return true;
}

}  // namespace pixmara
