#pragma once
// The values of an open or save file dialog, so that command flows can ask
// for files through the prompter. The window that shows it is the extended
// file dialog with the recent-folders list.

#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara {

struct FileDialogRequest : platform::HumbleDialog {
    enum class Mode { Open, Save };

    // In.
    Mode mode = Mode::Open;
    std::string title;
    // Pairs of description and patterns, each followed by "|":
    // "BMP Files (*.bmp)|*.bmp|All Files (*.*)|*.*|". Patterns are separated by ";".
    std::string filter;
    std::string proposedName;     // file name, or a path whose folder is used when startFolder is empty
    bool allowMultiple = false;   // several files may be chosen (Open only)
    bool confirmOverwrite = false;  // ask before replacing an existing file (Save only)
    std::string startFolder;      // used only when not empty

    // Out: the chosen files as full paths, in the order chosen.
    std::vector<std::string> paths;

    // The folder of the (first) chosen file; empty when nothing was chosen.
    std::string chosenFolder() const;

    const char* dialogName() const override { return "File Dialog"; }
};

// The filter of the Open command.
inline constexpr const char* kOpenImageFilter =
    "All Files (*.*)|*.*|Pixmara PMX (*.pmx)|*.pmx|BMP Files (*.bmp)|*.bmp|JPEG (*.jpg, *.jpeg)|*.jpg; *.jpeg|"
    "GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|CUR (*.cur)|*.cur|PCX Files (*.pcx)|*.pcx|PNG Files (*.png)|*.png|"
    "TGA Files (*.tga)|*.tga|TIF Files (*.tif, *.tiff)|*.tif; *.tiff|TIFF Files (*.tiff)|*.tiff|"
    "WBMP Files (*.wbmp)|*.wbmp|AVI Files (*.avi)|*.avi|"
    "Movies (*.mp4, *.mkv, *.webm, *.mov)|*.mp4; *.m4v; *.mkv; *.webm; *.mov|";

// The request of the Open command: title "Open", several files allowed,
// starting in startFolder when it is set.
FileDialogRequest openImagesRequest(const std::string& startFolder);

// One entry of a filter string: its description and its patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// Splits "desc|pat;pat|desc|pat|" into entries. A trailing description with
// no pattern is dropped; surrounding spaces of patterns are removed.
std::vector<FileFilter> parseFileFilter(const std::string& filter);

// The same entries in the form of the toolkit's name filters:
// "Description (pattern pattern)". A description that ends in its own
// bracketed pattern list has that list replaced, and "*.*" becomes "*" so
// that names without a dot are listed under "All Files" too.
std::vector<std::string> nameFiltersOf(const std::string& filter);

}  // namespace pixmara
