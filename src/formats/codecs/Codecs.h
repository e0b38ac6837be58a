#pragma once
// One decoder and one encoder per standard format. Each lives in its own
// file (BmpCodec.cpp, PngCodec.cpp, ...); the dispatch by CodecId is in
// formats/CodecDispatch.cpp.

#include <optional>
#include <span>

#include "formats/CodecImage.h"

namespace pixmara {

std::optional<CodecFile> decodeBmp(std::span<const uint8_t> data);
bool encodeBmp(const CodecFile& file, ByteWriter& out);  // first image; depths 1, 4, 8, 24

std::optional<CodecFile> decodeTga(std::span<const uint8_t> data);
bool encodeTga(const CodecFile& file, ByteWriter& out);

std::optional<CodecFile> decodePcx(std::span<const uint8_t> data);
bool encodePcx(const CodecFile& file, ByteWriter& out);

std::optional<CodecFile> decodeWbmp(std::span<const uint8_t> data);
bool encodeWbmp(const CodecFile& file, ByteWriter& out);

std::optional<CodecFile> decodePng(std::span<const uint8_t> data);
bool encodePng(const CodecFile& file, ByteWriter& out);

std::optional<CodecFile> decodeJpeg(std::span<const uint8_t> data);
bool encodeJpeg(const CodecFile& file, ByteWriter& out);  // uses file.jpegQuality

std::optional<CodecFile> decodeGif(std::span<const uint8_t> data);  // every frame composed
bool encodeGif(const CodecFile& file, ByteWriter& out);              // all images

std::optional<CodecFile> decodeTiff(std::span<const uint8_t> data);  // every page
bool encodeTiff(const CodecFile& file, ByteWriter& out);              // all images as pages

std::optional<CodecFile> decodeIco(std::span<const uint8_t> data);   // ICO and CUR
bool encodeIco(const CodecFile& file, ByteWriter& out);               // file.cursor picks CUR

}  // namespace pixmara
