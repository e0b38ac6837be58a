// TIM2 textures (".tm2"): one 32-bit RGBA picture, read as a 24-bit
// image with an alpha plane and written from them.

#include <cstring>

#include "formats/codecs/CodecImageBuilders.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {

namespace {

// The file header is 16 bytes; each picture header is 48.
constexpr size_t kFileHeader = 16, kPictureHeader = 48;
// Image types 2 and 3 carry 3 and 4 bytes per pixel.
constexpr uint8_t kType24 = 2, kType32 = 3;

// Header fields are little-endian.
uint32_t u32At(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t u16At(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

Decoded<CodecFile> decodeTim2(std::span<const uint8_t> data) {
    if (data.size() < kFileHeader || std::memcmp(data.data(), "TIM2", 4) != 0)
        return badHeader("TIM2: no TIM2 signature");
    // The picture count is the 16-bit field at offset 6; only the first picture is read.
    if (u16At(&data[6]) < 1) return badHeader("TIM2: no pictures");
    // Format 1 aligns the first picture to 128 bytes.
    const size_t pictureAt = data[5] == 1 ? 128 : kFileHeader;
    if (data.size() < pictureAt + kPictureHeader) return truncated("TIM2: picture header");
    const uint8_t* p = data.data() + pictureAt;
    // Picture header offsets: 0 total size, 8 image size, 12 header size, 17 mipmap count, 19
    // image type, 20 and 22 width and height.
    const uint32_t totalSize = u32At(p), imageSize = u32At(p + 8);
    const uint16_t headerSize = u16At(p + 12);
    const uint8_t mipmaps = p[17], imageType = p[19];
    const int width = u16At(p + 20), height = u16At(p + 22);
    // Only direct-colour pictures: 16-bit and indexed pictures would be
    // misread as RGBA.
    if (imageType != kType24 && imageType != kType32) return unsupported("TIM2: picture type other than 24 or 32 bits");
    if (mipmaps < 1) return badHeader("TIM2: mipmap count");
    if (!imageSizeAllowed(width, height)) return tooLarge("TIM2: picture size");
    const size_t bytesPerPixel = imageType == kType32 ? 4 : 3;
    // For example, 256 x 256 at type 3 needs 262144 bytes.
    const size_t need = size_t(width) * size_t(height) * bytesPerPixel;
    if (headerSize < kPictureHeader || imageSize < need) return badHeader("TIM2: header or image size");
    // The total must cover at least the header and the image, which also rejects a wrapped sum.
    if (totalSize < size_t(headerSize) + imageSize) return badHeader("TIM2: total size");
    // The remaining size is checked in two steps so that neither subtraction can wrap.
    if (data.size() - pictureAt < size_t(headerSize) || data.size() - pictureAt - headerSize < need)
        return truncated("TIM2: pixels");
    const uint8_t* src = p + headerSize;

    CodecImage image;
    if (!codec::makeTrueColourImage(image, width, height) || !codec::addAlphaPlane(image))
        return tooLarge("TIM2: picture size");
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = image.pixels.Row(y);
        uint8_t* a = image.alpha->Row(y);
        for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) {
            // Pixels are stored as red, green, blue (and alpha); rows are BGR.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            // Type 2 has no alpha byte, so its plane is filled with 255 (opaque).
            a[x] = bytesPerPixel == 4 ? src[3] : 255;
        }
    }
    return codec::singleImageFile(std::move(image));
}

bool encodeTim2(const CodecFile& file, ByteWriter& out) {
    if (file.images.empty()) return false;
    const CodecImage& picture = file.images.front();
    const COXDIB& image = picture.pixels;
    // Only 24-bit images can be written; any other depth returns false before anything is written.
    if (image.GetBitCount() != 24) return false;
    const int width = image.Width(), height = image.Height();
    // Width and height must fit the 16-bit header fields.
    if (width > 0xFFFF || height > 0xFFFF) return false;
    const COXDIB* alpha = picture.alpha && picture.alpha->GetBitCount() == 8 && picture.alpha->Width() == width &&
                                  picture.alpha->Height() == height
                              ? &*picture.alpha
                              : nullptr;
    // The written picture is always type 3, at 4 bytes per pixel.
    const uint32_t imageSize = uint32_t(width) * uint32_t(height) * 4;

    out.write("TIM2", 4);
    out.u8(4);   // version
    // Format 0 puts the picture header straight after the 16-byte file header, where decodeTim2
    // looks for it.
    out.u8(0);   // format: 16-byte alignment
    out.u16(1);  // picture count
    out.fill(0, 8);

    // The total size is header plus image, with no palette.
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
    out.fill(0, 24);  // texture registers, register flags, palette register

    for (int y = 0; y < height; ++y) {
        const uint8_t* row = image.Row(y);
        const uint8_t* a = alpha ? alpha->Row(y) : nullptr;
        for (int x = 0; x < width; ++x, row += 3) {
            out.u8(row[2]);
            out.u8(row[1]);
            out.u8(row[0]);
            // Without a usable alpha plane every pixel is written opaque.
            out.u8(a ? a[x] : 255);
        }
    }
    return true;
}

}  // namespace pixmara
