#pragma once
// "Save Animation Frames Seperately" (dialog 166): where each image of a
// batch, or each frame of an animation saved to a one-picture format, is
// written: under its own name with the new extension, or as a new numbered
// sequence BASE0001.EXT, BASE0002.EXT... in the save path.

#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct FramesSaveDialog : platform::HumbleDialog {
    static constexpr const char* kName = "Save Animation Frames Seperately";
    static constexpr int kPathLength = 256;
    static constexpr int kBaseLength = 4;
    static constexpr int kStartLength = 8;

    std::string savePath;          // "Save Path:" (edit 1190)
    bool newNames = true;          // "Save images as new sequence" (1209)
    std::string baseName;          // "As:" (edit 1193)
    std::string startNumber = "1"; // "Start at:" (edit 1717)
    std::vector<std::string> sourceNames;  // per frame: its name with the chosen extension
    std::vector<bool> selected;    // per frame entry of the list (1202)

    // The file list (1201): files of the save path matching the picture
    // patterns, in pattern order.
    std::vector<std::string> folderFiles;

    // "As:" and "Start at:" are enabled only while newNames is set.
    bool sequenceFieldsEnabled() const { return newNames; }
    // The frame list entries and the names the frames are saved to (in the
    // save path for a new sequence).
    std::vector<std::string> entries() const;
    std::vector<std::string> targetNames() const;
    // Fills the file list from the save path (the current folder when empty).
    void refreshFolderFiles();
    void selectAll(bool on) { selected.assign(sourceNames.size(), on); }
    bool anySelected() const;

    const char* dialogName() const override { return kName; }
};

// "As:" proposed for a document path: the first 4 characters of its file
// name with trailing digits removed ("pic12.bmp" proposes "pic").
std::string proposedBaseName(const std::string& documentPath);

// A frame name with everything from its last dot replaced by extension
// (which has its dot, ".png").
std::string withExtension(const std::string& name, const std::string& extension);

// The dialog's values on opening: the save path and the new-names box
// from "Batch Save", the base name from the document path, the source
// names from the frame names; every frame selected.
FramesSaveDialog makeFramesSaveDialog(const std::vector<std::string>& frameNames, const std::string& documentPath,
                                      const std::string& extension, SettingsStore& settings);

// "Files in the folder" patterns, in the order they are listed.
std::vector<std::string> listPictureFiles(const std::string& folder);

}  // namespace pixmara
