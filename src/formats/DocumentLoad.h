#pragma once
// Turning a file into a document, by its extension, through the table of
// formats. readDocumentFile is the one loader: a document or the reason
// there is none, with no messages. loadDocumentFile is the editor's
// document load around it: a file of an unknown extension, or one that
// cannot be decoded, gives a document with a 40 x 1 white placeholder
// frame whose path is "Error.ERR"; its window is then closed with "File
// not loaded.".

#include <functional>
#include <memory>
#include <string>

#include "formats/DecodeError.h"
#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

// A document read from a file, or why it could not be.
Decoded<std::unique_ptr<CAnimDoc>> readDocumentFile(const std::string& path, platform::Progress& progress);

struct LoadContext {
    platform::Prompter& prompter;
    platform::Progress& progress;
    // Told the path of every file of a known format, before it is decoded
    // (the caller keeps its recent-file list with it).
    std::function<void(const std::string&)> rememberFile;
};

// The extensions the loader knows ("bmp", "pmx", ... lower case, no dot).
bool isLoadableExtension(const std::string& extension);
// The extensions the Open command accepts (the loader's, less "tm2").
bool isOpenableExtension(const std::string& extension);

// nullptr when the file cannot be read at all (after "Could not open
// file"); otherwise the loaded document or the placeholder.
std::unique_ptr<CAnimDoc> loadDocumentFile(const std::string& path, LoadContext& context);

bool isPlaceholderDocument(const CAnimDoc& doc);

}  // namespace pixmara
