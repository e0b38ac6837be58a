// PNG through libpng. Every colour type and bit depth is read: 16-bit
// samples are reduced to 8, palette and low-depth grey images become 8-bit
// index buffers, images with an alpha channel (or a tRNS colour on a
// true-colour image) become 24-bit images with an alpha plane. Writing
// keeps palette images as palette PNGs (tRNS for the transparent index)
// and writes true colour as RGB, or RGBA when there is an alpha plane.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/CodecImageBuilders.h"
#include "formats/codecs/PixelPlanes.h"

namespace pixmara {

namespace {

struct MemoryInput {
    std::span<const uint8_t> data;
    size_t pos = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > in->data.size() - in->pos) png_error(png, "read past end of data");
    std::memcpy(out, in->data.data() + in->pos, length);
    in->pos += length;
}

void writeToBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<ByteWriter*>(png_get_io_ptr(png))->write(data, length);
}
void flushNothing(png_structp) {}

[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// Owns the libpng read or write structures.
struct PngReadHandle {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadHandle() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};
struct PngWriteHandle {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriteHandle() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// What the header says and how the rows will be laid out after the
// transformations set up for it.
struct PngLayout {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    bool indexed = false;  // rows are one palette or grey index per byte
    bool withAlpha = false;  // rows are BGRA
    int nominalDepth = 24;
    int transparentIndex = -1;
};

void splitBgra(const uint8_t* src, int w, uint8_t* dst, uint8_t* a) {
    for (int x = 0; x < w; ++x, src += 4, dst += 3) {
        dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
        a[x] = src[3];
    }
}

// Runs the libpng part of decoding; longjmps out of it on any error.
// Only trivially destructible locals live here.
bool decodeRows(png_structp png, png_infop info, PngLayout& layout, CodecImage& image,
                std::vector<uint8_t>& scratch, size_t dataSize) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &layout.width, &layout.height, &layout.bitDepth, &layout.colourType,
                 &layout.interlace, nullptr, nullptr);
    if (!imageSizeAllowed(layout.width, layout.height)) return false;
    // Deflate expands at most about 1032:1, so a header claiming more raw
    // data than the file could hold is rejected before allocating.
    const uint64_t rawRow = (uint64_t(layout.width) * uint64_t(png_get_channels(png, info)) *
                                 uint64_t(layout.bitDepth) + 7) / 8 + 1;
    if (rawRow * layout.height > uint64_t(dataSize) * 1100 + (1u << 20)) return false;

    const int ct = layout.colourType;
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (layout.bitDepth == 16) png_set_strip_16(png);

    if (ct == PNG_COLOR_TYPE_PALETTE) {
        layout.indexed = true;
        layout.nominalDepth = layout.bitDepth == 1 ? 1 : layout.bitDepth <= 4 ? 4 : 8;
        if (layout.bitDepth < 8) png_set_packing(png);
        if (hasTrns) {
            png_bytep alphas = nullptr;
            int count = 0;
            png_get_tRNS(png, info, &alphas, &count, nullptr);
            for (int i = 0; alphas && i < count; ++i)
                if (alphas[i] == 0) {
                    layout.transparentIndex = i;
                    break;
                }
        }
    } else if (ct == PNG_COLOR_TYPE_GRAY) {
        layout.indexed = true;
        layout.nominalDepth = layout.bitDepth == 1 ? 1 : layout.bitDepth <= 4 ? 4 : 8;
        if (layout.bitDepth < 8) png_set_packing(png);
        if (hasTrns) {
            png_color_16p grey = nullptr;
            png_get_tRNS(png, info, nullptr, nullptr, &grey);
            if (grey) layout.transparentIndex = layout.bitDepth == 16 ? grey->gray >> 8 : grey->gray;
        }
    } else {
        if (ct == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        if (ct == PNG_COLOR_TYPE_RGB && hasTrns) png_set_tRNS_to_alpha(png);
        layout.withAlpha = (ct & PNG_COLOR_MASK_ALPHA) || hasTrns;
        png_set_bgr(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int w = int(layout.width), h = int(layout.height);
    if (!image.pixels.Create(layout.indexed ? 8 : 24, w, h)) return false;
    if (layout.indexed && ct == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &colours, &count) && colours)
            for (int i = 0; i < count && i < 256; ++i)
                image.pixels.SetPaletteEntry(i, makeColour(colours[i].red, colours[i].green, colours[i].blue));
    } else if (layout.indexed) {
        setGreyRamp(image.pixels, 1 << std::min(layout.bitDepth, 8));
    }

    if (!layout.withAlpha) {
        // Rows go straight into the image, whatever the number of passes.
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < h; ++y) png_read_row(png, image.pixels.Row(y), nullptr);
    } else {
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, w, h)) return false;
        const size_t rowBytes = size_t(w) * 4;
        if (passes > 1) {
            // Interlaced rows are combined in place, so keep them all.
            scratch.assign(rowBytes * size_t(h), 0);
            for (int pass = 0; pass < passes; ++pass)
                for (int y = 0; y < h; ++y) png_read_row(png, scratch.data() + rowBytes * size_t(y), nullptr);
            for (int y = 0; y < h; ++y)
                splitBgra(scratch.data() + rowBytes * size_t(y), w, image.pixels.Row(y), image.alpha->Row(y));
        } else {
            scratch.assign(rowBytes, 0);
            for (int y = 0; y < h; ++y) {
                png_read_row(png, scratch.data(), nullptr);
                splitBgra(scratch.data(), w, image.pixels.Row(y), image.alpha->Row(y));
            }
        }
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

Decoded<CodecFile> decodePng(std::span<const uint8_t> data) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return badHeader("PNG: no PNG signature");
    PngReadHandle h;
    h.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!h.png) return unsupported("PNG: reader not available");
    h.info = png_create_info_struct(h.png);
    if (!h.info) return unsupported("PNG: reader not available");
    MemoryInput input{data, 0};
    png_set_read_fn(h.png, &input, readFromMemory);
    png_set_user_limits(h.png, uint32_t(kMaxImageSide), uint32_t(kMaxImageSide));
    png_set_chunk_malloc_max(h.png, 16u << 20);

    CodecImage image;
    PngLayout layout;
    std::vector<uint8_t> scratch;
    if (!decodeRows(h.png, h.info, layout, image, scratch, data.size()))
        return badHeader("PNG: damaged, truncated or too large");
    image.bitDepth = layout.indexed ? layout.nominalDepth : 24;
    image.transparentIndex = layout.transparentIndex;
    return codec::singleImageFile(std::move(image));
}

namespace {

bool encodeRows(png_structp png, png_infop info, const CodecImage& image, std::vector<uint8_t>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int w = image.width(), h = image.height();
    const bool indexed = image.pixels.GetBitCount() == 8;
    const bool withAlpha = !indexed && image.alpha && image.alpha->Width() == w && image.alpha->Height() == h &&
                           image.alpha->GetBitCount() == 8;
    png_set_compression_level(png, 6);
    if (indexed) {
        const int bits = image.bitDepth <= 1 ? 1 : image.bitDepth <= 4 ? 4 : 8;
        const int colours = 1 << bits;
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color table[256];
        for (int i = 0; i < colours; ++i) {
            const uint32_t c = image.pixels.GetPaletteEntry(i);
            table[i] = {colourRed(c), colourGreen(c), colourBlue(c)};
        }
        png_set_PLTE(png, info, table, colours);
        if (image.transparentIndex >= 0 && image.transparentIndex < colours) {
            png_byte alphas[256];
            std::memset(alphas, 255, sizeof alphas);
            alphas[image.transparentIndex] = 0;
            png_set_tRNS(png, info, alphas, image.transparentIndex + 1, nullptr);
        }
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_write_info(png, info);
        row.assign(size_t(w), 0);
        for (int y = 0; y < h; ++y) {
            packRow(image.pixels.Row(y), row.data(), w, bits);
            png_write_row(png, row.data());
        }
    } else {
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                     withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP);
        png_write_info(png, info);
        png_set_bgr(png);
        if (!withAlpha) {
            for (int y = 0; y < h; ++y) png_write_row(png, image.pixels.Row(y));
        } else {
            row.assign(size_t(w) * 4, 0);
            for (int y = 0; y < h; ++y) {
                const uint8_t* src = image.pixels.Row(y);
                const uint8_t* a = image.alpha->Row(y);
                uint8_t* dst = row.data();
                for (int x = 0; x < w; ++x, src += 3, dst += 4) {
                    dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
                    dst[3] = a[x];
                }
                png_write_row(png, row.data());
            }
        }
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool encodePng(const CodecFile& file, ByteWriter& out) {
    if (file.images.empty()) return false;
    const CodecImage& image = file.images.front();
    const int bits = image.pixels.GetBitCount();
    if (bits != 8 && bits != 24) return false;
    PngWriteHandle h;
    h.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!h.png) return false;
    h.info = png_create_info_struct(h.png);
    if (!h.info) return false;
    png_set_write_fn(h.png, &out, writeToBytes, flushNothing);
    std::vector<uint8_t> row;
    return encodeRows(h.png, h.info, image, row);
}

}  // namespace pixmara
