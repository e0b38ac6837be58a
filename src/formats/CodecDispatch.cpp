// Maps a codec identifier to its decoder and encoder, and an extension to
// the codec identifier.

#include "formats/CodecImage.h"
#include "formats/codecs/Codecs.h"
#include "platform/FileIO.h"

namespace pixmara {

// Unknown, like any value the switch does not list, leaves the switch and gives an empty result,
// so callers must check it before use.
std::optional<CodecFile> decodeWithCodec(CodecId format, std::span<const uint8_t> data) {
    switch (format) {
    case CodecId::Bmp: return decodeBmp(data);
    case CodecId::Gif: return decodeGif(data);
    case CodecId::Jpeg: return decodeJpeg(data);
    case CodecId::Png: return decodePng(data);
    case CodecId::Ico: return decodeIco(data);
    case CodecId::Tiff: return decodeTiff(data);
    case CodecId::Tga: return decodeTga(data);
    case CodecId::Pcx: return decodePcx(data);
    case CodecId::Wbmp: return decodeWbmp(data);
    case CodecId::Unknown: break;
    }
    return std::nullopt;
}

// This uses the same mapping as decodeWithCodec. Unknown writes nothing to out and returns false,
// so the caller's save fails.
bool encodeWithCodec(CodecId format, const CodecFile& file, ByteWriter& out) {
    switch (format) {
    case CodecId::Bmp: return encodeBmp(file, out);
    case CodecId::Gif: return encodeGif(file, out);
    case CodecId::Jpeg: return encodeJpeg(file, out);
    case CodecId::Png: return encodePng(file, out);
    case CodecId::Ico: return encodeIco(file, out);
    case CodecId::Tiff: return encodeTiff(file, out);
    case CodecId::Tga: return encodeTga(file, out);
    case CodecId::Pcx: return encodePcx(file, out);
    case CodecId::Wbmp: return encodeWbmp(file, out);
    case CodecId::Unknown: break;
    }
    return false;
}

// Matching ignores ASCII case and one leading dot: ".JPEG" lowers to ".jpeg", loses the dot and
// maps to Jpeg. Several extensions share a codec (jpg/jpeg, tif/tiff, ico/cur); the cursor choice
// is held in CodecFile, not in the identifier. Any extension not listed gives Unknown.
CodecId codecForExtension(const std::string& extension) {
    std::string ext = platform::toLowerAscii(extension);
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    if (ext == "bmp") return CodecId::Bmp;
    if (ext == "jpg" || ext == "jpeg") return CodecId::Jpeg;
    if (ext == "gif") return CodecId::Gif;
    if (ext == "png") return CodecId::Png;
    if (ext == "ico" || ext == "cur") return CodecId::Ico;
    if (ext == "tif" || ext == "tiff") return CodecId::Tiff;
    if (ext == "tga") return CodecId::Tga;
    if (ext == "pcx") return CodecId::Pcx;
    if (ext == "wbmp") return CodecId::Wbmp;
    return CodecId::Unknown;
}

}  // namespace pixmara
