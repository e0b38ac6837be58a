#pragma once
// Turning a file into a document, by its extension, through the table of
// formats. readDocumentFile is the one loader: a document or the reason
// there is none, with no messages. loadDocumentFile is the editor's
// document load around it: a file that cannot be read says "Could not open
// file", one of an unknown extension or that cannot be decoded says "File
// not loaded." (caption "Load Aborted"), each with the file's name and the
// reason; no window opens for it and it enters no recent-file list.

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
    // Told the path of every file that opened (the caller keeps its
    // recent-file list with it).
    std::function<void(const std::string&)> rememberFile;
};

// The extensions the loader knows ("bmp", "pmx", ... lower case, no dot).
bool isLoadableExtension(const std::string& extension);
// The extensions the Open command accepts (the loader's, less "tm2").
bool isOpenableExtension(const std::string& extension);

// The loaded document; nullptr, after its message, when there is none.
std::unique_ptr<CAnimDoc> loadDocumentFile(const std::string& path, LoadContext& context);

// "File not loaded." with the file's name and the reader's reason:
// "File not loaded.\n\nbroken.png: bad header field (PNG: no PNG signature)".
std::string loadAbortedText(const std::string& path, const DecodeError& error);

}  // namespace pixmara
