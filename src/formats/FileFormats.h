#pragma once
// The table of file formats, one row each: what the format is called, its
// extensions, whether Open accepts it, its place in the Save As dialog,
// what it can hold, how it is read and written and what Save As checks.
// Adding a format is one row in FileFormats.cpp and one codec file.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "formats/CodecImage.h"
#include "formats/DecodeError.h"
#include "formats/FramePixels.h"
#include "formats/SaveAsFacts.h"
#include "image/ByteStream.h"
#include "image/CAnimDoc.h"
#include "platform/Progress.h"

namespace pixmara {

// In the order of the Save As dialog's radio buttons, then the formats it
// does not offer.
enum class FormatId { Pmx, Bmp, Jpeg, Gif, Tga, Tiff, Png, Ico, Cur, Pcx, Wbmp, Avi, Tim2, Movie };

// Standard formats go through a codec: bytes to images and back.
using DecodeFn = Decoded<CodecFile> (*)(std::span<const uint8_t> data);
using EncodeFn = bool (*)(const CodecFile& file, ByteWriter& out);
// Formats that hold a whole document (PMX) read and write it directly.
// The reader leaves the document alone when it fails.
using ReadDocumentFn = Decoded<bool> (*)(std::span<const uint8_t> data, CAnimDoc& doc, platform::Progress& progress);
using WriteDocumentFn = bool (*)(const CAnimDoc& doc, ByteWriter& out, platform::Progress& progress,
                                 const FramePixels& pixels);

struct FileFormat {
    FormatId id;
    const char* name;                        // "PNG": the Save As button and file filter name
    std::array<const char*, 5> extensions;   // lower case, without the dot; the first is written
    bool openable;                           // the Open command accepts it
    int saveAsControlId;                     // the Save As radio button, 0 when not offered
    bool offeredInBatch;                     // a batch document may be saved in it
    Capabilities holds;                      // the capability pictures of Save As
    bool multiImage;                         // one file can hold several images
    bool savesAllFrames;                     // Save writes every frame, not just the current one
    bool keepsAlpha;                         // the alpha channel goes into the file
    DecodeFn decode;                         // nullptr when read another way
    EncodeFn encode;
    ReadDocumentFn readDocument;
    WriteDocumentFn writeDocument;
    SaveAsCheckFn checkSaveAs;               // nullptr when Save As does not offer it

    bool hasExtension(const std::string& lowerExtension) const;
    bool readable() const { return decode || readDocument; }
    bool writable() const { return encode || writeDocument; }
    // The position among the Save As radio buttons, -1 when not offered.
    int saveAsChoice() const { return saveAsControlId ? int(id) : -1; }
};

std::span<const FileFormat> fileFormats();
const FileFormat& fileFormat(FormatId id);
// By extension (any case, with or without the dot); nullptr when unknown.
const FileFormat* formatForExtension(const std::string& extension);
// By the extension of a path's file name.
const FileFormat* formatForPath(const std::string& path);

// Shorthands for codec tests and benchmarks.
Decoded<CodecFile> decodeWithCodec(FormatId format, std::span<const uint8_t> data);
bool encodeWithCodec(FormatId format, const CodecFile& file, ByteWriter& out);

}  // namespace pixmara
