// Writing movies: rate and scale from the document's rate, names, the
// refusals before anything is written, Cancel leaving no file, lossless
// codecs reading back exactly, and movie documents saved under another
// name with a decoder of the save's own.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "anim/AviDocument.h"
#include "anim/AviSave.h"
#include "formats/DocumentLoad.h"
#include "formats/SaveDocument.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/MovieFiles.h"

using namespace pixmara;
using platform::ScriptedPrompter;
using platform::VideoCodec;

namespace {

// n frames of w x h with a gradient that differs in every frame.
void makeFrames(CAnimDoc& doc, int n, int bits, int w = 20, int h = 14) {
    // CreateFrames makes n frame entries; each one is then given a freshly created image.
    doc.CreateFrames(n);
    for (int i = 0; i < n; ++i) {
        AnimFrame& f = *doc.frames[size_t(i)];
        f.image.Create(bits, w, h);
        f.depth = uint8_t(bits);
        f.width = w;
        f.height = h;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = f.image.Row(y);
            // Smooth enough for the lossy codecs, different in every frame.
            for (int x = 0; x < w * bits / 8; ++x) row[x] = uint8_t(x * 2 + y * 4 + i * 10);
        }
        // 8-bit frames get a palette where index c maps to red c, green 255-c and blue c*3
        // (wrapping), so distinct indices mostly map to distinct colours.
        if (bits == 8)
            for (int c = 0; c < 256; ++c) f.image.SetPaletteEntry(c, makeColour(uint8_t(c), uint8_t(255 - c), uint8_t(c * 3)));
    }
    // Frames are renumbered before the playback range is set to the new count, and the rate is
    // fixed at 10 frames per second.
    doc.renumberFrames();
    doc.playback.rangeLast = doc.frameCount;
    doc.playback.framesPerSecond = 10.0f;
}

bool samePixels(const COXDIB& a, const COXDIB& b) {
    if (a.IsEmpty() || b.IsEmpty() || a.Width() != b.Width() || a.Height() != b.Height() ||
        a.GetBitCount() != b.GetBitCount())
        return false;
    const size_t rowBytes = size_t(a.Width()) * size_t(a.GetBitCount() / 8);
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), rowBytes) != 0) return false;
    // Unlike a pixel-only comparison, the palette is compared entry by entry too, so 8-bit frames
    // must keep their colours as well as their indices.
    for (int c = 0; c < a.NumColours(); ++c)
        if (a.GetPaletteEntry(c) != b.GetPaletteEntry(c)) return false;
    return true;
}

// A default AviCompression is passed unless the caller gives one. std::nullopt makes the save show
// its caution and ask for a codec.
bool save(CAnimDoc& doc, const std::string& path, ScriptedPrompter& prompter,
          std::optional<AviCompression> compression = AviCompression{}) {
    platform::NullProgress progress;
    AviSaveRequest request;
    request.compression = compression;
    return saveAviDocument(doc, path, request, prompter, progress);
}

std::unique_ptr<CAnimDoc> reopen(const std::string& path) {
    platform::NullProgress progress;
    auto read = readDocumentFile(path, progress);
    if (!read) return nullptr;
    auto doc = std::move(*read);
    // All frames are loaded into memory, so tests can read every frame's image directly.
    if (!loadAllAviFrames(*doc)) return nullptr;
    return doc;
}

}  // namespace

TEST(AviSave, RateAndScaleComeFromTheDocumentRate) {
    struct Case {
        float fps;
        int rate, scale;
    };
    // 12.5 gives 25/2 and 7.25 gives 29/4 (29 divided by 4 is 7.25). 29.97 is expected as 29/1.
    // Zero, negative and absurdly large rates all fall back to 15/1, and 0.5 gives 1/2.
    const Case cases[] = {{12.5f, 25, 2}, {10.0f, 10, 1}, {0.0f, 15, 1}, {-4.0f, 15, 1},
                          {0.5f, 1, 2},   {29.97f, 29, 1}, {7.25f, 29, 4}, {1e12f, 15, 1}};
    for (const Case& c : cases) {
        const AviRate r = aviRateFor(c.fps);
        EXPECT_EQ(r.rate, c.rate) << c.fps;
        EXPECT_EQ(r.scale, c.scale) << c.fps;
    }
}

TEST(AviSave, TheWrittenStreamCarriesThatRate) {
    test::TempFolder temp;
    for (auto [fps, probed] : {std::pair{12.5f, "25/2"}, {0.0f, "15/1"}, {10.0f, "10/1"}}) {
        CAnimDoc doc;
        makeFrames(doc, 3, 24);
        doc.playback.framesPerSecond = fps;
        ScriptedPrompter prompter;
        // Ten times the rate keeps the file names distinct: rate125, rate0 and rate100.
        const std::string path = temp.file("rate" + std::to_string(int(fps * 10)) + ".avi");
        ASSERT_TRUE(save(doc, path, prompter));
        EXPECT_EQ(test::probeStream(path, "r_frame_rate"), probed) << fps;
        EXPECT_EQ(test::probeStream(path, "nb_frames"), "3");
        auto back = reopen(path);
        ASSERT_TRUE(back);
        // A non-positive document rate reads back as the fallback of 15 frames per second.
        EXPECT_FLOAT_EQ(back->playback.framesPerSecond, fps > 0 ? fps : 15.0f);
    }
}

TEST(AviSave, LosslessCodecsReadBackExactlyAndLossyOnesClosely) {
    struct Case {
        VideoCodec codec;
        int bits;
        const char* probed;
        // -1 marks codecs that must read back exactly; the others get the bound of 60.
        int tolerance;  // -1: exact
    };
    const Case cases[] = {
        {VideoCodec::Raw, 24, "rawvideo", -1},   {VideoCodec::Raw, 8, "rawvideo", -1},
        {VideoCodec::Ffv1, 24, "ffv1", -1},      {VideoCodec::HuffYuv, 24, "huffyuv", -1},
        {VideoCodec::Ffv1, 8, "ffv1", -1},       {VideoCodec::Mjpeg, 24, "mjpeg", 60},
        {VideoCodec::Mpeg4, 24, "mpeg4", 60},
    };
    test::TempFolder temp;
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = temp.file("codec" + std::to_string(n++) + ".avi");
        SCOPED_TRACE(path + " " + c.probed);
        CAnimDoc doc;
        makeFrames(doc, 4, c.bits);
        ScriptedPrompter prompter;
        ASSERT_TRUE(save(doc, path, prompter, AviCompression{c.codec, 100}));
        // When the compression is given, nothing is shown at all: no caution and no codec dialog.
        EXPECT_TRUE(prompter.records.empty()) << "no Caution and no dialog when the codec is given";
        EXPECT_EQ(test::probeStream(path, "codec_name"), c.probed);
        auto back = reopen(path);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->frameCount, 4);
        for (int i = 0; i < 4; ++i) {
            const COXDIB& original = doc.frames[size_t(i)]->image;
            const COXDIB& read = back->frames[size_t(i)]->image;
            // Only raw video keeps the bytes and the palette as they are, so only it is compared
            // with samePixels. Other exact codecs must match by colour with a difference of 0.
            if (c.tolerance < 0 && c.codec == VideoCodec::Raw) {
                EXPECT_TRUE(samePixels(read, original)) << "frame " << i;
                continue;
            }
            // Other codecs keep colours, not palette indices.
            test::RgbImage rgb{original.Width(), original.Height(), {}};
            for (int y = 0; y < original.Height(); ++y)
                for (int x = 0; x < original.Width(); ++x) {
                    uint32_t colour;
                    if (c.bits == 8) colour = original.GetPaletteEntry(original.Row(y)[x]);
                    else colour = makeColour(original.Row(y)[3 * x + 2], original.Row(y)[3 * x + 1], original.Row(y)[3 * x]);
                    rgb.rgb.insert(rgb.rgb.end(), {colourRed(colour), colourGreen(colour), colourBlue(colour)});
                }
            const int difference = test::largestDifference(read, rgb);
            EXPECT_GE(difference, 0);
            EXPECT_LE(difference, c.tolerance < 0 ? 0 : c.tolerance) << "frame " << i;
        }
    }
}

TEST(AviSave, NamesKeepTheirCaseAndGetTheExtensionOnlyWhenMissing) {
    EXPECT_EQ(aviFileName("/m/Movie.AVI"), "/m/Movie.AVI");
    EXPECT_EQ(aviFileName("/m/Movie"), "/m/Movie.avi");
    EXPECT_EQ(aviFileName("/m/Movie.Avi"), "/m/Movie.Avi");
    // Any other extension is kept and .avi appended after it. AVI in any letter case is left
    // unchanged.
    EXPECT_EQ(aviFileName("/m/Movie.gif"), "/m/Movie.gif.avi");
    test::TempFolder temp;
    CAnimDoc doc;
    makeFrames(doc, 2, 24);
    ScriptedPrompter prompter;
    ASSERT_TRUE(save(doc, temp.file("Movie.AVI"), prompter));
    ASSERT_TRUE(save(doc, temp.file("Other"), prompter));
    EXPECT_TRUE(std::filesystem::exists(temp.file("Movie.AVI")));
    // Movie.AVI is written under its own case, so no lower-case movie.avi is created.
    EXPECT_FALSE(std::filesystem::exists(temp.file("movie.avi")));
    EXPECT_TRUE(std::filesystem::exists(temp.file("Other.avi")));
}

TEST(AviSave, TheEditorAsksAfterTheCautionAndCancelLeavesNoFile) {
    test::TempFolder temp;
    CAnimDoc doc;
    makeFrames(doc, 3, 24);
    ScriptedPrompter prompter;
    // The dialog is cancelled, so the save fails after the caution and before any file is created.
    prompter.cancelDialog();
    EXPECT_FALSE(save(doc, temp.file("cancelled.avi"), prompter, std::nullopt));
    EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "no file and no temporary file";
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(prompter.records[0].caption, "Caution");
    EXPECT_EQ(prompter.records[1].kind, "dialog");
    EXPECT_EQ(prompter.records[1].caption, "Choose AVI Compression");

    // The list starts with full frames; choosing FFV1 writes FFV1.
    ScriptedPrompter chooser;
    std::vector<VideoCodec> offered;
    chooser.onDialog<AviCompressionDialog>([&offered](AviCompressionDialog& d) {
        offered = d.codecs;
        // Index 1 picks the second offered codec, which is FFV1 below.
        d.choice = 1;
        return true;
    });
    ASSERT_TRUE(save(doc, temp.file("chosen.avi"), chooser, std::nullopt));
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered[0], VideoCodec::Raw);
    EXPECT_EQ(offered[1], VideoCodec::Ffv1);
    EXPECT_STREQ(aviCodecTitle(offered[0]), "Full Frames (no compression)");
    EXPECT_EQ(test::probeStream(temp.file("chosen.avi"), "codec_name"), "ffv1");
}

TEST(AviSave, FramesOfAnotherSizeOrDepthAreRefusedBeforeAnythingIsWritten) {
    test::TempFolder temp;
    for (int variant = 0; variant < 2; ++variant) {
        CAnimDoc doc;
        makeFrames(doc, 3, 24);
        AnimFrame& odd = *doc.frames[2];
        // One variant gives frame 3 a different width (21), the other a different depth (8). Both
        // must be refused before a file appears.
        if (variant == 0) odd.image.Create(24, 21, 14), odd.width = 21;
        else odd.image.Create(8, 20, 14), odd.depth = 8;
        ScriptedPrompter prompter;
        EXPECT_FALSE(save(doc, temp.file("mixed.avi"), prompter));
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].caption, "Cannot Save");
        EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    }
}

TEST(AviSave, SavingOverTheMovieBeingReadIsRefused) {
    test::TempFolder temp;
    const std::string movie = temp.file("source.avi");
    std::filesystem::copy_file(test::moviePath(test::Movie::Mjpeg), movie);
    const auto sizeBefore = std::filesystem::file_size(movie);
    std::filesystem::create_symlink(movie, temp.file("link.avi"));
    platform::NullProgress progress;
    auto doc = std::move(*readDocumentFile(movie, progress));
    // The same source is targeted by its own path, by a symbolic link to it, and by the name
    // without extension, which becomes source.avi once .avi is appended.
    for (const std::string& target : {movie, temp.file("link.avi"), temp.file("source")}) {
        ScriptedPrompter prompter;
        EXPECT_FALSE(save(*doc, target, prompter)) << target;
        ASSERT_EQ(prompter.messages().size(), 1u) << target;
        EXPECT_EQ(prompter.messages()[0].caption, "Cannot Save To Same AVI File Name");
        EXPECT_EQ(prompter.messages()[0].text,
                  "Due to the nature and variation of AVI files, it is unwise to overwrite an AVI.\nPlease choose "
                  "another file name.");
    }
    // The refused saves leave the source file's size unchanged.
    EXPECT_EQ(std::filesystem::file_size(movie), sizeBefore);
}

TEST(AviSave, AMovieDocumentIsWrittenWithADecoderOfItsOwn) {
    test::TempFolder temp;
    const std::string& movie = test::moviePath(test::Movie::Raw1000);
    platform::NullProgress progress;
    auto doc = std::move(*readDocumentFile(movie, progress));
    // Keep only 30 frames, one of them painted and in memory.
    doc->frames.resize(30);
    doc->renumberFrames();
    doc->frames[3]->image = doc->frames[0]->image;
    doc->frames[3]->fromFile = false;
    doc->frames[3]->image.Row(1)[1] = 77;

    ScriptedPrompter prompter;
    const std::string copy = temp.file("copy.avi");
    ASSERT_TRUE(save(*doc, copy, prompter));
    EXPECT_TRUE(doc->frames[10]->image.IsEmpty()) << "frames decoded for the save are given back";
    // Frame 0 holds the pixels decoded at opening, and the save's own decoder leaves it alone.
    EXPECT_FALSE(doc->frames[0]->image.IsEmpty()) << "the decoded frame of the views stays";
    auto back = reopen(copy);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->frameCount, 30);
    EXPECT_TRUE(samePixels(back->frames[3]->image, doc->frames[3]->image));
    auto source = reopen(movie);
    ASSERT_TRUE(source);
    for (int i : {0, 1, 29}) EXPECT_TRUE(samePixels(back->frames[size_t(i)]->image, source->frames[size_t(i)]->image)) << i;

    // Through the save of the other formats: a frame still in the file is decoded for it.
    SaveDocumentRequest request;
    request.showProgress = false;
    // Frame index 10 is saved alone. The file is named frame11 because frames are counted from 1.
    request.frame = 10;
    SettingsStore settings;
    ScriptedPrompter bmpPrompter;
    ASSERT_TRUE(saveDocument(*doc, temp.file("frame11.bmp"), request, bmpPrompter, progress, settings));
    // Frame 11 is still a file frame, so it is decoded for this save and released afterwards.
    EXPECT_TRUE(doc->frames[10]->image.IsEmpty());
    auto bmp = readDocumentFile(temp.file("frame11.bmp"), progress);
    ASSERT_TRUE(bmp);
    EXPECT_TRUE(samePixels((*bmp)->frames[0]->image, source->frames[10]->image));
}
