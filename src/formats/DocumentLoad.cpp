#include "formats/DocumentLoad.h"

#include <algorithm>
#include <array>

#include "formats/LoadFrames.h"
#include "formats/pmx/PmxReader.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

constexpr std::array<const char*, 14> kOpenable = {"bmp", "jpg", "pmx", "jpeg", "gif", "ico", "cur",
                                                   "png", "tga", "wbmp", "avi", "tif", "tiff", "pcx"};
constexpr const char* kPlaceholderPath = "Error.ERR";

bool contains(const auto& list, const std::string& ext) {
    return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

void makePlaceholder(CAnimDoc& doc) {
    doc.frames.clear();
    AnimFrame* frame = doc.CreateFrames(1);
    frame->image.Create(24, 40, 1);
    frame->depth = 24;
    frame->width = 40;
    frame->height = 1;
    doc.path = kPlaceholderPath;
    doc.playback.rangeLast = 1;
}

}  // namespace

bool isOpenableExtension(const std::string& extension) { return contains(kOpenable, extension); }

bool isLoadableExtension(const std::string& extension) {
    return isOpenableExtension(extension) || extension == "tm2";
}

std::unique_ptr<CAnimDoc> loadDocumentFile(const std::string& path, LoadContext& context) {
    auto bytes = platform::readWholeFile(path);
    if (!bytes) {
        context.prompter.message("File Opening Error", "Could not open file '" + path + "'",
                                 platform::Icon::Warning);
        return nullptr;
    }
    auto doc = std::make_unique<CAnimDoc>();
    const std::string extension = platform::extensionOf(path);
    if (!isLoadableExtension(extension)) {
        makePlaceholder(*doc);
        return doc;
    }
    doc->loadedFromFile = true;
    doc->path = path;
    if (context.rememberFile) context.rememberFile(path);

    bool loaded = false;
    if (extension == "pmx") {
        loaded = readPmx(*bytes, *doc);
        if (loaded) doc->playback.rangeLast = doc->frameCount;
    } else if (extension != "avi") {  // AVI documents are opened by the video layer
        loaded = loadFramesFromBytes(*doc, path, *bytes, context.progress);
    }
    if (!loaded) makePlaceholder(*doc);
    return doc;
}

bool isPlaceholderDocument(const CAnimDoc& doc) { return doc.path == kPlaceholderPath; }

}  // namespace pixmara
