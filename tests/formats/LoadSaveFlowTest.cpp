// Loading files into documents and saving documents, with the messages
// and dialogs the user sees, through a scripted prompter.

#include <gtest/gtest.h>

#include "formats/DocumentLoad.h"
#include "formats/GifSaveOptions.h"
#include "formats/LoadFrames.h"
#include "formats/MagickReference.h"
#include "formats/SaveDocument.h"
#include "formats/FileFormats.h"
#include "formats/codecs/Codecs.h"
#include "formats/pmx/PmxReader.h"
#include "layers/Compositing.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"

namespace pixmara {
namespace {

using platform::ScriptedPrompter;

// Tests compare failure messages against this text verbatim; when the file system is the cause,
// the save appends a blank line, then "<path>: <reason>", as the last test of
// FailedSaveLeavesTheOldFileAndSaysSo builds.
const char* kSaveFailed =
    "Unknown error. Save was not be completed.\nPlease check that the file is not Read Only, then select 'Save "
    "As' and try again.";

// Records the caption and the step count given to start and counts the step calls. This lets tests
// check that loads and saves report one step per frame.
class CountingProgress final : public platform::Progress {
public:
    // Inside start, `steps` names the parameter, not the counter. The counter is therefore never
    // reset, and a CountingProgress shared across several loads keeps adding up.
    void start(const std::string& t, int steps) override {
        text = t;
        expected = steps;
    }
    void step() override { ++steps; }
    std::string text;
    int expected = 0, steps = 0;
};

// A document of `frames` frames from the test images.
void fillDocument(CAnimDoc& doc, int frames, int depth, int width = 20, int height = 12) {
    // Frame i takes seed i*20 for true colour or seed i for a palette, so consecutive frames
    // differ. An ASSERT failure here leaves only this helper, so that frame is not pushed and
    // frameCount is not set.
    for (int i = 0; i < frames; ++i) {
        CodecImage image = depth == 24 ? test::makeTrueColourImage(width, height, false, i * 20)
                                     : test::makePaletteImage(width, height, depth, i);
        auto frame = std::make_unique<AnimFrame>();
        // The index matches the frame's position in doc.frames, which the load tests also expect.
        frame->index = i;
        ASSERT_TRUE(fillFrameFromImage(*frame, std::move(image), "frame"));
        doc.frames.push_back(std::move(frame));
    }
    // The document's frame count is separate from the size of doc.frames. Tests such as
    // AnimatedGifGivesFramesRateAndRange check both.
    doc.frameCount = frames;
}

// A one-frame true-colour document whose frame has two layers made from
// the test pictures with these seeds; the top one is current.
AnimFrame& twoLayerFrame(CAnimDoc& doc, int width, int height, int bottomSeed, int topSeed, int topOpacity = 100) {
    // The frame's main image comes from seed 0 while the layers use other seeds. That makes
    // frame.image a stale picture that differs from the composite, which the layered-save tests
    // rely on.
    fillDocument(doc, 1, 24, width, height);
    AnimFrame& frame = *doc.frames[0];
    Layer bottom, top;
    bottom.image = test::makeTrueColourImage(width, height, false, bottomSeed).pixels;
    top.image = test::makeTrueColourImage(width, height, false, topSeed).pixels;
    top.opacity = topOpacity;
    // The layers are copied into the frame; the returned reference points into doc.frames[0] and
    // stays valid only while doc does.
    frame.layers = {bottom, top};
    frame.currentLayer = 1;
    return frame;
}

// Bundles a fresh prompter, progress, settings store and request for each save. Prompter records
// accumulate across saves made with the same Saver, so counts after a second save include the
// first.
struct Saver {
    ScriptedPrompter prompter;
    CountingProgress progress;
    SettingsStore settings;
    SaveDocumentRequest request;
    bool save(CAnimDoc& doc, const std::string& path) {
        return saveDocument(doc, path, request, prompter, progress, settings);
    }
};

// The same check runs for GIF and PNG. The document's background index 5 must come back as the
// file's transparent index, and the decoded alpha must equal ImageMagick's exactly.
TEST(SaveDocumentFlow, BackgroundReferenceBecomesTheTransparentIndex) {
    for (const char* ext : {"gif", "png"}) {
        SCOPED_TRACE(ext);
        test::TempFolder temp;
        CAnimDoc doc;
        fillDocument(doc, 1, 8);
        doc.background = 5;
        Saver s;
        const std::string path = temp.file(std::string("picture.") + ext);
        ASSERT_TRUE(s.save(doc, path));
        EXPECT_TRUE(s.prompter.records.empty());  // one frame: no options dialog, no message
        // The codec is picked by extension alone, so each pass decodes with the format it wrote.
        auto file = formatForExtension(ext)->decode(*platform::readWholeFile(path));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->images.front().transparentIndex, 5);
        EXPECT_EQ(test::maxDifference(test::alphaOf(file->images.front()), test::magickAlpha(temp, path)), 0);
    }
}

// The GIF's transparent index 1 equals the document's default foreground. After loading,
// background becomes 1 and foreground 0: the two references swap rather than both holding 1.
TEST(LoadFramesFlow, TransparentIndexEqualToForegroundSwapsTheReferences) {
    test::TempFolder temp;
    CodecFile file;
    file.images.push_back(test::makePaletteImage(8, 8, 8));
    file.images.back().transparentIndex = 1;
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    const std::string path = test::writeTemp(temp, "t.gif", out.bytes());
    CAnimDoc doc;
    // These default values are what make the transparent index collide with the foreground.
    ASSERT_EQ(doc.foreground, 1);
    ASSERT_EQ(doc.background, 0);
    CountingProgress progress;
    ASSERT_TRUE(loadFramesFromFile(doc, path, progress));
    EXPECT_EQ(doc.background, 1);
    EXPECT_EQ(doc.foreground, 0);
}

// The shared-table fixture has five frames. The playback range ends at 5 and the rate is 100 / 10
// hundredths = 10 frames per second, with one progress step per frame.
TEST(LoadFramesFlow, AnimatedGifGivesFramesRateAndRange) {
    CAnimDoc doc;
    CountingProgress progress;
    ASSERT_TRUE(loadFramesFromFile(doc, test::fixturePath("gif/anim_shared.gif"), progress));
    EXPECT_EQ(doc.frameCount, 5);
    EXPECT_EQ(doc.frames.size(), 5u);
    EXPECT_EQ(doc.playback.rangeLast, 5);
    EXPECT_FLOAT_EQ(doc.playback.framesPerSecond, 10.0f);  // first delay 10/100 s
    EXPECT_EQ(progress.text, "Loading...");
    EXPECT_EQ(progress.steps, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.frames[size_t(i)]->index, i);
        // The recorded depth follows the colour table size, while the pixels are still stored at 8
        // bits each.
        EXPECT_EQ(doc.frames[size_t(i)]->depth, 4);  // an 8-colour table
        EXPECT_EQ(doc.frames[size_t(i)]->image.GetBitCount(), 8);
        // Each frame is named with the full path it was loaded from.
        EXPECT_EQ(doc.frames[size_t(i)]->name, test::fixturePath("gif/anim_shared.gif"));
    }
}

// Neither frame has a delay set, so no rate can be derived and the document keeps whatever rate it
// had.
TEST(LoadFramesFlow, GifWithoutDelayKeepsTheDefaultRate) {
    test::TempFolder temp;
    CodecFile file;
    file.images.push_back(test::makePaletteImage(8, 8, 8));
    file.images.push_back(test::makePaletteImage(8, 8, 8, 1));
    ByteWriter out;
    ASSERT_TRUE(encodeGif(file, out));
    CAnimDoc doc;
    const float before = doc.playback.framesPerSecond;
    CountingProgress progress;
    ASSERT_TRUE(loadFramesFromFile(doc, test::writeTemp(temp, "d.gif", out.bytes()), progress));
    EXPECT_EQ(doc.frameCount, 2);
    EXPECT_FLOAT_EQ(doc.playback.framesPerSecond, before);
}

// One progress object is shared by every load below; only its caption is checked, not its counts.
TEST(LoadFramesFlow, DepthsAlphaAndFailures) {
    CountingProgress progress;
    {
        CAnimDoc doc;
        ASSERT_TRUE(loadFramesFromFile(doc, test::fixturePath("png/grey1.png"), progress));
        // A 1-bit greyscale PNG records depth 1 but is held in 8-bit pixels.
        EXPECT_EQ(doc.frames.front()->depth, 1);
        EXPECT_EQ(doc.frames.front()->image.GetBitCount(), 8);
        EXPECT_FALSE(doc.frames.front()->hasAlpha);
    }
    {
        CAnimDoc doc;
        ASSERT_TRUE(loadFramesFromFile(doc, test::fixturePath("png/rgba.png"), progress));
        const AnimFrame& f = *doc.frames.front();
        EXPECT_EQ(f.depth, 24);
        ASSERT_TRUE(f.hasAlpha);
        // An RGBA PNG gets a separate alpha image with a grey palette (entry 77 is 77,77,77). That
        // alpha is hidden at first, with foreground 128 and background 255.
        ASSERT_TRUE(f.alpha);
        EXPECT_FALSE(f.alphaShown);
        EXPECT_EQ(f.alphaForeground, 128);
        EXPECT_EQ(f.alphaBackground, 255);
        EXPECT_EQ(f.alpha->GetPaletteEntry(77), makeColour(77, 77, 77));
        EXPECT_EQ(f.alpha->flags & 0xFF, 1u);
    }
    {
        CAnimDoc doc;
        // Pages of a multipage TIFF keep their own depths: 24 for the first page and 4 for the
        // second.
        ASSERT_TRUE(loadFramesFromFile(doc, test::fixturePath("tiff/multipage.tif"), progress));
        EXPECT_EQ(doc.frameCount, 3);
        EXPECT_EQ(doc.frames[0]->depth, 24);
        EXPECT_EQ(doc.frames[1]->depth, 4);
    }
    test::TempFolder temp;
    // A truncated PNG signature, a file that does not exist and an unknown extension must each
    // fail and leave the document with no frames.
    const std::string damaged = test::writeTemp(temp, "bad.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    for (const std::string& path : {damaged, temp.file("missing.png"), test::fixturePath("png/grey1.xyz")}) {
        CAnimDoc doc;
        EXPECT_FALSE(loadFramesFromFile(doc, path, progress)) << path;
        EXPECT_TRUE(doc.frames.empty());
    }
}

TEST(SaveDocumentFlow, AnimatedGifAsksForOptionsAndAppliesThem) {
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 3, 8);
    // At 4 frames per second, each frame's delay is 100 / 4 = 25 hundredths.
    doc.playback.framesPerSecond = 4.0f;  // 25 hundredths per frame
    Saver s;
    // The stored setting sets the dialog's initial disposal choice, and the choice made in the
    // dialog is written back (1 shown, 2 stored).
    s.settings.putInt("GIF Settings", "Disposal Method", 1);
    int shownChoice = -1;
    s.prompter.onDialog<GifSaveOptionsDialog>([&](GifSaveOptionsDialog& d) {
        shownChoice = d.disposalChoice;
        d.disposalChoice = 2;  // "restores ... to whatever was previously there": code 3
        d.loopCount = "0";     // below 1 becomes 1
        return true;
    });
    const std::string path = temp.file("anim.gif");
    ASSERT_TRUE(s.save(doc, path));
    ASSERT_EQ(s.prompter.records.size(), 1u);
    EXPECT_EQ(s.prompter.records[0].caption, "GIF Save Options");
    EXPECT_EQ(shownChoice, 1);
    EXPECT_EQ(s.settings.getInt("GIF Settings", "Disposal Method", -1), 2);
    EXPECT_EQ(s.progress.text, "Saving...");
    EXPECT_EQ(s.progress.steps, 3);

    const auto bytes = *platform::readWholeFile(path);
    const std::string text(bytes.begin(), bytes.end());
    // The explicit length of 15 (11 letters plus 4 bytes) is needed because the bytes include a
    // zero. The block is the looping extension with the loop count 1 stored low byte first.
    EXPECT_NE(text.find(std::string("NETSCAPE2.0\x03\x01\x01\x00", 15)), std::string::npos);
    EXPECT_NE(text.find("Pixmara"), std::string::npos);
    auto file = decodeGif(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->images.size(), 3u);
    for (const CodecImage& image : file->images) {
        EXPECT_EQ(image.disposal, 3);
        EXPECT_EQ(image.delay, 25);
    }
}

// Frames 1 and 2 copy frame 0 and then change a 5x6 square at x = 5i with value 100 + i. An
// optimised file can then store little more than those squares.
TEST(SaveDocumentFlow, OptimalCompressionKeepsTheAnimationsLookAndShrinksIt) {
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 3, 8, 40, 30);
    // Later frames change only a small square of the first.
    for (int i = 1; i < 3; ++i) {
        COXDIB& img = doc.frames[size_t(i)]->image;
        img = doc.frames[0]->image;
        for (int y = 5; y < 10; ++y)
            for (int x = 5 * i; x < 5 * i + 6; ++x) img.Row(y)[x] = uint8_t(100 + i);
    }
    doc.background = 250;  // an index the pictures do not use
    size_t sizes[2] = {};
    // sizes is indexed by the bool, so sizes[0] is the plain file and sizes[1] the optimised one.
    for (bool optimal : {false, true}) {
        Saver s;
        s.prompter.onDialog<GifSaveOptionsDialog>([&](GifSaveOptionsDialog& d) {
            d.disposalChoice = 3;  // layered underneath: code 1
            d.loopForever = true;
            d.optimalCompression = optimal;
            return true;
        });
        const std::string path = temp.file(optimal ? "optimal.gif" : "plain.gif");
        ASSERT_TRUE(s.save(doc, path));
        const auto bytes = *platform::readWholeFile(path);
        sizes[optimal] = bytes.size();
        auto file = decodeGif(bytes);
        ASSERT_TRUE(file);
        for (int i = 0; i < 3; ++i) {
            CodecImage original;
            original.pixels = doc.frames[size_t(i)]->image;
            // Each decoded frame must match its document frame pixel for pixel, whether or not the
            // file was optimised.
            EXPECT_EQ(test::maxDifference(test::rgbOf(file->images[size_t(i)]), test::rgbOf(original)), 0);
        }
        // The document itself is not changed by the reduction.
        EXPECT_EQ(doc.frames[1]->image.Row(0)[0], doc.frames[0]->image.Row(0)[0]);
    }
    // The optimised file must be strictly smaller, with no change in how the frames look.
    EXPECT_LT(sizes[1], sizes[0]);
}

// Saving a 24-bit document as GIF fails, and the existing file's three bytes must survive
// untouched. The user sees one generic "Save Failed" message.
TEST(SaveDocumentFlow, FailedSaveLeavesTheOldFileAndSaysSo) {
    test::TempFolder temp;
    const std::string path = temp.file("old.gif");
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    test::writeTemp(temp, "old.gif", old);
    CAnimDoc doc;
    fillDocument(doc, 1, 24);  // GIF cannot hold true colour
    Saver s;
    EXPECT_FALSE(s.save(doc, path));
    EXPECT_EQ(*platform::readWholeFile(path), old);
    ASSERT_EQ(s.prompter.messages().size(), 1u);
    EXPECT_EQ(s.prompter.messages()[0].caption, "Save Failed");
    EXPECT_EQ(s.prompter.messages()[0].text, kSaveFailed);

    // Where the file system is the cause, the message names the file and
    // the reason after the described text.
    CAnimDoc palette;
    fillDocument(palette, 1, 8);
    // A directory named folder.png makes the save target a folder rather than a file.
    platform::makeFolders(temp.file("folder.png"));
    test::writeTemp(temp, "locked.png", old);
    const struct {
        std::string path;
        std::string reason;
        bool readOnly;
    } cases[] = {
        {temp.file("no/such/folder/x.png"), "no such folder", false},
        {temp.file("folder.png"), "it is a folder", false},
        {temp.file("locked.png"), "the file is read-only", true},
    };
    // Each case uses its own Saver, so exactly one message is expected per failed save.
    for (const auto& c : cases) {
        Saver saver;
        {
            // As a user without write permission on the file (tests may run as root).
            platform::ScopedWriteAccessCheck access([&c](const std::string&) { return !c.readOnly; });
            EXPECT_FALSE(saver.save(palette, c.path)) << c.path;
        }
        ASSERT_EQ(saver.prompter.messages().size(), 1u) << c.path;
        EXPECT_EQ(saver.prompter.messages()[0].caption, "Save Failed");
        EXPECT_EQ(saver.prompter.messages()[0].text, std::string(kSaveFailed) + "\n\n" + c.path + ": " + c.reason);
    }
    // The refused save must not have replaced the locked file's contents.
    EXPECT_EQ(*platform::readWholeFile(temp.file("locked.png")), old);
}

// A ".tm2.bmp" name writes a file named without the ".bmp". A palette document is refused with
// "Cannot Save", and neither file is created.
TEST(SaveDocumentFlow, Tim2NeedsTrueColour) {
    test::TempFolder temp;
    {
        CAnimDoc doc;
        fillDocument(doc, 1, 8);
        Saver s;
        EXPECT_FALSE(s.save(doc, temp.file("tex.tm2.bmp")));
        ASSERT_EQ(s.prompter.messages().size(), 1u);
        EXPECT_EQ(s.prompter.messages()[0].caption, "Cannot Save");
        EXPECT_EQ(s.prompter.messages()[0].text, "Please convert to True Colour first");
        EXPECT_FALSE(platform::fileExists(temp.file("tex.tm2")));
    }
    {
        CAnimDoc doc;
        fillDocument(doc, 1, 24);
        Saver s;
        // The upper-case name is also recognised. The file keeps the case given ("tex.TM2") and
        // reloads as true colour.
        EXPECT_TRUE(s.save(doc, temp.file("tex.TM2.bmp")));
        EXPECT_TRUE(s.prompter.records.empty());
        EXPECT_TRUE(platform::fileExists(temp.file("tex.TM2")));
        EXPECT_FALSE(platform::fileExists(temp.file("tex.TM2.bmp")));
        CAnimDoc back;
        CountingProgress progress;
        ASSERT_TRUE(loadFramesFromFile(back, temp.file("tex.TM2"), progress));
        EXPECT_EQ(back.frames.front()->depth, 24);
    }
}

// With every layer hidden the save still succeeds, after one message, and leaves the layers'
// visibility as it was. A batch run suppresses the message.
TEST(SaveDocumentFlow, HiddenLayersShowTheFirstForTheSave) {
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 1, 24);
    Layer layer;
    layer.image = doc.frames[0]->image;
    layer.visible = false;
    doc.frames[0]->layers = {layer, layer};
    Saver s;
    ASSERT_TRUE(s.save(doc, temp.file("layers.bmp")));
    ASSERT_EQ(s.prompter.messages().size(), 1u);
    EXPECT_EQ(s.prompter.messages()[0].caption, "No Layers Visible");
    EXPECT_EQ(s.prompter.messages()[0].text,
              "You currently have no visible layers selected for an image. The first layer will be used.");
    EXPECT_FALSE(doc.frames[0]->layers[0].visible);

    Saver batch;
    batch.request.batchRunning = true;
    ASSERT_TRUE(batch.save(doc, temp.file("layers2.bmp")));
    EXPECT_TRUE(batch.prompter.messages().empty());
}

// A layered frame is saved as what the editor shows: its compiled image,
// built before encoding even when no repaint built it (the main image here
// still holds the picture from before the layers). Formats that keep alpha
// also get the alpha plane.
TEST(SaveDocumentFlow, LayeredFrameWritesTheCompiledImageInEveryFormat) {
    // Seeds 90 and 10, with the top layer at 50% opacity, make the composite differ from the
    // frame's stale main image. The assert below proves that, so a save of the stale image would
    // fail the test.
    test::TempFolder temp;
    CAnimDoc doc;
    AnimFrame& frame = twoLayerFrame(doc, 16, 10, 90, 10, 50);
    frame.alpha = std::make_unique<COXDIB>(*test::makeTrueColourImage(16, 10, true).alpha);
    frame.hasAlpha = true;
    COXDIB compiled;
    BuildCompiledImage(doc, frame, compiled, true);
    CodecImage expected;
    expected.pixels = compiled;
    expected.alpha = *frame.alpha;
    CodecImage stale;
    stale.pixels = frame.image;
    ASSERT_GT(test::maxDifference(test::rgbOf(expected), test::rgbOf(stale)), 0);

    Saver s;
    ASSERT_TRUE(s.save(doc, temp.file("layers.png")));
    // PNG keeps both the compiled colours and the alpha plane, and both must match exactly.
    auto png = decodePng(*platform::readWholeFile(temp.file("layers.png")));
    ASSERT_TRUE(png);
    EXPECT_EQ(test::maxDifference(test::rgbOf(png->images.front()), test::rgbOf(expected)), 0);
    EXPECT_EQ(test::maxDifference(test::alphaOf(png->images.front()), test::alphaOf(expected)), 0);

    // These formats are checked for the compiled colours only.
    for (const char* name : {"layers.bmp", "layers.tga", "layers.tif", "layers.pcx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.save(doc, temp.file(name)));
        auto back = formatForPath(name)->decode(*platform::readWholeFile(temp.file(name)));
        ASSERT_TRUE(back);
        EXPECT_EQ(test::maxDifference(test::rgbOf(back->images.front()), test::rgbOf(expected)), 0);
    }
    // BMP is written without alpha, even though the frame has an alpha plane.
    auto bmp = decodeBmp(*platform::readWholeFile(temp.file("layers.bmp")));
    EXPECT_FALSE(bmp->images.front().alpha);
}

// With every layer hidden the save shows the first layer, and the file
// holds exactly that layer, not the compiled image left from before.
TEST(SaveDocumentFlow, HiddenLayersSaveTheFirstLayerNotTheOldCompiledImage) {
    test::TempFolder temp;
    CAnimDoc doc;
    AnimFrame& frame = twoLayerFrame(doc, 12, 8, 40, 200);
    // frame.image now holds what the last repaint showed, and compositeBuilt marks it as current.
    // The assert below shows it differs from layer 0.
    BuildCompiledImage(doc, frame, frame.image, true);  // what the last repaint showed: the top layer
    frame.compositeBuilt = true;
    frame.layers[0].visible = frame.layers[1].visible = false;
    CodecImage layer0;
    layer0.pixels = frame.layers[0].image;
    CodecImage shown;
    shown.pixels = frame.image;
    ASSERT_GT(test::maxDifference(test::rgbOf(layer0), test::rgbOf(shown)), 0);

    Saver s;
    ASSERT_TRUE(s.save(doc, temp.file("hidden.png")));
    ASSERT_EQ(s.prompter.messages().size(), 1u);
    EXPECT_EQ(s.prompter.messages()[0].caption, "No Layers Visible");
    auto png = decodePng(*platform::readWholeFile(temp.file("hidden.png")));
    ASSERT_TRUE(png);
    // The file holds layer 0 exactly; the save ignores the composite that was already built.
    EXPECT_EQ(test::maxDifference(test::rgbOf(png->images.front()), test::rgbOf(layer0)), 0);
    EXPECT_FALSE(frame.layers[0].visible);
    // The save clears the built flag even though the layers stay hidden.
    EXPECT_FALSE(frame.compositeBuilt);  // the next repaint rebuilds from the hidden layers
}

// PMX shows the progress window both ways, one step per frame.
TEST(SaveDocumentFlow, PmxLoadAndSaveShowProgress) {
    // For three frames, both directions set the step count to 3 and call step three times.
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 3, 8);
    Saver s;
    ASSERT_TRUE(s.save(doc, temp.file("anim.pmx")));
    EXPECT_EQ(s.progress.text, "Saving...");
    EXPECT_EQ(s.progress.expected, 3);
    EXPECT_EQ(s.progress.steps, 3);

    CountingProgress loading;
    auto back = readDocumentFile(temp.file("anim.pmx"), loading);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)->frameCount, 3);
    EXPECT_EQ(loading.text, "Loading...");
    EXPECT_EQ(loading.expected, 3);
    EXPECT_EQ(loading.steps, 3);
}

// Decoders say why they fail; the one loader passes the reason on.
TEST(DocumentLoader, ReportsWhyAFileCannotBeRead) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        DecodeFault fault;
    };
    // The header is 14 file-header bytes ("BM", size, reserved, data offset 54) plus a 40-byte
    // info header. The 20 zero bytes fill the fields after compression. 70000 x 70000 is 4.9
    // billion pixels, reported as TooLarge.
    ByteWriter bmp;  // a BMP header that claims 70000 x 70000 pixels
    bmp.write("BM", 2);
    bmp.u32(0), bmp.u32(0), bmp.u32(54), bmp.u32(40);
    bmp.i32(70000), bmp.i32(70000);
    bmp.u16(1), bmp.u16(24), bmp.u32(0);
    bmp.fill(0, 20);
    // Only the PMX signature and one integer are written, so the reader runs out of data
    // (Truncated).
    ByteWriter pmx;
    pmx.write("PMX ", 4);
    pmx.i32(2);
    // A three-byte TGA is shorter than the 18-byte TGA header. The .txt case fails on its
    // extension alone, before any content is read.
    const Case cases[] = {
        {"huge.bmp", bmp.bytes(), DecodeFault::TooLarge},
        {"words.png", {'n', 'o', 't'}, DecodeFault::BadHeader},
        {"cut.pmx", pmx.bytes(), DecodeFault::Truncated},
        {"type2.wbmp", {2, 0, 1, 1, 0}, DecodeFault::Unsupported},
        {"short.tga", {0, 0, 2}, DecodeFault::Truncated},
        {"notes.txt", {'h', 'i'}, DecodeFault::UnknownFormat},
    };
    test::TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::writeTemp(temp, c.name, c.bytes);
        CountingProgress progress;
        auto read = readDocumentFile(path, progress);
        ASSERT_FALSE(read);
        // Each failure carries its specific fault and a non-empty description, which the assert
        // prints when the fault differs.
        EXPECT_EQ(read.error().fault, c.fault) << read.error().describe();
        EXPECT_FALSE(read.error().describe().empty());
    }
}

// The quality is read from the settings only because the request asks for a custom quality.
// Quality 10 must give a smaller file than quality 100.
TEST(SaveDocumentFlow, CustomJpegQualityComesFromTheSettings) {
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 1, 24, 64, 48);
    size_t sizes[2] = {};
    int n = 0;
    for (int quality : {10, 100}) {
        Saver s;
        s.request.customJpegQuality = true;
        s.settings.putInt("Save Options", "Custom JPG Compression", quality);
        const std::string path = temp.file("q" + std::to_string(quality) + ".jpg");
        ASSERT_TRUE(s.save(doc, path));
        sizes[n++] = platform::readWholeFile(path)->size();
    }
    EXPECT_LT(sizes[0], sizes[1]);
}

// request.frame is 0-based, so 2 selects the third frame. The request persists on the reused Saver
// for the later saves.
TEST(SaveDocumentFlow, SingleImageFormatsAndCursorsWriteTheChosenFrameIconsAll) {
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 3, 8);
    Saver s;
    s.request.frame = 2;
    ASSERT_TRUE(s.save(doc, temp.file("one.png")));
    auto png = decodePng(*platform::readWholeFile(temp.file("one.png")));
    ASSERT_TRUE(png);
    CodecImage third;
    third.pixels = doc.frames[2]->image;
    EXPECT_EQ(test::maxDifference(test::rgbOf(png->images.front()), test::rgbOf(third)), 0);

    // A cursor holds the chosen frame only, as the Save As dialog says.
    ASSERT_TRUE(s.save(doc, temp.file("one.cur")));
    auto cur = decodeIco(*platform::readWholeFile(temp.file("one.cur")));
    ASSERT_TRUE(cur);
    EXPECT_TRUE(cur->cursor);
    ASSERT_EQ(cur->images.size(), 1u);
    EXPECT_EQ(cur->images[0].pixels.Row(0)[0], doc.frames[2]->image.Row(0)[0]);

    // With the same frame request, an icon file still holds all three frames unless request.single
    // is set.
    ASSERT_TRUE(s.save(doc, temp.file("all.ico")));
    EXPECT_EQ(decodeIco(*platform::readWholeFile(temp.file("all.ico")))->images.size(), 3u);

    s.request.single = true;
    ASSERT_TRUE(s.save(doc, temp.file("single.ico")));
    EXPECT_EQ(decodeIco(*platform::readWholeFile(temp.file("single.ico")))->images.size(), 1u);
}

TEST(SaveDocumentFlow, PmxAndAvi) {
    test::TempFolder temp;
    CAnimDoc doc;
    fillDocument(doc, 2, 4);
    Saver s;
    ASSERT_TRUE(s.save(doc, temp.file("doc.pmx")));
    CAnimDoc back;
    // A PMX round trip keeps the frame count and the 4-bit depth of each frame.
    ASSERT_TRUE(readPmx(*platform::readWholeFile(temp.file("doc.pmx")), back));
    EXPECT_EQ(back.frameCount, 2);
    EXPECT_EQ(back.frames[1]->depth, 4);

    // A movie asks for its codec after the Caution; the unanswered dialog
    // cancels, which leaves no file and no failure message.
    EXPECT_FALSE(s.save(doc, temp.file("movie.avi")));
    // Two records in total means the PMX save above added none.
    ASSERT_EQ(s.prompter.records.size(), 2u);
    EXPECT_EQ(s.prompter.records[0].caption, "Caution");
    EXPECT_EQ(s.prompter.records[1].caption, "Choose AVI Compression");
    EXPECT_FALSE(platform::fileExists(temp.file("movie.avi")));
}

}  // namespace
}  // namespace pixmara
