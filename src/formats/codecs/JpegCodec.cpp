// JPEG through libjpeg-turbo. Baseline and progressive files are read;
// one-component files become 8-bit grey palette images, colour files
// (YCbCr, RGB, CMYK and YCCK) 24-bit images. Writing is 24-bit baseline
// at the file's quality. libjpeg's errors normally end the process, so an
// error manager jumps back here instead.

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include <memory>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/ExifOrientation.h"
#include "formats/codecs/CodecImageBuilders.h"
#include "formats/codecs/PixelPlanes.h"

namespace pixmara {

namespace {

struct JumpingErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    int warnings = 0;
};

[[noreturn]] void jumpOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JumpingErrorManager*>(cinfo->err);
    longjmp(err->jump, 1);
}

// Warnings are silent, except that data running out ends the decode: a
// truncated file is a failed load, and a huge picture declared by a few
// bytes is not decoded row after row of filler.
void onMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JumpingErrorManager*>(cinfo->err);
    if (level >= 0) return;
    if (cinfo->err->msg_code == JWRN_JPEG_EOF || ++err->warnings > 1000) longjmp(err->jump, 1);
}

void silentOutput(j_common_ptr) {}

void installErrors(JumpingErrorManager& err) {
    jpeg_std_error(&err.base);
    err.base.error_exit = jumpOnError;
    err.base.emit_message = onMessage;
    err.base.output_message = silentOutput;
}

struct Decompressor {
    jpeg_decompress_struct cinfo{};
    bool created = false;
    ~Decompressor() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

// Compressed bytes go to the writer in small pieces as libjpeg makes them
// (and on to the file where the writer passes them on).
struct WriterDestination {
    jpeg_destination_mgr base{};
    ByteWriter* out = nullptr;
    JOCTET buffer[1 << 16];
};

void startDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<WriterDestination*>(cinfo->dest);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof d->buffer;
}

boolean emptyDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<WriterDestination*>(cinfo->dest);
    d->out->write(d->buffer, sizeof d->buffer);
    startDestination(cinfo);
    return TRUE;
}

void finishDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<WriterDestination*>(cinfo->dest);
    d->out->write(d->buffer, sizeof d->buffer - d->base.free_in_buffer);
}

struct Compressor {
    jpeg_compress_struct cinfo{};
    bool created = false;
    WriterDestination destination;
    ~Compressor() {
        if (created) jpeg_destroy_compress(&cinfo);
    }
};

// The libjpeg part of decoding; only trivially destructible locals, as an
// error jumps back to the setjmp below.
bool decodeInto(Decompressor& d, JumpingErrorManager& err, std::span<const uint8_t> data, CodecImage& image,
                std::vector<uint8_t>& scratch, int& orientation, PhotoMetadata& metadata) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&cinfo);
    d.created = true;
    cinfo.mem->max_memory_to_use = 1L << 30;
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    // The EXIF segment (the orientation the camera recorded, and the block
    // kept for saving) and the colour profile's segments.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    orientation = 1;
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        const std::span<const uint8_t> segment(m->data, m->data_length);
        if (m->marker != JPEG_APP0 + 1 || !isExifSegment(segment)) continue;
        orientation = exifOrientation(segment);
        metadata.exif.assign(m->data, m->data + m->data_length);
        break;
    }
    JOCTET* profile = nullptr;
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(&cinfo, &profile, &profileLength) && profile) {
        metadata.icc.assign(profile, profile + profileLength);
        std::free(profile);
    }
    if (!imageSizeAllowed(cinfo.image_width, cinfo.image_height)) return false;

    const bool grey = cinfo.num_components == 1;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const int w = int(cinfo.output_width), h = int(cinfo.output_height);
    if (!imageSizeAllowed(w, h)) return false;
    if (!image.pixels.Create(grey ? 8 : 24, w, h)) return false;
    if (grey) setGreyRamp(image.pixels, 256);
    // Adobe writes CMYK inverted (0 = full ink); others write it plainly.
    const bool inverted = cinfo.saw_Adobe_marker;
    if (cmyk) scratch.assign(size_t(w) * 4, 0);

    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        if (!cmyk) {
            JSAMPROW row = image.pixels.Row(y);
            jpeg_read_scanlines(&cinfo, &row, 1);
            continue;
        }
        JSAMPROW row = scratch.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        uint8_t* dst = image.pixels.Row(y);
        const uint8_t* s = scratch.data();
        for (int x = 0; x < w; ++x, s += 4, dst += 3) {
            int c = s[0], m = s[1], yel = s[2], k = s[3];
            if (!inverted) c = 255 - c, m = 255 - m, yel = 255 - yel, k = 255 - k;
            dst[0] = uint8_t(yel * k / 255);
            dst[1] = uint8_t(m * k / 255);
            dst[2] = uint8_t(c * k / 255);
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

bool encodeFrom(Compressor& c, JumpingErrorManager& err, const COXDIB& pixels, int quality,
                const PhotoMetadata& metadata) {
    jpeg_compress_struct& cinfo = c.cinfo;
    if (setjmp(err.jump)) return false;
    jpeg_create_compress(&cinfo);
    c.created = true;
    c.destination.base.init_destination = startDestination;
    c.destination.base.empty_output_buffer = emptyDestination;
    c.destination.base.term_destination = finishDestination;
    cinfo.dest = &c.destination.base;
    cinfo.image_width = JDIMENSION(pixels.Width());
    cinfo.image_height = JDIMENSION(pixels.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // A photo's EXIF block and colour profile, as it came (one marker holds
    // at most 65533 bytes; a larger EXIF block is not a valid one).
    if (!metadata.exif.empty() && metadata.exif.size() <= 65533)
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, metadata.exif.data(), unsigned(metadata.exif.size()));
    if (!metadata.icc.empty()) jpeg_write_icc_profile(&cinfo, metadata.icc.data(), unsigned(metadata.icc.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but does not change them.
        JSAMPROW row = const_cast<uint8_t*>(pixels.Row(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

Decoded<CodecFile> decodeJpeg(std::span<const uint8_t> data) {
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return badHeader("JPEG: no start-of-image marker");
    JumpingErrorManager err;
    installErrors(err);
    Decompressor d;
    d.cinfo.err = &err.base;
    CodecImage image;
    std::vector<uint8_t> scratch;
    int orientation = 1;
    PhotoMetadata metadata;
    if (!decodeInto(d, err, data, image, scratch, orientation, metadata))
        return badHeader("JPEG: damaged, truncated or too large");
    image.bitDepth = image.pixels.GetBitCount() == 8 ? 8 : 24;
    // A photo opens the way round the camera says it is to be shown.
    if (orientation != 1) {
        COXDIB shown;
        if (!orientForShowing(image.pixels, orientation, shown)) return badHeader("JPEG: too large to turn");
        image.pixels = std::move(shown);
    }
    Decoded<CodecFile> file = codec::singleImageFile(std::move(image));
    if (file) file->metadata = std::move(metadata);
    return file;
}

bool encodeJpeg(const CodecFile& file, ByteWriter& out) {
    if (file.images.empty()) return false;
    const COXDIB& source = file.images.front().pixels;
    COXDIB expanded;
    const COXDIB* pixels = &source;
    if (source.GetBitCount() != 24) {
        // Palette images are written in their colours, as true colour.
        if (!source.ConvertTo24(expanded)) return false;
        pixels = &expanded;
    }
    JumpingErrorManager err;
    installErrors(err);
    auto c = std::make_unique<Compressor>();
    c->cinfo.err = &err.base;
    c->destination.out = &out;
    return encodeFrom(*c, err, *pixels, file.jpegQuality, file.metadata);
}

}  // namespace pixmara
