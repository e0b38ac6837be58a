#pragma once
// Documents opened from movie files. The frames stay in the file: opening
// reads the stream's header and decodes frame 0, and only the frame a view
// shows holds pixels. A frame that is edited keeps its pixels for good once
// the view moves on; copies added with Add Frame live in memory only.
//
// A frame's place in the file (its stream position) is counted, not
// stored: the frames before it that are not copies, skipping the positions
// of frames removed from the document. Frames that went into memory after
// an edit keep their place.
//
// A frame counts as edited when its pixels or colours differ from what was
// decoded, however they were changed, or when its edited flag is set.

#include <memory>
#include <string>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/Video.h"

namespace pixmara {

class AviSource {
public:
    AviSource(std::string path, std::unique_ptr<platform::VideoReader> viewDecoder);

    const std::string& path() const { return path_; }
    const platform::VideoInfo& info() const { return info_; }
    // Stream positions removed from the document, in increasing order.
    const std::vector<int>& removedStreamPositions() const { return removed_; }

    // The stream position of document frame `index`; -1 for a copy made in
    // the document (or no such frame).
    int streamPosition(const CAnimDoc& doc, int index) const;

    // A decoder of the caller's own for the same movie.
    std::unique_ptr<platform::VideoReader> openReader() const;

    // Decodes stream position `position` into `image` (sized and given the
    // movie's depth when it does not fit) with the view decoder, the
    // thumbnail decoder or a decoder of the caller's own.
    enum class Decoder { View, Thumbnail };
    bool decode(int position, COXDIB& image, Decoder which);

    // A view is about to show `next`: frames left behind give their pixels
    // back, or keep them for good when edited; `next` is decoded.
    void prepareShow(CAnimDoc& doc, AnimFrame& next);
    // `frame` is about to leave the document.
    void frameRemoved(CAnimDoc& doc, const AnimFrame& frame);
    // `frame` now holds stream position `position` as the view decoder
    // gave it (frame 0 on opening).
    void decodedInto(const AnimFrame& frame, int position);

private:
    platform::VideoReader* decoder(Decoder which);
    bool changedSinceDecoded(const AnimFrame& frame);

    std::string path_;
    platform::VideoInfo info_;
    std::unique_ptr<platform::VideoReader> view_, thumbnail_;
    std::vector<int> removed_;
    uint64_t decodedSerial_ = 0;   // the frame holding the view decoder's last frame,
    int decodedPosition_ = -1;     // its stream position
    uint64_t decodedChanges_ = 0;  // and its image's change count then
};

// The movie source of a document, or nullptr for any other document. The
// source lives as long as the document and the frames it made.
AviSource* aviSourceOf(const CAnimDoc& doc);
// Remove Frame in a movie document remembers the frame's stream position.
void aviFrameRemoved(CAnimDoc& doc, const AnimFrame& frame);

// Why a movie did not open.
enum class AviOpenResult {
    Opened,
    NotReadable,       // missing, a folder, no permission
    NotAMovie,         // no container the video library knows, or a damaged one
    NoVideoStream,     // sound or data only
    DamagedStream,     // a video stream whose header cannot be right
    NoDecodableFrame,  // a codec this build cannot decode, or no frame it can make
};

// Fills an empty document from the first video stream of the file at
// `path`: one frame record per stream frame, all fromFile, the rate from
// the stream, frame 0 decoded. Leaves the document as it was on failure.
AviOpenResult openAviDocument(CAnimDoc& doc, const std::string& path);

// Decodes a frame of a movie document for a thumbnail with a decoder of
// its own, leaving the views' decoder where it is: the frame's pixels for
// a frame in memory, the decoded file frame otherwise. Empty when the
// frame does not exist or cannot be decoded.
COXDIB decodeThumbnail(const CAnimDoc& doc, int frame);

// Brings every frame still in the file into memory (the frames stop being
// fromFile), for work that needs all the pixels at once. False when a
// frame cannot be decoded; the frames done so far stay in memory.
bool loadAllAviFrames(CAnimDoc& doc);

// Makes frame `index` an ordinary in-memory frame, decoding it when its
// pixels are still in the file: for a frame that leaves its movie document
// (the first frame of a movie added to a batch or a composed sequence).
// False when it cannot be decoded.
bool bringFrameIntoMemory(CAnimDoc& doc, int index);

// The first frame of the movie at `path`, without reading the movie
// through (for thumbnails); empty when it cannot be decoded.
COXDIB readMovieFirstFrame(const std::string& path);

// True when the document has frames whose pixels are still in a file.
bool hasFramesInFile(const CAnimDoc& doc);

// Frames in the file that a save needs: each is decoded with a decoder of
// its own when asked for, and given back (pixels freed) when the holder
// goes, so the views' decoder and the one-decoded-frame rule are kept.
class FileFramesForSaving {
public:
    explicit FileFramesForSaving(CAnimDoc& doc);
    ~FileFramesForSaving();
    FileFramesForSaving(const FileFramesForSaving&) = delete;
    FileFramesForSaving& operator=(const FileFramesForSaving&) = delete;

    // Makes sure frame's image holds its pixels; false when they cannot be decoded.
    bool load(AnimFrame& frame);
    // Frees the pixels of a frame load() decoded (no-op otherwise).
    void release(AnimFrame& frame);

private:
    CAnimDoc& doc_;
    std::unique_ptr<platform::VideoReader> reader_;
    std::vector<AnimFrame*> loaded_;
};

}  // namespace pixmara
