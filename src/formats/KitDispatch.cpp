// Maps a codec identifier to its decoder and encoder, and an extension to
// the codec identifier.

#include "formats/KitImage.h"
#include "formats/codecs/Codecs.h"
#include "platform/FileIO.h"

namespace pixmara {

// Each named format goes to its own codec's decoder; Unknown leaves the switch, as does any value
// no case names, and gives nullopt.
std::optional<KitFile> decodeKitFile(KitFormat format, std::span<const uint8_t> data) {
    switch (format) {
    case KitFormat::Bmp: return decodeBmp(data);
    case KitFormat::Gif: return decodeGif(data);
    case KitFormat::Jpeg: return decodeJpeg(data);
    case KitFormat::Png: return decodePng(data);
    case KitFormat::Ico: return decodeIco(data);
    case KitFormat::Tiff: return decodeTiff(data);
    case KitFormat::Tga: return decodeTga(data);
    case KitFormat::Pcx: return decodePcx(data);
    case KitFormat::Wbmp: return decodeWbmp(data);
    case KitFormat::Unknown: break;
    }
    return std::nullopt;
}

// Mirrors decodeKitFile: false for Unknown or an unnamed value, otherwise whatever the codec's
// encoder returns.
bool encodeKitFile(KitFormat format, const KitFile& file, ByteWriter& out) {
    switch (format) {
    case KitFormat::Bmp: return encodeBmp(file, out);
    case KitFormat::Gif: return encodeGif(file, out);
    case KitFormat::Jpeg: return encodeJpeg(file, out);
    case KitFormat::Png: return encodePng(file, out);
    case KitFormat::Ico: return encodeIco(file, out);
    case KitFormat::Tiff: return encodeTiff(file, out);
    case KitFormat::Tga: return encodeTga(file, out);
    case KitFormat::Pcx: return encodePcx(file, out);
    case KitFormat::Wbmp: return encodeWbmp(file, out);
    case KitFormat::Unknown: break;
    }
    return false;
}

// Lower-cased and one leading dot dropped, so ".JPEG" and "jpeg" both give Jpeg, while "..png"
// keeps a dot and gives Unknown.
KitFormat kitFormatForExtension(const std::string& extension) {
    std::string ext = platform::toLowerAscii(extension);
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    if (ext == "bmp") return KitFormat::Bmp;
    if (ext == "jpg" || ext == "jpeg") return KitFormat::Jpeg;
    if (ext == "gif") return KitFormat::Gif;
    if (ext == "png") return KitFormat::Png;
    // Cursors share the ICO codec here in both directions, whereas the FileFormats table pairs
    // "cur" with encodeCur for writing.
    if (ext == "ico" || ext == "cur") return KitFormat::Ico;
    if (ext == "tif" || ext == "tiff") return KitFormat::Tiff;
    if (ext == "tga") return KitFormat::Tga;
    if (ext == "pcx") return KitFormat::Pcx;
    if (ext == "wbmp") return KitFormat::Wbmp;
    return KitFormat::Unknown;
}

}  // namespace pixmara
