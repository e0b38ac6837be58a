// Movie documents: opening reads the header and one frame, frames decode
// on demand (forward steps and random jumps alike match ffmpeg's own
// decoding), edited frames stay in memory, removed and added frames keep
// the others on their stream positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "anim/AviDocument.h"
#include "anim/PlaybackCommands.h"
#include "batch/BatchDocument.h"
#include "batch/ComposeSequence.h"
#include "formats/DocumentLoad.h"
#include "formats/SaveDocument.h"
#include "process/GeometryCommands.h"
#include "platform/ScriptedPrompter.h"
#include "platform/Video.h"
#include "settings/SettingsStore.h"
#include "support/MovieFiles.h"

using namespace pixmara;
using platform::Answer;
using platform::ScriptedPrompter;
using test::Movie;
using test::moviePath;

namespace {

struct RecordingView : PlaybackView {
    using PlaybackView::PlaybackView;
};

std::unique_ptr<CAnimDoc> openMovie(const std::string& path) {
    platform::NullProgress progress;
    Decoded<std::unique_ptr<CAnimDoc>> read = readDocumentFile(path, progress);
    if (!read) return nullptr;
    return std::move(*read);
}

int framesHoldingPixels(const CAnimDoc& doc) {
    int held = 0;
    for (const auto& f : doc.frames) held += f->image.IsEmpty() ? 0 : 1;
    return held;
}

// A frame decoded straight from the file with a reader of the test's own.
COXDIB streamFrame(const std::string& path, int position) {
    // The test opens its own reader rather than using the document's, so the reference frame never
    // depends on the state the document's decoder was left in.
    auto reader = platform::openVideoReader(path);
    COXDIB image;
    if (!reader) return image;
    const auto& info = reader->info();
    // An 8-bit image is made when the stream has a palette; otherwise 24 bits per pixel. Width and
    // height come from the stream header, not from the document.
    image.Create(info.palette ? 8 : 24, info.width, info.height);
    uint32_t colours[256] = {};
    // The destination starts at Row(0) and steps back by one stride per row, so decoded rows land
    // at descending addresses. A failed read leaves the image empty, and callers comparing it then
    // get false from samePixels.
    if (!reader->readFrame(position, {image.Row(0), -ptrdiff_t(image.Stride()), colours})) image.Empty();
    // The reader fills 256 packed colours with red in bits 16 to 23, green in 8 to 15 and blue in
    // the low byte. They are split and copied into the image's palette.
    if (info.palette)
        for (int i = 0; i < 256; ++i)
            image.SetPaletteEntry(i, makeColour(uint8_t(colours[i] >> 16), uint8_t(colours[i] >> 8), uint8_t(colours[i])));
    return image;
}

// Empty images never match. Sizes and depths must agree first.
bool samePixels(const COXDIB& a, const COXDIB& b) {
    if (a.IsEmpty() || b.IsEmpty() || a.Width() != b.Width() || a.Height() != b.Height() ||
        a.GetBitCount() != b.GetBitCount())
        return false;
    // Only the pixel bytes of each row are compared, so row padding is ignored. For 32 pixels at
    // 24 bits that is 96 bytes per row. The palette is not compared.
    const size_t rowBytes = size_t(a.Width()) * size_t(a.GetBitCount() / 8);
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), rowBytes) != 0) return false;
    return true;
}

}  // namespace

TEST(AviDocument, ALongMovieOpensWithEveryFrameAndOnlyTheFirstDecoded) {
    auto doc = openMovie(moviePath(Movie::Raw1000));
    ASSERT_TRUE(doc);
    // The 1000-frame movie is listed in full at opening, with every frame present as an entry but
    // only frame 0 holding pixels.
    EXPECT_EQ(doc->frameCount, 1000);
    // rangeLast equals the frame count, 1000, so the playback range covers every frame.
    EXPECT_EQ(doc->playback.rangeLast, 1000);
    EXPECT_FLOAT_EQ(doc->playback.framesPerSecond, 25.0f);
    EXPECT_EQ(framesHoldingPixels(*doc), 1);
    EXPECT_FALSE(doc->frames[0]->image.IsEmpty());
    for (const auto& f : doc->frames) {
        EXPECT_TRUE(f->fromFile);
        EXPECT_EQ(f->width, 32);
        EXPECT_EQ(f->height, 24);
        EXPECT_EQ(f->depth, 24);
    }
    RecordingView view(*doc);
    view.showFrame(0);
    // The title counts frames from 1, so showing index 0 gives "Frame 1 of 1000".
    EXPECT_EQ(doc->title, "Animation raw: Frame 1 of 1000 (True Colour)");

    // Showing frames moves the one decoded image along.
    for (int i : {1, 2, 500, 999, 3}) {
        view.showFrame(i);
        EXPECT_EQ(framesHoldingPixels(*doc), 1) << "after showing " << i;
        EXPECT_FALSE(doc->frames[size_t(i)]->image.IsEmpty());
    }
}

TEST(AviDocument, TheMovieKeepsItsOwnRateWhenTheEditorTakesTheDocument) {
    auto doc = openMovie(moviePath(Movie::Mjpeg));
    ASSERT_TRUE(doc);
    SettingsStore settings;
    settings.putString("Animation Controls", "Frames Per Second", "7");
    initPlaybackState(*doc, settings);
    // The stored setting of 7 is ignored for a movie read from a file; its own 25 frames per
    // second stays. rangeLast of 60 is that movie's frame count.
    EXPECT_FLOAT_EQ(doc->playback.framesPerSecond, 25.0f);
    EXPECT_EQ(doc->playback.rangeLast, 60);

    // A document not read from a file takes the setting.
    CAnimDoc fresh;
    fresh.CreateFrames(2);
    initPlaybackState(fresh, settings);
    EXPECT_FLOAT_EQ(fresh.playback.framesPerSecond, 7.0f);
}

// Every codec: frames shown in a mixed order (forward steps, jumps both
// ways) are the frames ffmpeg decodes itself; lossless ones exactly.
TEST(AviDocument, FramesShownInAnyOrderAreTheFramesFfmpegDecodes) {
    struct Case {
        Movie movie;
        int depth;
        int tolerance;  // lossy codecs: ffmpeg's colour conversion rounds differently
    };
    const Case cases[] = {
        {Movie::Raw1000, 24, 0}, {Movie::Ffv1, 24, 0}, {Movie::Palette, 8, 0},
        {Movie::Mjpeg, 24, 12}, {Movie::Mpeg4Gop12, 24, 12},
    };
    for (const Case& c : cases) {
        const std::string& path = moviePath(c.movie);
        SCOPED_TRACE(path);
        auto doc = openMovie(path);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->frames[0]->depth, c.depth);
        RecordingView view(*doc);
        // Indices 0 to 3 are forward steps, 37 a jump ahead, 13 a jump back, 14 a step, 38 another
        // jump ahead and 5 a jump back.
        const std::vector<int> order = {0, 1, 2, 3, 37, 13, 14, 38, 5};
        // References are decoded by ffmpeg once for all the listed indices and looked up by index
        // below.
        auto references = test::ffmpegFrames(path, {order.begin(), order.end()});
        for (int i : order) {
            view.showFrame(i);
            const test::RgbImage& reference = references[i];
            // A zero width means ffmpeg produced no reference for that index, and the comparison
            // would mean nothing.
            ASSERT_GT(reference.width, 0);
            const int difference = test::largestDifference(doc->frames[size_t(i)]->image, reference);
            // The result must be non-negative as well as within the codec's tolerance.
            EXPECT_GE(difference, 0) << "frame " << i;
            EXPECT_LE(difference, c.tolerance) << "frame " << i;
        }
    }
}

TEST(AviDocument, RandomAccessInAKeyFrameMovieGivesTheFramesOfDecodingFromTheStart) {
    const std::string& path = moviePath(Movie::Mpeg4Gop12);
    // A reader that steps through every frame from the first.
    auto stepping = platform::openVideoReader(path);
    ASSERT_TRUE(stepping);
    COXDIB stepped;
    stepped.Create(24, 32, 24);
    std::map<int, COXDIB> fromStart;
    // Every frame from 0 to 520 is decoded in order. The frames at the chosen indices are kept as
    // references, so each one is the result of decoding everything before it.
    for (int i = 0; i <= 520; ++i) {
        ASSERT_TRUE(stepping->readFrame(i, {stepped.Row(0), -ptrdiff_t(stepped.Stride()), nullptr}));
        // The pairs 12/13 and 499/500 and the frames 511 and 520 give the jumping reader targets
        // both right next to each other and far apart.
        if (i == 500 || i == 499 || i == 511 || i == 12 || i == 13 || i == 520) fromStart[i] = stepped;
    }
    // Jumps: straight to 500, back to 12, forward across key frames.
    auto jumping = platform::openVideoReader(path);
    ASSERT_TRUE(jumping);
    // The jumping reader goes straight to 500, back to 12, one step to 13, ahead to 511, back to
    // 499 and ahead to 520. Each result must equal the sequentially decoded frame.
    for (int i : {500, 12, 13, 511, 499, 520}) {
        SCOPED_TRACE(i);
        COXDIB jumped;
        jumped.Create(24, 32, 24);
        ASSERT_TRUE(jumping->readFrame(i, {jumped.Row(0), -ptrdiff_t(jumped.Stride()), nullptr}));
        EXPECT_TRUE(samePixels(jumped, fromStart[i]));
    }
    // Frames that do not exist are refused.
    COXDIB image;
    image.Create(24, 32, 24);
    // Index 600 lies past the last frame the stepping reader managed, and -1 is before the first;
    // both reads must return false.
    EXPECT_FALSE(jumping->readFrame(600, {image.Row(0), -ptrdiff_t(image.Stride()), nullptr}));
    EXPECT_FALSE(jumping->readFrame(-1, {image.Row(0), -ptrdiff_t(image.Stride()), nullptr}));
}

TEST(AviDocument, AnEditedFrameStaysInMemoryAndUneditedFramesDecodeAgain) {
    const std::string& path = moviePath(Movie::Raw1000);
    auto doc = openMovie(path);
    ASSERT_TRUE(doc);
    RecordingView view(*doc);
    view.showFrame(4);
    AnimFrame& fifth = *doc->frames[4];
    // Bytes 6 to 8 of row 3 are the three channels of pixel 2 in a 24-bit row.
    fifth.image.Row(3)[6] = 1;  // painting on frame 5
    fifth.image.Row(3)[7] = 2;
    fifth.image.Row(3)[8] = 3;
    const COXDIB painted = fifth.image;

    view.showFrame(5);
    // Moving away from a changed frame turns it into an in-memory frame, and its edited flag is
    // cleared once the pixels are kept.
    EXPECT_FALSE(fifth.fromFile) << "frame 5 was edited: it is an in-memory frame now";
    EXPECT_FALSE(fifth.edited);
    EXPECT_TRUE(samePixels(fifth.image, painted));
    view.showFrame(6);
    EXPECT_TRUE(doc->frames[5]->fromFile);
    // Frame 6 was only shown, not changed, so moving on to frame 7 empties its image and leaves it
    // a file frame.
    EXPECT_TRUE(doc->frames[5]->image.IsEmpty()) << "the unedited frame 6 gave its pixels back";

    view.showFrame(4);
    EXPECT_TRUE(samePixels(fifth.image, painted)) << "coming back keeps the painting";
    view.showFrame(5);
    // Coming back to an unedited frame decodes it afresh and must give exactly the file's pixels.
    EXPECT_TRUE(samePixels(doc->frames[5]->image, streamFrame(path, 5))) << "frame 6 decoded from the file again";
    // Two frames now hold pixels: the in-memory frame 5 and the shown frame 6.
    EXPECT_EQ(framesHoldingPixels(*doc), 2);

    // The edited flag the document sets counts as an edit too.
    view.showFrame(7);
    // No pixel changes here; the edited flag alone is enough to make frame 8 an in-memory frame
    // when the view moves on.
    doc->frames[7]->edited = true;
    view.showFrame(8);
    EXPECT_FALSE(doc->frames[7]->fromFile);
}

// Whatever touches a shown frame, only a real difference from the decoded
// frame keeps it in memory: a brush preview paints and puts the pixels back,
// a palette edit changes no pixel at all.
TEST(AviDocument, OnlyARealDifferenceFromTheDecodedFrameKeepsItInMemory) {
    struct Case {
        const char* what;
        Movie movie;
        std::function<void(COXDIB&)> touch;
        bool kept;
    };
    const Case cases[] = {
        {"nothing", Movie::Raw1000, [](COXDIB&) {}, false},
        {"a writable pointer asked for and not used", Movie::Raw1000, [](COXDIB& i) { (void)i.GetBits(); }, false},
        {"a pixel painted and put back", Movie::Raw1000,
         [](COXDIB& i) {
             const uint8_t old = i.Row(5)[9];
             i.Row(5)[9] = uint8_t(old + 1);
             i.Row(5)[9] = old;
         },
         false},
        {"a copy of itself assigned", Movie::Raw1000, [](COXDIB& i) { i = COXDIB(i); }, false},
        {"the last pixel of the last row", Movie::Raw1000,
         [](COXDIB& i) { i.Row(i.Height() - 1)[i.Width() * 3 - 1] ^= 1; }, true},
        {"a whole new picture of the same size", Movie::Raw1000,
         [](COXDIB& i) { i.Create(24, i.Width(), i.Height()); }, true},
        {"a colour of the palette", Movie::Palette,
         [](COXDIB& i) { i.SetPaletteEntry(200, i.GetPaletteEntry(200) ^ 0x010101); }, true},
        {"a palette colour set to itself", Movie::Palette,
         [](COXDIB& i) { i.SetPaletteEntry(3, i.GetPaletteEntry(3)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& path = moviePath(c.movie);
        auto doc = openMovie(path);
        ASSERT_TRUE(doc);
        RecordingView view(*doc);
        view.showFrame(2);
        AnimFrame& third = *doc->frames[2];
        c.touch(third.image);
        const COXDIB touched = third.image;
        view.showFrame(3);
        // A frame that was not kept must become a file frame again with an empty image; a kept one
        // must stay in memory with pixels.
        EXPECT_EQ(third.fromFile, !c.kept);
        EXPECT_EQ(third.image.IsEmpty(), !c.kept);
        if (c.kept) {
            // For kept frames the whole packed DIB, including header and palette, must match what
            // was touched, not only the pixels.
            EXPECT_TRUE(std::ranges::equal(third.image.PackedDib(), touched.PackedDib()));
        }
        view.showFrame(2);
        // Returning to frame 3 shows either the kept change or a fresh decode of stream position
        // 2.
        EXPECT_TRUE(samePixels(third.image, c.kept ? touched : streamFrame(path, 2)));
        EXPECT_EQ(framesHoldingPixels(*doc), 1) << "frame 4 gave its pixels back";
    }
}

TEST(AviDocument, RemovedAndAddedFramesLeaveTheOthersOnTheirStreamPositions) {
    const std::string& path = moviePath(Movie::Raw1000);
    auto doc = openMovie(path);
    ASSERT_TRUE(doc);
    ScriptedPrompter prompter;
    platform::FakeClock clock;
    FrameCommands commands(prompter, clock);
    RecordingView view(*doc);

    // Remove file frame 3, then add a copy of frame 1.
    doc->currentFrame = 2;
    view.showFrame(2);
    // The remove command asks for confirmation; the scripted Yes lets it go ahead.
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(commands.removeFrame(view));
    doc->currentFrame = 0;
    view.showFrame(0);
    // The added frame is inserted after the current frame 0, at index 1. The count returns to 1000
    // because one frame was removed before.
    commands.addFrame(view);
    ASSERT_EQ(doc->frameCount, 1000);
    EXPECT_TRUE(doc->frames[1]->inserted);
    EXPECT_FALSE(doc->frames[1]->fromFile);

    AviSource* source = aviSourceOf(*doc);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->removedStreamPositions(), std::vector<int>{2});
    // Index 0 stays at stream 0. The inserted index 1 has no stream position (-1). Index 2 is
    // stream 1. Index 3 onward skips the removed stream 2, so 3, 4 and 5 map to streams 3, 4 and
    // 5.
    const int expected[] = {0, -1, 1, 3, 4, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(source->streamPosition(*doc, i), expected[i]) << "document frame " << i;
    // One frame removed and one added cancel out for the tail, so index 999 still maps to stream
    // 999.
    EXPECT_EQ(source->streamPosition(*doc, 999), 999);

    // What the views show follows the positions.
    for (auto [frame, position] : {std::pair{3, 3}, {2, 1}, {999, 999}}) {
        view.showFrame(frame);
        EXPECT_TRUE(samePixels(doc->frames[size_t(frame)]->image, streamFrame(path, position)))
            << "document frame " << frame;
    }

    // Removing a frame that went into memory after an edit keeps the rest in place too.
    view.showFrame(3);
    // Flipping every bit of the first byte makes a real difference, so moving to frame 5 turns
    // frame 4 into an in-memory frame.
    doc->frames[3]->image.Row(0)[0] ^= 0xFF;
    view.showFrame(4);
    ASSERT_FALSE(doc->frames[3]->fromFile);
    doc->currentFrame = 3;
    view.showFrame(3);
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(commands.removeFrame(view));
    // The removed frame was in memory, but its stream position 3 is still recorded as removed
    // alongside 2. Index 3 then maps to stream 4.
    EXPECT_EQ(source->removedStreamPositions(), (std::vector<int>{2, 3}));
    EXPECT_EQ(source->streamPosition(*doc, 3), 4);
    view.showFrame(3);
    EXPECT_TRUE(samePixels(doc->frames[3]->image, streamFrame(path, 4)));
}

TEST(AviDocument, ThumbnailsUseADecoderOfTheirOwn) {
    const std::string& path = moviePath(Movie::Mpeg4Gop12);
    auto doc = openMovie(path);
    ASSERT_TRUE(doc);
    RecordingView view(*doc);
    view.showFrame(100);
    const COXDIB shown = doc->frames[100]->image;
    for (int i : {300, 5, 101}) {
        // Each thumbnail is decoded in the order 300, 5, 101, jumping both ways. None of them may
        // fill a frame's image or disturb the decoder holding the shown frame 100.
        const COXDIB thumbnail = decodeThumbnail(*doc, i);
        EXPECT_TRUE(samePixels(thumbnail, streamFrame(path, i))) << i;
        // Index 100 is exempt because it is the shown frame and legitimately holds pixels.
        EXPECT_TRUE(doc->frames[size_t(i)]->image.IsEmpty() || i == 100) << "thumbnails hold no frame pixels";
    }
    EXPECT_TRUE(samePixels(doc->frames[100]->image, shown));
    EXPECT_EQ(framesHoldingPixels(*doc), 1);
    // Indices past the end or negative give an empty thumbnail rather than a failure.
    EXPECT_TRUE(decodeThumbnail(*doc, 600).IsEmpty());
    EXPECT_TRUE(decodeThumbnail(*doc, -1).IsEmpty());
}

TEST(AviDocument, LoadingEveryFrameMakesThemOrdinaryFrames) {
    const std::string& path = moviePath(Movie::Palette);
    auto doc = openMovie(path);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(loadAllAviFrames(*doc));
    // After every frame is loaded, no frame still depends on the file.
    EXPECT_FALSE(hasFramesInFile(*doc));
    for (int i : {0, 17, 39}) EXPECT_TRUE(samePixels(doc->frames[size_t(i)]->image, streamFrame(path, i))) << i;
    // For the 8-bit movie, the palette colour at frame 17's first pixel index must match the
    // file's, so the palette is carried over along with the indices.
    EXPECT_EQ(doc->frames[17]->image.GetPaletteEntry(doc->frames[17]->image.Row(0)[0]),
              streamFrame(path, 17).GetPaletteEntry(doc->frames[17]->image.Row(0)[0]));
}

// Files that are not movies, cut short or missing fail the way the editor
// reports them, and never crash: only a movie whose video cannot be
// decoded has the movie's own message; the others say why they failed.
TEST(AviDocument, DamagedMissingAndForeignFilesFailCleanly) {
    test::TempFolder temp;
    const std::string text = temp.file("notes.avi");
    std::ofstream(text) << "these are not the frames you are looking for";
    const std::string cut = temp.file("cut.avi");
    {
        std::ifstream in(moviePath(Movie::Mjpeg), std::ios::binary);
        // Only the first 6000 bytes of the 60-frame movie are kept, giving a file truncated
        // partway through its frames.
        std::string head(6000, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        std::ofstream(cut, std::ios::binary) << head;
    }
    const std::string sound = temp.file("sound.avi");
    // ffmpeg writes an AVI holding only a one-second sine tone, so the file is a valid movie
    // container with no video stream.
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i sine=duration=1 -c:a pcm_s16le '" + sound + "'"));
    // A movie of a codec no decoder knows: the compression tag of a real
    // movie's picture header replaced.
    const std::string foreign = temp.file("foreign.avi");
    {
        std::ifstream in(moviePath(Movie::Raw1000), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Searches for the first occurrence of the stream format chunk tag in the file bytes.
        const size_t format = bytes.find("strf");
        ASSERT_NE(format, std::string::npos);
        // The chunk data starts 8 bytes after the tag, past the tag and the size field. The
        // compression field of the bitmap header lies 16 bytes into that data, so these four bytes
        // replace the codec tag.
        bytes.replace(format + 8 + 16, 4, "QQZZ");
        std::ofstream(foreign, std::ios::binary) << bytes;
    }
    platform::NullProgress progress;
    struct Case {
        std::string path;
        DecodeFault fault;
        std::string caption, text;
    };
    const Case cases[] = {
        {text, DecodeFault::BadHeader, "Load Aborted",
         "File not loaded.\n\nnotes.avi: bad header field (AVI: not a movie this program can read)"},
        {sound, DecodeFault::NoPicture, "Load Aborted", "File not loaded.\n\nsound.avi: no picture (AVI: no video stream)"},
        {foreign, DecodeFault::Unsupported, "Cannot Load AVI",
         "Pixmara cannot read this AVI because it uses a codec that cannot be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Decoded<std::unique_ptr<CAnimDoc>> read = readDocumentFile(c.path, progress);
        ASSERT_FALSE(read);
        // readDocumentFile reports the fault category; loadDocumentFile below turns it into the
        // user-facing message.
        EXPECT_EQ(read.error().fault, c.fault);
        ScriptedPrompter prompter;
        // Each case gets a fresh prompter, so exactly one message is expected from each load.
        LoadContext context{prompter, progress, {}};
        EXPECT_FALSE(loadDocumentFile(c.path, context)) << "no window opens for it";
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].caption, c.caption);
        EXPECT_EQ(prompter.messages()[0].text, c.text);
    }
    {
        ScriptedPrompter prompter;
        LoadContext context{prompter, progress, {}};
        EXPECT_FALSE(loadDocumentFile(temp.file("missing.avi"), context));
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].caption, "File Opening Error");
        // The same context is reused, and only the failure is checked here, not the message count.
        EXPECT_FALSE(loadDocumentFile(temp.path(), context)) << "a folder named like a movie";
    }
    {
        // A cut movie opens with the frames it still holds; every one shows.
        Decoded<std::unique_ptr<CAnimDoc>> read = readDocumentFile(cut, progress);
        // A cut file may fail to open; when it does open, every frame it lists must be decodable.
        if (read) {
            RecordingView view(**read);
            const int last = (*read)->frameCount - 1;
            // last below 59 means fewer than the full 60 frames were kept.
            EXPECT_LT(last, 59);
            // min(1, last) keeps the index valid when only one frame survived.
            for (int i : {0, last, last / 2, std::min(1, last)}) {
                view.showFrame(i);
                EXPECT_FALSE((*read)->frames[size_t(i)]->image.IsEmpty());
            }
        }
    }
}

// Save As PMX of a movie writes every frame, decoding them one at a time,
// and the saved file opens with the movie's frames.
TEST(AviDocument, AMovieSavedAsPmxReopensWithItsFrames) {
    test::TempFolder temp;
    for (Movie movie : {Movie::Mpeg4Gop12, Movie::Palette}) {
        const std::string& path = moviePath(movie);
        SCOPED_TRACE(path);
        auto doc = openMovie(path);
        ASSERT_TRUE(doc);
        RecordingView view(*doc);
        view.showFrame(5);
        ScriptedPrompter prompter;
        platform::NullProgress progress;
        SettingsStore settings;
        const std::string saved = temp.file("movie.pmx");
        // A default save request writes the whole movie as PMX. No prompt may appear.
        ASSERT_TRUE(saveDocument(*doc, saved, SaveDocumentRequest{}, prompter, progress, settings));
        EXPECT_TRUE(prompter.messages().empty());
        // Frames decoded one at a time for writing are released afterwards, leaving only the frame
        // shown at 5.
        EXPECT_EQ(framesHoldingPixels(*doc), 1) << "the frames decoded for the save were given back";
        // Saving under another format does not turn the document's file frames into in-memory
        // frames.
        EXPECT_TRUE(hasFramesInFile(*doc));

        auto reopened = openMovie(saved);
        ASSERT_TRUE(reopened);
        ASSERT_EQ(reopened->frameCount, doc->frameCount);
        for (int i : {0, 1, 5, 13, doc->frameCount - 1})
            EXPECT_TRUE(samePixels(reopened->frames[size_t(i)]->image, streamFrame(path, i))) << "frame " << i;
    }
}

// The first frame of a movie added to a batch or a composed sequence is an
// ordinary frame there: every whole-image command works on it.
TEST(AviDocument, AMovieInABatchOrComposedSequenceIsAnOrdinaryFrame) {
    test::TempFolder temp;
    const std::string picture = temp.file("still.png");
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i testsrc=size=32x24 -frames:v 1 '" + picture + "'"));
    const std::string& movie = moviePath(Movie::Mpeg4Gop12);
    using Build = std::function<std::unique_ptr<CAnimDoc>(const std::vector<std::string>&, platform::Prompter&,
                                                          platform::Progress&)>;
    // Both builders take the same file list and tools, so one loop checks batches and composed
    // sequences alike.
    for (const Build& build : {Build(buildBatchDocument), Build(buildComposedSequence)}) {
        ScriptedPrompter prompter;
        platform::NullProgress progress;
        auto doc = build({movie, picture}, prompter, progress);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->frames.size(), 2u);
        const AnimFrame& first = *doc->frames[0];
        EXPECT_FALSE(first.fromFile);
        // The movie contributes only its first frame, decoded fully into memory.
        EXPECT_TRUE(samePixels(first.image, streamFrame(movie, 0)));
        EXPECT_FALSE(hasFramesInFile(*doc));

        SettingsStore settings;
        GeometryServices services;
        services.prompter = &prompter;
        services.settings = &settings;
        // Every frame the geometry commands ask about is reported as a loaded frame, so they may
        // work on both.
        services.chooseFrames = [](const std::string&) { return GeometryFrames{false, 0, 1}; };
        services.isUnloadedAviFrame = [](const AnimFrame& f) { return f.fromFile; };
        const size_t messagesBefore = prompter.messages().size();
        EXPECT_EQ(flipCommand(*doc, FlipDirection::Vertical, services), GeometryResult::Done);
        EXPECT_EQ(rotateClockwiseCommand(*doc, services), GeometryResult::Done);
        EXPECT_EQ(prompter.messages().size(), messagesBefore) << prompter.messages().back().text;
        // The 32×24 frame, after a vertical flip and a clockwise rotation, is 24 pixels wide.
        EXPECT_EQ(doc->frames[0]->image.Width(), 24);
    }
}
