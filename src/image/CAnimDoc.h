#pragma once
// The document: an ordered sequence of frames with its colour references,
// true-colour colour table, path and state flags. Other subsystems hang
// their own per-document state off it (playback, undo, layers window).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/PlaybackState.h"
#include "image/AnimFrame.h"
#include "image/UndoRing.h"
#include "image/PhotoMetadata.h"

namespace pixmara {

class CAnimDoc {
public:
    CAnimDoc();
    ~CAnimDoc();
    CAnimDoc(const CAnimDoc&) = delete;
    CAnimDoc& operator=(const CAnimDoc&) = delete;

    // Every document alive, in creation order.
    static const std::vector<CAnimDoc*>& openDocuments();

    // Appends n frames with empty images, numbered from their positions;
    // returns the last one.
    AnimFrame* CreateFrames(int n);
    // Frame lookup by index, walking from the cursor's cached frame and
    // wrapping; nullptr when no frame has that index.
    AnimFrame* FrameAt(int index, bool forPlayback = false);
    AnimFrame* currentFramePtr() { return FrameAt(currentFrame); }
    // Renumbers frame indices to their positions after inserts or removals.
    void renumberFrames();

    std::vector<std::unique_ptr<AnimFrame>> frames;
    int frameCount = 1;
    int currentFrame = 0;
    uint8_t foreground = 1, background = 0;
    std::string path;
    bool createdNew = false;
    bool loadedFromFile = false;
    bool saveAsRequired = false;
    // The camera's EXIF block and the colour profile of a photo read from a
    // file, written again when it is saved as a photo. Its orientation was
    // applied to the pixels when it was read.
    PhotoMetadata photoMetadata;
    std::array<uint32_t, 256> trueColourTable{};
    std::array<int, 256> colourFlags{};
    std::array<float, 256> colourWeights{};
    PlaybackState playback;
    // Centre of the cyclic symmetry pattern; the view sets it to the image
    // centre when it is first shown, the symmetry-centre tool moves it.
    int symmetryCentreX = 0, symmetryCentreY = 0;
    bool isBatch = false;  // a batch-conversion document: its frames are the batch's images
    std::string title;     // the window title, rebuilt whenever a view shows a frame
    UndoRing undo;         // the ten undo steps (view/undo/Undo.h)
    // Image Layers window state: the layer in its top slot, and the Show
    // state the selected layer or alpha channel had before it was selected.
    int layerScroll = 0;
    bool savedShow = true;

    bool isModified() const { return modified_; }
    // Sets the flag; a change of it is announced to the modified observer.
    void setModified(bool value);
    // Told whenever a document's modified flag changes (windows mark the
    // titles of modified documents). One for the program.
    static void setModifiedObserver(void (*observer)(CAnimDoc&));

private:
    bool modified_ = false;
    AnimFrame* lookupCursor_ = nullptr;
    AnimFrame* playCursor_ = nullptr;
};

// The file title: the name without folder and extension.
std::string fileTitleOf(const std::string& path);
// Documents whose title starts with "untitled" count as never saved.
bool isUntitledPath(const std::string& path);

}  // namespace pixmara
