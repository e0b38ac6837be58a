// PNG through libpng (8-bit RGB and RGBA photos through the quicker reader
// of PngFastRead.cpp when nothing is wrong with them). Every colour type
// and bit depth is read: 16-bit
// samples are reduced to 8, palette and low-depth grey images become 8-bit
// index buffers, images with an alpha channel (or a tRNS colour on a
// true-colour image) become 24-bit images with an alpha plane. Writing is
// our own (PngDeflate.cpp compresses): palette images stay palette PNGs
// (tRNS for the transparent index), true colour becomes RGB, or RGBA when
// there is an alpha plane.

#include <libdeflate.h>

#include <memory>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/CodecImageBuilders.h"
#include "formats/codecs/PngDeflate.h"
#include "formats/codecs/PngFastRead.h"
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

[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// Owns the libpng read structures.
struct PngReadHandle {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadHandle() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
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

// Every chunk up to IEND lies inside the data. libpng sets aside a chunk's
// declared length before it reads the chunk, so a damaged length field
// would otherwise ask for up to 2 GiB however short the file is.
bool chunksInsideData(std::span<const uint8_t> data) {
    size_t at = 8;
    while (data.size() - at >= 12) {
        const uint8_t* p = data.data() + at;
        const uint32_t length = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        if (length > data.size() - at - 12) return false;
        if (std::memcmp(p + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return false;
}

}  // namespace

Decoded<CodecFile> decodePngThroughLibpng(std::span<const uint8_t> data) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return badHeader("PNG: no PNG signature");
    if (!chunksInsideData(data)) return badHeader("PNG: damaged, truncated or too large");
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

Decoded<CodecFile> decodePng(std::span<const uint8_t> data) {
    // Photos (8-bit RGB and RGBA, not interlaced) take the quick way; other
    // files, and files with faults, go through libpng.
    if (data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0 && chunksInsideData(data))
        if (CodecImage common; png::readCommonPng(data, common)) return codec::singleImageFile(std::move(common));
    return decodePngThroughLibpng(data);
}

namespace {

void putU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// iCCP: a profile name, compression method 0 and the profile as a zlib
// stream. Left out when it cannot be compressed.
void writeColourProfile(ByteWriter& out, const std::vector<uint8_t>& icc) {
    if (icc.empty()) return;
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(9), libdeflate_free_compressor);
    if (!compressor) return;
    static constexpr char kName[] = "ICC Profile";
    const size_t head = sizeof kName + 1;  // the name, its terminating zero, the method
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), icc.size());
    std::vector<uint8_t> chunk(head + bound, 0);
    std::memcpy(chunk.data(), kName, sizeof kName);
    const size_t packed =
        libdeflate_zlib_compress(compressor.get(), icc.data(), icc.size(), chunk.data() + head, bound);
    if (packed == 0) return;
    png::writeChunk(out, "iCCP", chunk.data(), head + packed);
}

void writeHeader(ByteWriter& out, int width, int height, int bitDepth, int colourType,
                 const std::vector<uint8_t>& icc) {
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    out.write(signature, 8);
    uint8_t ihdr[13] = {};
    putU32(ihdr, uint32_t(width));
    putU32(ihdr + 4, uint32_t(height));
    ihdr[8] = uint8_t(bitDepth);
    ihdr[9] = uint8_t(colourType);  // compression, filter method and interlace stay 0
    png::writeChunk(out, "IHDR", ihdr, sizeof ihdr);
    writeColourProfile(out, icc);
}

// PLTE with 2, 16 or 256 entries by the nominal depth, and tRNS up to the
// transparent index.
void writePalette(ByteWriter& out, const CodecImage& image, int colours) {
    uint8_t table[256 * 3];
    for (int i = 0; i < colours; ++i) {
        const uint32_t c = image.pixels.GetPaletteEntry(i);
        table[i * 3] = colourRed(c), table[i * 3 + 1] = colourGreen(c), table[i * 3 + 2] = colourBlue(c);
    }
    png::writeChunk(out, "PLTE", table, size_t(colours) * 3);
    if (image.transparentIndex >= 0 && image.transparentIndex < colours) {
        uint8_t alphas[256];
        std::memset(alphas, 255, sizeof alphas);
        alphas[image.transparentIndex] = 0;
        png::writeChunk(out, "tRNS", alphas, size_t(image.transparentIndex) + 1);
    }
}

}  // namespace

bool encodePng(const CodecFile& file, ByteWriter& out) {
    if (file.images.empty()) return false;
    const CodecImage& image = file.images.front();
    const int bits = image.pixels.GetBitCount();
    if (bits != 8 && bits != 24) return false;
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return false;

    png::RowSource source;
    source.height = h;
    if (bits == 8) {
        // The nominal depth decides the sample size and the palette size,
        // so a reopened picture has the depth it was saved with.
        const int sampleBits = image.bitDepth <= 1 ? 1 : image.bitDepth <= 4 ? 4 : 8;
        writeHeader(out, w, h, sampleBits, 3, file.metadata.icc);
        writePalette(out, image, 1 << sampleBits);
        source.rowBytes = (size_t(w) * size_t(sampleBits) + 7) / 8;
        source.palette = true;
        source.row = [&image, w, sampleBits](int y, uint8_t* row) { packRow(image.pixels.Row(y), row, w, sampleBits); };
    } else if (image.alpha && image.alpha->Width() == w && image.alpha->Height() == h &&
               image.alpha->GetBitCount() == 8) {
        writeHeader(out, w, h, 8, 6, file.metadata.icc);
        source.rowBytes = size_t(w) * 4;
        source.bytesPerPixel = 4;
        source.row = [&image, w](int y, uint8_t* row) {
            const uint8_t* src = image.pixels.Row(y);
            const uint8_t* a = image.alpha->Row(y);
            for (int x = 0; x < w; ++x, src += 3, row += 4) row[0] = src[2], row[1] = src[1], row[2] = src[0], row[3] = a[x];
        };
    } else {
        writeHeader(out, w, h, 8, 2, file.metadata.icc);
        source.rowBytes = size_t(w) * 3;
        source.bytesPerPixel = 3;
        source.row = [&image, w](int y, uint8_t* row) {
            const uint8_t* src = image.pixels.Row(y);
            for (int x = 0; x < w; ++x, src += 3, row += 3) row[0] = src[2], row[1] = src[1], row[2] = src[0];
        };
    }
    if (!png::writeImageData(source, out)) return false;
    png::writeChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace pixmara
