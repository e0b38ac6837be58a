#pragma once
// One decoder and one encoder per format. Each lives in its own file
// (BmpCodec.cpp, PngCodec.cpp, ...); the table of formats in
// formats/FileFormats.cpp names them. A decoder returns the images or why
// it could not read them.

#include <span>

#include "formats/CodecImage.h"
#include "formats/DecodeError.h"

namespace pixmara {

Decoded<CodecFile> decodeBmp(std::span<const uint8_t> data);
bool encodeBmp(const CodecFile& file, ByteWriter& out);  // first image; depths 1, 4, 8, 24

Decoded<CodecFile> decodeTga(std::span<const uint8_t> data);
bool encodeTga(const CodecFile& file, ByteWriter& out);

Decoded<CodecFile> decodePcx(std::span<const uint8_t> data);
bool encodePcx(const CodecFile& file, ByteWriter& out);

Decoded<CodecFile> decodeWbmp(std::span<const uint8_t> data);
bool encodeWbmp(const CodecFile& file, ByteWriter& out);

Decoded<CodecFile> decodePng(std::span<const uint8_t> data);
// The full PNG reader alone, without the quick way for photos: what the
// quick way is checked against.
Decoded<CodecFile> decodePngThroughLibpng(std::span<const uint8_t> data);
bool encodePng(const CodecFile& file, ByteWriter& out);

Decoded<CodecFile> decodeJpeg(std::span<const uint8_t> data);
bool encodeJpeg(const CodecFile& file, ByteWriter& out);  // uses file.jpegQuality

Decoded<CodecFile> decodeGif(std::span<const uint8_t> data);  // every frame composed
bool encodeGif(const CodecFile& file, ByteWriter& out);              // all images

Decoded<CodecFile> decodeTiff(std::span<const uint8_t> data);  // every page
bool encodeTiff(const CodecFile& file, ByteWriter& out);              // all images as pages

Decoded<CodecFile> decodeIco(std::span<const uint8_t> data);   // ICO and CUR
bool encodeIco(const CodecFile& file, ByteWriter& out);               // file.cursor picks CUR
bool encodeCur(const CodecFile& file, ByteWriter& out);               // always CUR

// TIM2 textures: one 32-bit picture as a 24-bit image with an alpha plane
// (24-bit pictures read as opaque). The encoder needs a 24-bit image; alpha
// is 255 where the image has no plane.
Decoded<CodecFile> decodeTim2(std::span<const uint8_t> data);
bool encodeTim2(const CodecFile& file, ByteWriter& out);

}  // namespace pixmara
