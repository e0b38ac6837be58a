#pragma once
// One decoder and one encoder per standard format. Each lives in its own
// file (BmpCodec.cpp, PngCodec.cpp, ...); the dispatch by KitFormat is in
// formats/KitDispatch.cpp.

#include <optional>
#include <span>

#include "formats/KitImage.h"

namespace pixmara {

std::optional<KitFile> decodeBmp(std::span<const uint8_t> data);
bool encodeBmp(const KitFile& file, ByteWriter& out);  // first image; depths 1, 4, 8, 24

std::optional<KitFile> decodeTga(std::span<const uint8_t> data);
bool encodeTga(const KitFile& file, ByteWriter& out);

std::optional<KitFile> decodePcx(std::span<const uint8_t> data);
bool encodePcx(const KitFile& file, ByteWriter& out);

std::optional<KitFile> decodeWbmp(std::span<const uint8_t> data);
bool encodeWbmp(const KitFile& file, ByteWriter& out);

std::optional<KitFile> decodePng(std::span<const uint8_t> data);
bool encodePng(const KitFile& file, ByteWriter& out);

std::optional<KitFile> decodeJpeg(std::span<const uint8_t> data);
bool encodeJpeg(const KitFile& file, ByteWriter& out);  // uses file.jpegQuality

std::optional<KitFile> decodeGif(std::span<const uint8_t> data);  // every frame composed
bool encodeGif(const KitFile& file, ByteWriter& out);              // all images

std::optional<KitFile> decodeTiff(std::span<const uint8_t> data);  // every page
bool encodeTiff(const KitFile& file, ByteWriter& out);              // all images as pages

std::optional<KitFile> decodeIco(std::span<const uint8_t> data);   // ICO and CUR
bool encodeIco(const KitFile& file, ByteWriter& out);               // file.cursor picks CUR

}  // namespace pixmara
