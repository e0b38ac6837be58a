/*
 * Keeps a process-wide list of live documents, which each document joins on construction and
 * leaves on destruction. It holds a single observer told when a modified flag actually changes,
 * and appends and looks up frames by their index. FrameAt keeps separate lookup and playback
 * cursors so playback stepping does not disturb other lookups; renumberFrames resets both after
 * frames move. Also derives file titles from paths.
 */
#include "image/CAnimDoc.h"

#include <algorithm>

#include "image/DefaultPalette.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {
// A function-local static, so the list exists before the first document registers, whatever the
// order of static initialisation.
std::vector<CAnimDoc*>& registry() {
    static std::vector<CAnimDoc*> docs;
    return docs;
}
void (*gModifiedObserver)(CAnimDoc&) = nullptr;
}  // namespace

void CAnimDoc::setModified(bool value) {
    // Setting the same value again is ignored, so the observer hears only real changes.
    if (modified_ == value) return;
    modified_ = value;
    if (gModifiedObserver) gModifiedObserver(*this);
}

void CAnimDoc::setModifiedObserver(void (*observer)(CAnimDoc&)) { gModifiedObserver = observer; }

CAnimDoc::CAnimDoc() {
    trueColourTable = DefaultPalette();
    registry().push_back(this);
}

CAnimDoc::~CAnimDoc() {
    auto& docs = registry();
    // Removes this document wherever it sits in the list; creation order of the others is kept.
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
}

const std::vector<CAnimDoc*>& CAnimDoc::openDocuments() { return registry(); }

AnimFrame* CAnimDoc::CreateFrames(int n) {
    AnimFrame* last = nullptr;
    for (int i = 0; i < n; ++i) {
        auto frame = std::make_unique<AnimFrame>();
        frame->index = int(frames.size());
        last = frame.get();
        frames.push_back(std::move(frame));
    }
    // frameCount stays at least 1 even with no frames. A call with n of 0 or less adds nothing and
    // returns nullptr.
    frameCount = std::max(1, int(frames.size()));
    return last;
}

AnimFrame* CAnimDoc::FrameAt(int index, bool forPlayback) {
    // The cursor is a reference to the chosen member, so updating it below updates that member's
    // cache.
    AnimFrame*& cursor = forPlayback ? playCursor_ : lookupCursor_;
    if (frames.empty()) return nullptr;
    // Start at the cached frame unless the wanted one lies before it.
    size_t pos = 0;
    if (cursor) {
        auto it = std::find_if(frames.begin(), frames.end(), [&](const auto& f) { return f.get() == cursor; });
        // The search starts at the cached frame only if that frame still exists and the wanted
        // index is not before it; otherwise it starts at position 0.
        if (it != frames.end() && index >= (*it)->index) pos = size_t(it - frames.begin());
    }
    // At most frameCount + 1 frames are visited, wrapping at the end. For example, with indices 0
    // to 4 and the cursor on 3, asking for 4 takes one step and asking for 1 starts from position
    // 0.
    for (int steps = 0; steps <= frameCount; ++steps) {
        AnimFrame* frame = frames[pos].get();
        if (frame->index == index) {
            cursor = frame;
            return frame;
        }
        pos = (pos + 1) % frames.size();
    }
    return nullptr;
}

void CAnimDoc::renumberFrames() {
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->index = int(i);
    frameCount = std::max(1, int(frames.size()));
    // Both cursors are cleared because the cached frames may have moved or been removed.
    lookupCursor_ = playCursor_ = nullptr;
}

std::string fileTitleOf(const std::string& path) {
    std::string name = platform::fileNameOf(path);
    const auto dot = name.rfind('.');
    // Only the last dot is cut, so "b.tar.gz" gives "b.tar" and a name without a dot stays whole.
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

bool isUntitledPath(const std::string& path) {
    // rfind with position 0 is a starts-with test on the lower-cased title, so "Untitled3.gif"
    // counts as untitled.
    return platform::toLowerAscii(fileTitleOf(path)).rfind("untitled", 0) == 0;
}

}  // namespace pixmara
