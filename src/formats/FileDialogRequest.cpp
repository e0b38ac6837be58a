/*
 * Builds the Open command's dialog request and reads "description|patterns|" filter strings, both
 * into entries and into the toolkit's name-filter form. nameFiltersOf is built on parseFileFilter,
 * which uses the local split and trimmed.
 */
#include "formats/FileDialogRequest.h"

#include "platform/FileIO.h"

namespace pixmara {

namespace {
// Strips spaces and tabs from both ends; a text made only of those becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Every separator starts a new part, so "a|b|" gives "a", "b" and an empty last part, and an empty
// text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

std::string FileDialogRequest::chosenFolder() const {
    return paths.empty() ? std::string() : platform::folderOf(paths.front());
}

FileDialogRequest openImagesRequest(const std::string& startFolder) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = "Open";
    request.filter = kOpenImageFilter;
    request.allowMultiple = true;
    request.startFolder = startFolder;
    return request;
}

std::vector<FileFilter> parseFileFilter(const std::string& filter) {
    std::vector<FileFilter> entries;
    const auto parts = split(filter, '|');
    // Parts are taken in description and pattern pairs. For "BSH Files (*.bsh)|*.bsh|All Files
    // (*.*)|*.*|" split gives five parts; pairs 0–1 and 2–3 are read, and the empty fifth part
    // fails the i + 1 bound.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "|" (or "||")
        FileFilter entry{parts[i], {}};
        for (const auto& pattern : split(parts[i + 1], ';')) {
            const std::string p = trimmed(pattern);
            if (!p.empty()) entry.patterns.push_back(p);
        }
        // An entry whose patterns are all blank is dropped.
        if (!entry.patterns.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> nameFiltersOf(const std::string& filter) {
    std::vector<std::string> out;
    for (const auto& entry : parseFileFilter(filter)) {
        std::string description = trimmed(entry.description);
        // "JPEG (*.jpg, *.jpeg)" loses its bracket and becomes "JPEG"; with patterns *.jpg and
        // *.jpeg the result is "JPEG (*.jpg *.jpeg)".
        if (!description.empty() && description.back() == ')') {
            const auto open = description.rfind('(');
            if (open != std::string::npos) description = trimmed(description.substr(0, open));
        }
        std::string patterns;
        for (const auto& p : entry.patterns) {
            if (!patterns.empty()) patterns += ' ';
            patterns += p == "*.*" ? "*" : p;
        }
        out.push_back((description.empty() ? patterns : description) + " (" + patterns + ")");
    }
    return out;
}

}  // namespace pixmara
