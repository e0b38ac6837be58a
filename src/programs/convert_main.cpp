// pixmara-convert: the headless batch converter. Each input is loaded
// through the same code as the editor's Open and written through the same
// code as its Save: the first frame, or every frame where the target
// format holds several (GIF, ICO, CUR, TIFF, PMX).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "formats/GifSaveOptions.h"
#include "formats/CodecImage.h"
#include "formats/LoadFrames.h"
#include "formats/SaveDocument.h"
#include "formats/pmx/PmxReader.h"
#include "image/CAnimDoc.h"
#include "platform/FileIO.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

using namespace pixmara;

namespace {

// Messages go to standard error; dialogs keep their values, except that
// animated GIFs loop forever as most sources do.
class ConsolePrompter final : public platform::Prompter {
public:
    void message(const std::string& caption, const std::string& text, platform::Icon) override {
        std::string oneLine = text;
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "  %s: %s\n", caption.c_str(), oneLine.c_str());
    }
    platform::Answer ask(const std::string&, const std::string&, platform::Buttons, platform::Icon) override {
        return platform::Answer::No;
    }
    bool run(platform::HumbleDialog& dialog) override {
        if (auto* gif = dynamic_cast<GifSaveOptionsDialog*>(&dialog)) gif->loopForever = true;
        return true;
    }
};

const std::vector<std::string> kTargets = {"pmx", "bmp", "jpg", "jpeg", "gif", "png", "ico", "cur",
                                           "tif", "tiff", "tga", "pcx", "wbmp"};

bool loadDocument(CAnimDoc& doc, const std::string& path) {
    platform::NullProgress progress;
    if (platform::extensionOf(path) == "pmx") {
        const auto bytes = platform::readWholeFile(path);
        return bytes && readPmx(*bytes, doc);
    }
    return loadFramesFromFile(doc, path, progress);
}

// TIFF holds pages, so a several-frame document becomes a multi-page file.
bool saveTiffPages(CAnimDoc& doc, const std::string& path) {
    CodecFile file;
    for (auto& frame : doc.frames) {
        CodecImage image;
        if (!codecImageFromFrame(doc, *frame, CodecId::Tiff, image)) return false;
        file.images.push_back(std::move(image));
    }
    ByteWriter out;
    return encodeWithCodec(CodecId::Tiff, file, out) && platform::writeFileAtomically(path, out.bytes());
}

std::string outputPath(const std::string& input, const std::string& folder, const std::string& ext) {
    std::string name = platform::fileNameOf(input);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    std::string dir = folder.empty() ? platform::folderOf(input) : folder;
    return (dir.empty() ? std::string() : dir + "/") + name + "." + ext;
}

int usage() {
    std::fprintf(stderr,
                 "usage: pixmara-convert INPUT... --to FORMAT [--out DIR]\n"
                 "FORMAT: pmx bmp jpg gif png ico cur tif tga pcx wbmp\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    std::string target, folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--to" && i + 1 < argc) target = platform::toLowerAscii(argv[++i]);
        else if (arg == "--out" && i + 1 < argc) folder = argv[++i];
        else if (arg.rfind("--", 0) == 0) return usage();
        else inputs.push_back(arg);
    }
    if (!target.empty() && target.front() == '.') target.erase(0, 1);
    if (inputs.empty() || target.empty()) return usage();
    bool known = false;
    for (const auto& t : kTargets) known = known || t == target;
    if (!known) {
        std::fprintf(stderr, "pixmara-convert: unknown format '%s'\n", target.c_str());
        return usage();
    }
    if (!folder.empty() && !platform::folderExists(folder)) {
        std::fprintf(stderr, "pixmara-convert: no such folder '%s'\n", folder.c_str());
        return 2;
    }

    ConsolePrompter prompter;
    platform::NullProgress progress;
    SettingsStore settings;  // in memory: the converter remembers nothing
    int failures = 0;
    for (const std::string& input : inputs) {
        CAnimDoc doc;
        if (!loadDocument(doc, input)) {
            std::fprintf(stderr, "%s: cannot read this file (unknown format or damaged)\n", input.c_str());
            ++failures;
            continue;
        }
        const std::string output = outputPath(input, folder, target);
        // Colour depth conversion is not part of this converter yet, so
        // say plainly when the target cannot hold the picture's depth.
        const bool trueColour = std::any_of(doc.frames.begin(), doc.frames.end(),
                                            [](const auto& f) { return f->image.GetBitCount() == 24; });
        if (trueColour && (target == "gif" || target == "wbmp")) {
            std::fprintf(stderr, "%s: %s holds palette images only; this picture is true colour\n", input.c_str(),
                         target == "gif" ? "GIF" : "WBMP");
            ++failures;
            continue;
        }
        SaveDocumentRequest request;
        request.showProgress = false;
        request.batchRunning = true;
        const bool saved = (target == "tif" || target == "tiff") && doc.frames.size() > 1
                               ? saveTiffPages(doc, output)
                               : saveDocument(doc, output, request, prompter, progress, settings);
        if (!saved) {
            std::fprintf(stderr, "%s: could not write %s\n", input.c_str(), output.c_str());
            ++failures;
            continue;
        }
        std::printf("%s -> %s (%zu frame%s)\n", input.c_str(), output.c_str(), doc.frames.size(),
                    doc.frames.size() == 1 ? "" : "s");
    }
    return failures ? 1 : 0;
}
