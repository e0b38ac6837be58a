#include "formats/DocumentLoad.h"

#include "anim/AviDocument.h"
#include "formats/FileFormats.h"
#include "formats/LoadFrames.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

constexpr const char* kCannotLoadAviText =
    "Pixmara cannot read this AVI because it uses a codec that cannot be decoded";

DecodeError notReadable(platform::ReadFault fault) {
    return {DecodeFault::NotReadable, platform::describeReadFault(fault)};
}

// Fills a fresh document from the bytes of a file of a known format.
Decoded<bool> decodeInto(CAnimDoc& doc, const FileFormat& format, const std::string& path,
                         std::span<const uint8_t> bytes, platform::Progress& progress) {
    if (format.readDocument) {
        Decoded<bool> read = format.readDocument(bytes, doc, progress);
        if (read) doc.playback.rangeLast = doc.frameCount;
        return read;
    }
    if (!format.decode)
        return DecodeError{DecodeFault::Unsupported, std::string(format.name) + ": not read by the image loader"};
    Decoded<CodecFile> file = format.decode(bytes);
    if (!file) return file.error();
    if (!fillDocumentFromImages(doc, std::move(*file), path, progress))
        return DecodeError{DecodeFault::Unsupported, std::string(format.name) + ": image without usable pixels"};
    return true;
}

}  // namespace

bool isOpenableExtension(const std::string& extension) {
    const FileFormat* format = formatForExtension(extension);
    return format && format->openable;
}

bool isLoadableExtension(const std::string& extension) { return formatForExtension(extension) != nullptr; }

bool isMovieFormat(const FileFormat* format) {
    return format && (format->id == FormatId::Avi || format->id == FormatId::Movie);
}

// A movie is not read whole: its frames stay in the file until shown.
static Decoded<std::unique_ptr<CAnimDoc>> readMovieFile(const std::string& path) {
    auto doc = std::make_unique<CAnimDoc>();
    doc->loadedFromFile = true;
    doc->path = path;
    const std::string kind = platform::toUpperAscii(platform::extensionOf(path));
    switch (openAviDocument(*doc, path)) {
        case AviOpenResult::Opened: return doc;
        case AviOpenResult::NotReadable: return notReadable(platform::ReadFault::CannotOpen);
        case AviOpenResult::NotAMovie: return badHeader(kind + ": not a movie this program can read");
        case AviOpenResult::NoVideoStream: return DecodeError{DecodeFault::NoPicture, kind + ": no video stream"};
        case AviOpenResult::DamagedStream: return badHeader(kind + ": video stream header damaged");
        case AviOpenResult::NoDecodableFrame: break;
    }
    return unsupported(kind + ": no frame of its video can be decoded");
}

Decoded<std::unique_ptr<CAnimDoc>> readDocumentFile(const std::string& path, platform::Progress& progress) {
    if (isMovieFormat(formatForPath(path))) return readMovieFile(path);
    // As the editor opens a file before looking at its name, a file that
    // cannot be read is reported as such whatever its extension.
    platform::ReadFault fault;
    auto bytes = platform::readWholeFile(path, &fault);
    if (!bytes) return notReadable(fault);
    const FileFormat* format = formatForPath(path);
    if (!format) return DecodeError{DecodeFault::UnknownFormat, "no reader for this extension"};
    auto doc = std::make_unique<CAnimDoc>();
    doc->loadedFromFile = true;
    doc->path = path;
    Decoded<bool> read = decodeInto(*doc, *format, path, *bytes, progress);
    if (!read) return read.error();
    return doc;
}

std::unique_ptr<CAnimDoc> loadDocumentFile(const std::string& path, LoadContext& context) {
    Decoded<std::unique_ptr<CAnimDoc>> read = readDocumentFile(path, context.progress);
    if (read) {
        if (context.rememberFile) context.rememberFile(path);
        return std::move(*read);
    }
    // The described messages, with the reason the system or the reader
    // gave. A file that did not open enters no recent-file list, and no
    // window opens for it.
    const DecodeError& error = read.error();
    if (error.fault == DecodeFault::NotReadable) {
        context.prompter.message("File Opening Error", "Could not open file '" + path + "': " + error.detail,
                                 platform::Icon::Warning);
        return nullptr;
    }
    // An AVI whose video cannot be decoded has a message of its own; other
    // failures to open a movie are told like those of any file.
    if (const FileFormat* format = formatForPath(path);
        format && format->id == FormatId::Avi && error.fault == DecodeFault::Unsupported) {
        context.prompter.message("Cannot Load AVI", kCannotLoadAviText, platform::Icon::Information);
        return nullptr;
    }
    context.prompter.message("Load Aborted", loadAbortedText(path, error), platform::Icon::Warning);
    return nullptr;
}

std::string loadAbortedText(const std::string& path, const DecodeError& error) {
    return "File not loaded.\n\n" + platform::fileNameOf(path) + ": " + error.describe();
}

}  // namespace pixmara
