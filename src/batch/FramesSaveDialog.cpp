/*
 * Works out the frames-saving dialog's values. makeFramesSaveDialog fills the dialog from the
 * "Batch Save" settings and the frame names. entries and targetNames then use the same source
 * names, base name and start number to build the list labels and the paths the frames are written
 * to. Each frame keeps its own name, or takes a numbered sequence name in the save path. The file
 * list holds the save folder's files whose extensions match the picture patterns.
 */
#include "batch/FramesSaveDialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/FileIO.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

// Reads only the leading decimal digits: "12ab" gives 12, and "" or "x5" gives 0.
int startValue(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Returns the text from the last dot on, with the dot: "a.b.png" gives ".png", and a name without
// a dot gives "".
std::string extensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Pads the number to at least four digits: ("pic", 7, ".png") gives "pic0007.png", and 12345 gives
// "pic12345.png".
std::string sequenceEntry(const std::string& base, int number, const std::string& extension) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return base + digits + extension;
}

}  // namespace

// At most kBaseLength (4) characters are kept before digits are stripped, so "ab12.png" gives "ab"
// and "1234x.bmp" gives "".
std::string proposedBaseName(const std::string& documentPath) {
    std::string base = platform::fileNameOf(documentPath).substr(0, FramesSaveDialog::kBaseLength);
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    return base;
}

// A dot before the last slash belongs to a folder, so "dir.v2/pic" becomes "dir.v2/pic.png", while
// "pic.bmp" becomes "pic.png".
std::string withExtension(const std::string& name, const std::string& extension) {
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + extension;
    return name.substr(0, dot) + extension;
}

std::vector<std::string> FramesSaveDialog::entries() const {
    std::vector<std::string> out;
    // Every sequence name takes the first source name's extension, which withExtension has already
    // set to the chosen one.
    const std::string ext = sourceNames.empty() ? std::string() : extensionOf(sourceNames[0]);
    const int start = startValue(startNumber);
    for (size_t k = 0; k < sourceNames.size(); ++k) {
        // With newNames set, frame k is numbered start+k, so a start of "3" gives BASE0003,
        // BASE0004 and so on; the labels still count frames from 1.
        const std::string name =
            newNames ? sequenceEntry(baseName, start + int(k), ext) : sourceNames[k];
        out.push_back("Frame " + std::to_string(k + 1) + " (" + name + ")");
    }
    return out;
}

std::vector<std::string> FramesSaveDialog::targetNames() const {
    std::vector<std::string> out;
    const std::string ext = sourceNames.empty() ? std::string() : extensionOf(sourceNames[0]);
    const int start = startValue(startNumber);
    // Sequence names go into the save path, or the current folder when it is empty. Own names are
    // used as they stand, with their own folders.
    const std::string folder = savePath.empty() ? std::filesystem::current_path().string() : savePath;
    for (size_t k = 0; k < sourceNames.size(); ++k)
        out.push_back(newNames ? folder + "/" + sequenceEntry(baseName, start + int(k), ext) : sourceNames[k]);
    return out;
}

bool FramesSaveDialog::anySelected() const { return std::find(selected.begin(), selected.end(), true) != selected.end(); }

void FramesSaveDialog::refreshFolderFiles() {
    std::error_code ec;
    // When the folder cannot be read, the error leaves the directory iterator at its end, so the
    // list is empty.
    folderFiles = listPictureFiles(savePath.empty() ? std::filesystem::current_path(ec).string() : savePath);
}

std::vector<std::string> listPictureFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec)) continue;
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    // Names are grouped by pattern in this order, and each group is sorted by name. Matching
    // ignores ASCII case, so "A.PNG" is listed under ".png".
    for (const char* pattern : {".bmp", ".jpg", ".jpeg", ".tga", ".tiff", ".tif", ".png", ".pcx", ".gif", ".ico",
                                ".cur", ".wbmp", ".pmx"})
        for (const std::string& name : names)
            if (platform::toLowerAscii(extensionOf(name)) == pattern) out.push_back(name);
    return out;
}

FramesSaveDialog makeFramesSaveDialog(const std::vector<std::string>& frameNames, const std::string& documentPath,
                                      const std::string& extension, SettingsStore& settings) {
    FramesSaveDialog d;
    d.savePath = settings.getString("Batch Save", "Path", "");
    // Empty: the current folder. A remembered folder that is gone gives way
    // to the home folder, where the program keeps the folders it has none for.
    std::error_code ec;
    if (d.savePath.empty()) d.savePath = std::filesystem::current_path(ec).string();
    else if (!platform::folderExists(d.savePath)) d.savePath = platform::homeFolder();
    // The new-names box is set when nothing was stored.
    d.newNames = settings.getInt("Batch Save", "New Name Checkbox", 1) != 0;
    d.baseName = proposedBaseName(documentPath);
    for (const std::string& name : frameNames) d.sourceNames.push_back(withExtension(name, extension));
    // This must follow the loop above: the selection is sized to the source names.
    d.selectAll(true);
    d.refreshFolderFiles();
    return d;
}

}  // namespace pixmara
