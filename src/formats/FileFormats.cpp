#include "formats/FileFormats.h"

#include "formats/SaveAsChecks.h"
#include "formats/codecs/Codecs.h"
#include "formats/pmx/PmxReader.h"
#include "formats/pmx/PmxWriter.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

Decoded<bool> readPmxDocument(std::span<const uint8_t> data, CAnimDoc& doc, platform::Progress& progress) {
    if (data.size() < 4 || std::string_view(reinterpret_cast<const char*>(data.data()), 4) != "PMX ")
        return badHeader("PMX: no PMX signature");
    if (!readPmx(data, doc, &progress)) return truncated("PMX: frame records damaged or cut short");
    return true;
}

bool writePmxDocument(const CAnimDoc& doc, ByteWriter& out, platform::Progress& progress,
                      const FramePixels& pixels) {
    return writePmx(doc, out, &progress, &pixels);
}

constexpr bool Y = true, N = false;

// clang-format off
//   holds: animation, alpha, layers, true colour, palette
constexpr FileFormat kFormats[] = {
    // id               name    extensions        open  Save As batch holds              multi allFr alpha
    {FormatId::Pmx,  "PMX",  {"pmx", nullptr},   Y,    1800,   N,   {Y, Y, Y, Y, Y},    Y,    Y,    Y,
     nullptr, nullptr, readPmxDocument, writePmxDocument, saveas::checkPmx},
    {FormatId::Bmp,  "BMP",  {"bmp", nullptr},   Y,    1801,   Y,   {N, N, N, Y, Y},    N,    N,    N,
     decodeBmp, encodeBmp, nullptr, nullptr, saveas::checkBmp},
    {FormatId::Jpeg, "JPG",  {"jpg", "jpeg"},    Y,    1802,   Y,   {N, N, N, Y, N},    N,    N,    N,
     decodeJpeg, encodeJpeg, nullptr, nullptr, saveas::checkJpg},
    {FormatId::Gif,  "GIF",  {"gif", nullptr},   Y,    1803,   Y,   {Y, N, N, N, Y},    Y,    Y,    N,
     decodeGif, encodeGif, nullptr, nullptr, saveas::checkGif},
    {FormatId::Tga,  "TGA",  {"tga", nullptr},   Y,    1054,   Y,   {N, Y, N, Y, Y},    N,    N,    Y,
     decodeTga, encodeTga, nullptr, nullptr, saveas::checkTga},
    {FormatId::Tiff, "TIF",  {"tif", "tiff"},    Y,    1053,   Y,   {N, Y, N, Y, Y},    Y,    N,    Y,
     decodeTiff, encodeTiff, nullptr, nullptr, saveas::checkTif},
    {FormatId::Png,  "PNG",  {"png", nullptr},   Y,    1804,   Y,   {N, Y, N, Y, Y},    N,    N,    Y,
     decodePng, encodePng, nullptr, nullptr, saveas::checkPng},
    {FormatId::Ico,  "ICO",  {"ico", nullptr},   Y,    1058,   Y,   {N, Y, N, Y, Y},    Y,    Y,    Y,
     decodeIco, encodeIco, nullptr, nullptr, saveas::checkIco},
    // A cursor file holds the chosen frame only, as the Save As dialog tells the user.
    {FormatId::Cur,  "CUR",  {"cur", nullptr},   Y,    1835,   Y,   {N, Y, N, Y, Y},    Y,    N,    Y,
     decodeIco, encodeCur, nullptr, nullptr, saveas::checkCur},
    {FormatId::Pcx,  "PCX",  {"pcx", nullptr},   Y,    1052,   Y,   {N, Y, N, Y, Y},    N,    N,    Y,
     decodePcx, encodePcx, nullptr, nullptr, saveas::checkPcx},
    {FormatId::Wbmp, "WBMP", {"wbmp", nullptr},  Y,    1055,   Y,   {N, N, N, N, Y},    N,    N,    N,
     decodeWbmp, encodeWbmp, nullptr, nullptr, saveas::checkWbmp},
    // AVI files are read and written by the video layer, not through this table.
    {FormatId::Avi,  "AVI",  {"avi", nullptr},   Y,    1056,   N,   {Y, N, N, Y, Y},    Y,    Y,    N,
     nullptr, nullptr, nullptr, nullptr, saveas::checkAvi},
    // TIM2 textures are read, never offered; Save writes one for a name ending in ".tm2.bmp".
    {FormatId::Tim2, "TIM2", {"tm2", nullptr},   N,    0,      N,   {N, Y, N, Y, N},    N,    N,    Y,
     decodeTim2, encodeTim2, nullptr, nullptr, nullptr},
    // Movies of other containers open like AVI, frames read on demand; they
    // are not written (Save As offers the other formats, AVI among them).
    {FormatId::Movie, "Movie", {"mp4", "m4v", "mkv", "webm", "mov"}, Y, 0, N, {Y, N, N, Y, Y}, Y, Y, N,
     nullptr, nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

constexpr bool rowsInIdOrder() {
    for (size_t i = 0; i < std::size(kFormats); ++i)
        if (size_t(kFormats[i].id) != i) return false;
    return true;
}
static_assert(rowsInIdOrder(), "a row's place in the table is its FormatId");

}  // namespace

bool FileFormat::hasExtension(const std::string& lowerExtension) const {
    for (const char* e : extensions)
        if (e && lowerExtension == e) return true;
    return false;
}

std::span<const FileFormat> fileFormats() { return kFormats; }

const FileFormat& fileFormat(FormatId id) { return kFormats[size_t(id)]; }

const FileFormat* formatForExtension(const std::string& extension) {
    std::string ext = platform::toLowerAscii(extension);
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    for (const FileFormat& format : kFormats)
        if (format.hasExtension(ext)) return &format;
    return nullptr;
}

const FileFormat* formatForPath(const std::string& path) {
    return formatForExtension(platform::extensionOf(path));
}

Decoded<CodecFile> decodeWithCodec(FormatId id, std::span<const uint8_t> data) {
    const FileFormat& format = fileFormat(id);
    if (!format.decode) return DecodeError{DecodeFault::UnknownFormat, std::string(format.name) + ": no decoder"};
    return format.decode(data);
}

bool encodeWithCodec(FormatId id, const CodecFile& file, ByteWriter& out) {
    const FileFormat& format = fileFormat(id);
    return format.encode && format.encode(file, out);
}

}  // namespace pixmara
