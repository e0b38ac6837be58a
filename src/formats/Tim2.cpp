/*
 * Reads the first picture of a TIM2 texture into a frame and writes a frame back as a one-picture
 * TIM2 file. Reading checks the 16-byte file header and the 48-byte picture header. It then copies
 * each pixel into a 24-bit image with red and blue exchanged, and puts the fourth byte (or 255 for
 * 24-bit pictures) into a separate 8-bit alpha plane. Writing does the reverse, always as a 32-bit
 * picture at 16-byte alignment, and takes alpha only from a plane that matches the image.
 */
#include "formats/Tim2.h"

#include <cstring>
#include <memory>

namespace pixmara {

namespace {

// Byte sizes of the file header (magic, version, format, picture count, padding) and of the
// picture header that follows it.
constexpr size_t kFileHeader = 16, kPictureHeader = 48;
constexpr uint8_t kType24 = 2, kType32 = 3;

uint32_t u32At(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t u16At(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

bool readTim2(std::span<const uint8_t> data, AnimFrame& frame) {
    // The data must hold the whole file header and begin with the magic.
    if (data.size() < kFileHeader || std::memcmp(data.data(), "TIM2", 4) != 0) return false;
    if (u16At(&data[6]) < 1) return false;  // picture count
    // Format 1 aligns the first picture to 128 bytes.
    const size_t pictureAt = data[5] == 1 ? 128 : kFileHeader;
    if (data.size() < pictureAt + kPictureHeader) return false;
    const uint8_t* p = data.data() + pictureAt;
    // Picture header fields by offset: total size at 0, image size at 8, header size at 12, mipmap
    // count at 17, image type at 19, width and height at 20 and 22.
    const uint32_t totalSize = u32At(p), imageSize = u32At(p + 8);
    const uint16_t headerSize = u16At(p + 12);
    const uint8_t mipmaps = p[17], imageType = p[19];
    const int width = u16At(p + 20), height = u16At(p + 22);
    // Only direct-colour pictures: 16-bit and indexed pictures would be
    // misread as RGBA.
    if (imageType != kType24 && imageType != kType32) return false;
    if (mipmaps < 1 || !imageSizeAllowed(width, height)) return false;
    const size_t bytesPerPixel = imageType == kType32 ? 4 : 3;
    // For a 64 by 32 picture of type 3 this is 64 * 64 * 4 / 2 = 8192 bytes; the header's image
    // size must be at least this.
    const size_t need = size_t(width) * size_t(height) * bytesPerPixel;
    if (headerSize < kPictureHeader || imageSize < need) return false;
    if (totalSize < size_t(headerSize) + imageSize) return false;
    // Checked as two subtractions so that neither the remaining length nor the sum of offset and
    // header size can wrap.
    if (data.size() - pictureAt < size_t(headerSize) || data.size() - pictureAt - headerSize < need) return false;
    const uint8_t* src = p + headerSize;

    COXDIB image;
    auto alpha = std::make_unique<COXDIB>();
    if (!image.Create(24, width, height) || !alpha->Create(8, width, height)) return false;
    for (int k = 0; k < 256; ++k) alpha->SetPaletteEntry(k, makeColour(uint8_t(k), uint8_t(k), uint8_t(k)));
    alpha->flags = 1;
    // File pixels are red, green, blue and maybe alpha; image rows take them as blue, green, red.
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = image.Row(y);
        uint8_t* a = alpha->Row(y);
        for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            a[x] = bytesPerPixel == 4 ? src[3] : 255;
        }
    }
    // The frame is touched only here, after every check and allocation has passed, so a failed
    // read leaves it as it was.
    frame.image = std::move(image);
    frame.alpha = std::move(alpha);
    frame.depth = 24;
    frame.width = width;
    frame.height = height;
    frame.hasAlpha = true;
    frame.alphaShown = false;
    frame.alphaForeground = 128;
    frame.alphaBackground = 255;
    return true;
}

bool writeTim2(const AnimFrame& frame, ByteWriter& out) {
    const COXDIB& image = frame.image;
    if (image.GetBitCount() != 24) return false;
    const int width = image.Width(), height = image.Height();
    // Width and height are 16-bit fields in the picture header.
    if (width > 0xFFFF || height > 0xFFFF) return false;
    // The plane is used only when it is 8-bit and exactly the image's size; otherwise every pixel
    // is written with alpha 255.
    const COXDIB* alpha = frame.hasAlpha && frame.alpha && frame.alpha->GetBitCount() == 8 &&
                                  frame.alpha->Width() == width && frame.alpha->Height() == height
                              ? frame.alpha.get()
                              : nullptr;
    // Four bytes per pixel: a 100 by 50 image gives 20000, and the total size written below is
    // 20048.
    const uint32_t imageSize = uint32_t(width) * uint32_t(height) * 4;

    out.write("TIM2", 4);
    out.u8(4);   // version
    out.u8(0);   // format: 16-byte alignment
    out.u16(1);  // picture count
    out.fill(0, 8);

    out.u32(imageSize + uint32_t(kPictureHeader));
    out.u32(0);  // palette size
    out.u32(imageSize);
    out.u16(uint16_t(kPictureHeader));
    out.u16(0);  // palette colours
    out.u8(0);   // picture format
    out.u8(1);   // mipmaps
    out.u8(0);   // palette type
    out.u8(kType32);
    out.u16(uint16_t(width));
    out.u16(uint16_t(height));
    // Brings the picture header to its 48 bytes, since the fields above take 24.
    out.fill(0, 24);  // texture registers, register flags, palette register

    for (int y = 0; y < height; ++y) {
        const uint8_t* row = image.Row(y);
        const uint8_t* a = alpha ? alpha->Row(y) : nullptr;
        for (int x = 0; x < width; ++x, row += 3) {
            out.u8(row[2]);
            out.u8(row[1]);
            out.u8(row[0]);
            out.u8(a ? a[x] : 255);
        }
    }
    return true;
}

}  // namespace pixmara
