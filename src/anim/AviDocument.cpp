/*
 * Opens a movie as an animation document whose frames stay empty until shown, then decodes them
 * from the file on demand and lets unchanged ones go again. Each such document's AviSource lives
 * in a process-wide registry matched by document address and by frame serials, so a new document
 * at a closed one's address is not taken for the old one. The source holds the view decoder, a
 * thumbnail decoder opened on first use, the sorted removed stream positions and a record of the
 * last decode. openAviDocument installs the show hook that calls prepareShow. The other functions
 * decode for thumbnails, editing, loading every frame and saving.
 */
#include "anim/AviDocument.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/FileIO.h"
#include "view/FrameShowHook.h"

namespace pixmara {

namespace {

// More frame records than this are not made: a header claiming them is
// damaged, and each record costs memory even without pixels.
constexpr int64_t kMaxMovieFrames = 2'000'000;

// A movie with a palette is decoded to 8 bits, any other to 24.
int movieDepth(const platform::VideoInfo& info) { return info.palette ? 8 : 24; }

// Decodes stream position `position` into image, giving it the movie's size
// and depth when it has another.
bool decodeWith(platform::VideoReader& reader, int position, COXDIB& image) {
    const platform::VideoInfo& info = reader.info();
    const int bits = movieDepth(info);
    // The image is recreated only when its size or depth differs, so decoding frame after frame
    // into one buffer reuses its memory.
    if (image.IsEmpty() || image.Width() != info.width || image.Height() != info.height ||
        image.GetBitCount() != bits) {
        image.Empty();
        if (!image.Create(bits, info.width, info.height)) return false;
    }
    uint32_t colours[256] = {};
    // The reader gets row 0 and a step of minus one stride, so successive rows go to descending
    // addresses. A palette movie also fills colours.
    const platform::FrameRows rows{image.Row(0), -ptrdiff_t(image.Stride()), info.palette ? colours : nullptr};
    if (!reader.readFrame(position, rows)) return false;
    // Palette entries come back packed with red in bits 16-23, green in 8-15 and blue in 0-7.
    if (info.palette)
        for (int i = 0; i < 256; ++i)
            image.SetPaletteEntry(i, makeColour(uint8_t(colours[i] >> 16), uint8_t(colours[i] >> 8),
                                                uint8_t(colours[i])));
    return true;
}

// This is a linear search by address. It gives -1 for a frame not in the document, which
// streamPosition then rejects.
int positionInDocument(const CAnimDoc& doc, const AnimFrame& frame) {
    for (size_t i = 0; i < doc.frames.size(); ++i)
        if (doc.frames[i].get() == &frame) return int(i);
    return -1;
}

// True when two images have the same header, colours and pixel rows (the
// padding at the end of a row holds nothing).
bool sameContent(const COXDIB& a, const COXDIB& b) {
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() == b.IsEmpty();
    const std::span<const uint8_t> headerA = a.PackedDib().first(COXDIB::kHeaderSize);
    const std::span<const uint8_t> headerB = b.PackedDib().first(COXDIB::kHeaderSize);
    if (!std::equal(headerA.begin(), headerA.end(), headerB.begin())) return false;
    for (int i = 0; i < a.NumColours(); ++i)
        if (a.GetPaletteEntry(i) != b.GetPaletteEntry(i)) return false;
    // Only the used bytes of each row are compared: 101 pixels at 24 bits give (101*24+7)/8 = 303
    // bytes, and at 1 bit give 13.
    const size_t rowBytes = size_t((int64_t(a.Width()) * a.GetBitCount() + 7) / 8);
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), rowBytes) != 0) return false;
    return true;
}

// Each movie document's source, with the serial numbers of the frames it
// made: a document at the address of a closed one is known by its frames.
struct Registered {
    const CAnimDoc* doc;
    // madeBy treats a document as this entry's when any of its frames has a serial inside this
    // inclusive range.
    uint64_t firstSerial, lastSerial;
    std::unique_ptr<AviSource> source;
};

std::vector<Registered>& registry() {
    static std::vector<Registered> entries;
    return entries;
}

bool madeBy(const CAnimDoc& doc, const Registered& entry) {
    return std::any_of(doc.frames.begin(), doc.frames.end(), [&](const auto& f) {
        return f->serial >= entry.firstSerial && f->serial <= entry.lastSerial;
    });
}

// Sources of documents that were closed go.
void forgetClosedDocuments() {
    const auto& open = CAnimDoc::openDocuments();
    // An entry, and the source it owns, is dropped once its document address is no longer among
    // the open documents.
    std::erase_if(registry(), [&open](const Registered& entry) {
        return std::find(open.begin(), open.end(), entry.doc) == open.end();
    });
}

void prepareShowHook(CAnimDoc& doc, AnimFrame& next) {
    // The hook serves every document; documents without a source pass through untouched.
    if (AviSource* source = aviSourceOf(doc)) source->prepareShow(doc, next);
}

bool readableFile(const std::string& path) {
    std::error_code error;
    // Directories and missing paths fail here, before any decoder is tried.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

}  // namespace

AviSource::AviSource(std::string path, std::unique_ptr<platform::VideoReader> viewDecoder)
    : path_(std::move(path)), info_(viewDecoder->info()), view_(std::move(viewDecoder)) {}

platform::VideoReader* AviSource::decoder(Decoder which) {
    if (which == Decoder::View) return view_.get();
    // If openAnother yields null, decode fails and the next request tries to open the decoder
    // again.
    if (!thumbnail_) thumbnail_ = view_->openAnother();
    return thumbnail_.get();
}

bool AviSource::decode(int position, COXDIB& image, Decoder which) {
    platform::VideoReader* reader = decoder(which);
    // A negative position, as streamPosition gives for inserted or unknown frames, fails before
    // the image is touched.
    return reader && position >= 0 && decodeWith(*reader, position, image);
}

std::unique_ptr<platform::VideoReader> AviSource::openReader() const { return view_->openAnother(); }

// Counts file frames up to index, then skips removed positions in order. With removed_ {1, 3}, the
// third file frame starts at position 2, passes 1 to reach 3, passes 3 to reach 4, and reads
// stream position 4.
int AviSource::streamPosition(const CAnimDoc& doc, int index) const {
    if (index < 0 || index >= int(doc.frames.size()) || doc.frames[size_t(index)]->inserted) return -1;
    int counted = 0;
    for (int i = 0; i <= index; ++i)
        if (!doc.frames[size_t(i)]->inserted) ++counted;
    // The counted-th position of the stream that was not removed.
    int position = counted - 1;
    for (int removed : removed_) {
        // removed_ is sorted, so the walk stops at the first removed position past the one
        // reached.
        if (removed > position) break;
        ++position;
    }
    return position;
}

bool AviSource::changedSinceDecoded(const AnimFrame& frame) {
    // An edited frame, or one other than the last frame decoded, is always treated as changed.
    if (frame.edited || frame.serial != decodedSerial_) return true;
    // Untouched since decoding: the usual case while stepping or playing.
    if (frame.image.ChangeCount() == decodedChanges_) return false;
    // Touched, perhaps only read or painted and put back (the brush
    // preview does that): compare with the frame decoded afresh. The view
    // decoder still holds it, so this costs a conversion, not a decode.
    COXDIB fresh;
    // A failed re-decode counts as a change, so the frame keeps its pixels rather than lose them.
    return !decode(decodedPosition_, fresh, Decoder::View) || !sameContent(frame.image, fresh);
}

void AviSource::decodedInto(const AnimFrame& frame, int position) {
    decodedSerial_ = frame.serial;
    decodedPosition_ = position;
    decodedChanges_ = frame.image.ChangeCount();
}

void AviSource::prepareShow(CAnimDoc& doc, AnimFrame& next) {
    // Frames left behind: an edited one keeps its pixels for good, the
    // others give theirs back (the buffer serves the next decode).
    COXDIB spare;
    for (auto& owned : doc.frames) {
        AnimFrame& frame = *owned;
        // The frame about to be shown, frames not from the file and frames already without pixels
        // are skipped.
        if (&frame == &next || !frame.fromFile || frame.image.IsEmpty()) continue;
        if (changedSinceDecoded(frame)) {
            // Clearing all three flags makes the frame an ordinary in-memory frame, so no later
            // pass releases or re-decodes it.
            frame.fromFile = frame.edited = frame.inserted = false;
            continue;
        }
        // The released image becomes the spare buffer that the decode below reuses when sizes
        // match.
        spare = std::move(frame.image);
        frame.image.Empty();
    }
    // Nothing is decoded for a frame that is not from the file or that already has pixels.
    if (!next.fromFile || !next.image.IsEmpty()) return;
    const int position = streamPosition(doc, positionInDocument(doc, next));
    if (!decode(position, spare, Decoder::View)) {
        // A frame the decoder cannot give is shown blank rather than not at all.
        spare.Empty();
        spare.Create(movieDepth(info_), info_.width, info_.height);
    }
    next.image = std::move(spare);
    // This sets the baseline of frame, position and change count that changedSinceDecoded compares
    // against.
    decodedInto(next, position);
}

void AviSource::frameRemoved(CAnimDoc& doc, const AnimFrame& frame) {
    // Frames held in memory after an edit keep their place in the stream
    // too, so their position is remembered as well.
    const int position = streamPosition(doc, positionInDocument(doc, frame));
    if (position < 0) return;
    // The position goes in at its sorted place, keeping removed_ ascending as streamPosition
    // needs.
    removed_.insert(std::lower_bound(removed_.begin(), removed_.end(), position), position);
}

AviSource* aviSourceOf(const CAnimDoc& doc) {
    forgetClosedDocuments();
    auto& entries = registry();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // An entry at this address whose serials match no frame belongs to an earlier document
        // there, so it is erased.
        if (it->doc != &doc) continue;
        if (madeBy(doc, *it)) return it->source.get();
        entries.erase(it);
        return nullptr;
    }
    return nullptr;
}

void aviFrameRemoved(CAnimDoc& doc, const AnimFrame& frame) {
    if (AviSource* source = aviSourceOf(doc)) source->frameRemoved(doc, frame);
}

AviOpenResult openAviDocument(CAnimDoc& doc, const std::string& path) {
    if (!readableFile(path)) return AviOpenResult::NotReadable;
    platform::VideoOpenFault fault = platform::VideoOpenFault::NotAMovie;
    std::unique_ptr<platform::VideoReader> reader = platform::openVideoReader(path, &fault);
    if (!reader) {
        // Each fault maps to its own result, except a missing decoder and an undecodable frame,
        // which both report NoDecodableFrame.
        switch (fault) {
        case platform::VideoOpenFault::NotAMovie: return AviOpenResult::NotAMovie;
        case platform::VideoOpenFault::NoVideoStream: return AviOpenResult::NoVideoStream;
        case platform::VideoOpenFault::Damaged: return AviOpenResult::DamagedStream;
        case platform::VideoOpenFault::NoDecoder:
        case platform::VideoOpenFault::NoDecodableFrame: break;
        }
        return AviOpenResult::NoDecodableFrame;
    }
    const platform::VideoInfo info = reader->info();
    // A count above kMaxMovieFrames is rejected as damaged before any frame records are made.
    if (info.frameCount > kMaxMovieFrames) return AviOpenResult::DamagedStream;
    if (info.frameCount < 1) return AviOpenResult::NoDecodableFrame;
    COXDIB first;
    // Frame 0 is decoded before the document is touched, so a movie that fails here leaves the
    // document as it was.
    if (!decodeWith(*reader, 0, first)) return AviOpenResult::NoDecodableFrame;

    doc.frames.clear();
    // Every frame starts as an empty file frame; only frame 0 receives the pixels just decoded.
    doc.CreateFrames(int(info.frameCount));
    const std::string name = platform::fileNameOf(path);
    for (auto& frame : doc.frames) {
        frame->fromFile = true;
        frame->depth = uint8_t(movieDepth(info));
        frame->width = info.width;
        frame->height = info.height;
        frame->name = name;
    }
    doc.frames.front()->image = std::move(first);
    doc.renumberFrames();
    doc.currentFrame = 0;
    doc.playback.rangeLast = doc.frameCount;
    // The stream's rate divided by its scale: 30000/1001 gives about 29.97 frames per second.
    doc.playback.framesPerSecond = float(double(info.rate) / double(info.scale));

    auto source = std::make_unique<AviSource>(path, std::move(reader));
    // Frame 0 counts as freshly decoded from position 0, so showing another frame can release it
    // unless it changes.
    source->decodedInto(*doc.frames.front(), 0);
    forgetClosedDocuments();
    // Any older entry for this address goes first, so aviSourceOf finds only the new source.
    std::erase_if(registry(), [&doc](const Registered& entry) { return entry.doc == &doc; });
    registry().push_back({&doc, doc.frames.front()->serial, doc.frames.back()->serial, std::move(source)});
    setFrameShowHook(prepareShowHook);
    return AviOpenResult::Opened;
}

COXDIB decodeThumbnail(const CAnimDoc& doc, int frame) {
    if (frame < 0 || frame >= int(doc.frames.size())) return {};
    const AnimFrame& f = *doc.frames[size_t(frame)];
    AviSource* source = aviSourceOf(doc);
    // Frames with pixels, or not from the file, are answered from their own image. The others use
    // the thumbnail decoder, which keeps the view decoder for the shown frame.
    if (!f.fromFile || !f.image.IsEmpty() || !source) return f.image;
    COXDIB image;
    if (!source->decode(source->streamPosition(doc, frame), image, AviSource::Decoder::Thumbnail)) return {};
    return image;
}

bool bringFrameIntoMemory(CAnimDoc& doc, int index) {
    if (index < 0 || index >= int(doc.frames.size())) return false;
    AnimFrame& frame = *doc.frames[size_t(index)];
    // A frame not from the file is already in memory.
    if (!frame.fromFile) return true;
    if (frame.image.IsEmpty()) {
        AviSource* source = aviSourceOf(doc);
        if (!source || !source->decode(source->streamPosition(doc, index), frame.image, AviSource::Decoder::View))
            return false;
    }
    // Once its pixels are in place, the frame stops being a file frame for good.
    frame.fromFile = frame.edited = frame.inserted = false;
    return true;
}

COXDIB readMovieFirstFrame(const std::string& path) {
    COXDIB image;
    if (!readableFile(path)) return image;
    std::unique_ptr<platform::VideoReader> reader = platform::openVideoFirstFrame(path);
    // Any failure leaves an empty image.
    if (!reader || !decodeWith(*reader, 0, image)) image.Empty();
    return image;
}

bool hasFramesInFile(const CAnimDoc& doc) {
    return std::any_of(doc.frames.begin(), doc.frames.end(), [](const auto& f) { return f->fromFile; });
}

bool loadAllAviFrames(CAnimDoc& doc) {
    AviSource* source = aviSourceOf(doc);
    if (!source || !hasFramesInFile(doc)) return true;
    // A decoder of its own steps through the file in order.
    std::unique_ptr<platform::VideoReader> reader = source->openReader();
    // Frames are decoded in document order. The first failure stops the loop, leaving earlier
    // frames loaded and later ones still file frames.
    for (size_t i = 0; i < doc.frames.size(); ++i) {
        AnimFrame& frame = *doc.frames[i];
        if (!frame.fromFile) continue;
        if (frame.image.IsEmpty() &&
            (!reader || !decodeWith(*reader, source->streamPosition(doc, int(i)), frame.image)))
            return false;
        frame.fromFile = frame.edited = frame.inserted = false;
    }
    return true;
}

FileFramesForSaving::FileFramesForSaving(CAnimDoc& doc) : doc_(doc) {}

FileFramesForSaving::~FileFramesForSaving() {
    // Only images this object decoded are emptied; frames that already had pixels keep them.
    for (AnimFrame* frame : loaded_) frame->image.Empty();
}

bool FileFramesForSaving::load(AnimFrame& frame) {
    // A frame not from the file, or already holding pixels, needs no decode; the answer is whether
    // it has pixels.
    if (!frame.fromFile || !frame.image.IsEmpty()) return !frame.image.IsEmpty();
    AviSource* source = aviSourceOf(doc_);
    if (!source) return false;
    // One decoder is opened for the whole save and reused for every frame loaded.
    if (!reader_) reader_ = source->openReader();
    const int position = source->streamPosition(doc_, positionInDocument(doc_, frame));
    if (!reader_ || position < 0 || !decodeWith(*reader_, position, frame.image)) {
        frame.image.Empty();
        return false;
    }
    // The frame is remembered so release or the destructor empties it again.
    loaded_.push_back(&frame);
    return true;
}

void FileFramesForSaving::release(AnimFrame& frame) {
    auto it = std::find(loaded_.begin(), loaded_.end(), &frame);
    // Frames this object did not load are left untouched.
    if (it == loaded_.end()) return;
    frame.image.Empty();
    loaded_.erase(it);
}

}  // namespace pixmara
