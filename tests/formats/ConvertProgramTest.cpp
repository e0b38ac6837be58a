// pixmara-convert, run as a program: one line per converted file, a clear
// error for a file it cannot read, and a failing exit status then.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "formats/MagickReference.h"
#include "formats/OwnCodecsTestSupport.h"
#include "formats/codecs/Codecs.h"
#include "formats/pmx/PmxReader.h"
#include "formats/pmx/PmxWriter.h"
#include "layers/Compositing.h"
#include "platform/FileIO.h"
#include "support/ConvertProgram.h"

namespace pixmara {
namespace {

using test::ProgramRun;
using test::runConverter;

TEST(ConvertProgram, ConvertsEachFileAndReportsTheOnesItCannotRead) {
    test::TempFolder temp;
    const std::string bogus = test::writeTemp(temp, "bogus.png", {'n', 'o', 't'});
    const std::string anim = test::fixturePath("gif/anim_shared.gif");
    const std::string rgba = test::fixturePath("png/rgba.png");
    const ProgramRun run = runConverter(temp, "'" + anim + "' '" + bogus + "' '" + rgba + "' --to tif --out '" + temp.path() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("anim_shared.gif -> " + temp.file("anim_shared.tif") + " (5 frames)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("rgba.png -> " + temp.file("rgba.tif") + " (1 frame)"), std::string::npos) << run.out;
    // The reason comes with the file name.
    EXPECT_NE(run.err.find(bogus + ": bad header field (PNG: no PNG signature)"), std::string::npos) << run.err;

    // Every frame became a page; the pixels are those ImageMagick sees.
    auto pages = decodeTiff(*platform::readWholeFile(temp.file("anim_shared.tif")));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->images.size(), 5u);
    const auto expectedAlpha = test::magickAlpha(temp, rgba);
    const auto written = temp.file("rgba.tif");
    EXPECT_EQ(test::maxDifference(test::magickAlpha(temp, written), expectedAlpha), 0);
    EXPECT_EQ(test::maxDifference(test::magickRgb(temp, written), test::magickRgb(temp, rgba)), 0);
}

TEST(ConvertProgram, SingleImageTargetsTakeTheFirstFrame) {
    test::TempFolder temp;
    const std::string anim = test::fixturePath("gif/anim_shared.gif");
    const ProgramRun run = runConverter(temp, "'" + anim + "' --to png --out '" + temp.path() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    // The line says which frame was written, not the animation's count.
    EXPECT_NE(run.out.find("anim_shared.png (the first of 5 frames; --frames writes each)"), std::string::npos)
        << run.out;
    EXPECT_EQ(test::maxDifference(test::magickRgb(temp, temp.file("anim_shared.png")),
                                  test::magickRgb(temp, anim + "[0]")),
              0);
}

TEST(ConvertProgram, ATrueColourPictureIsReducedForAPaletteFormatUnlessTheColoursWereChosen) {
    test::TempFolder temp;
    const std::string rgba = test::fixturePath("png/rgba.png");
    // No colours chosen: reduced to 256 with the octree palette, and said so.
    const ProgramRun reduced = runConverter(temp, "'" + rgba + "' --to gif --out '" + temp.path() + "'");
    EXPECT_EQ(reduced.status, 0) << reduced.err;
    EXPECT_NE(reduced.err.find("GIF holds palette images only; reduced to 256 colours"), std::string::npos)
        << reduced.err;
    ASSERT_TRUE(platform::fileExists(temp.file("rgba.gif")));
    const test::RgbImage written = test::magickRgb(temp, temp.file("rgba.gif"));
    const test::RgbImage source = test::magickRgb(temp, rgba);
    EXPECT_EQ(written.width, source.width);
    EXPECT_EQ(written.height, source.height);
    EXPECT_FALSE(written.rgb.empty());

    // The user asked for true colour: refused with what to do.
    const ProgramRun refused =
        runConverter(temp, "'" + rgba + "' --colours true --to gif --name kept --out '" + temp.path() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("GIF holds palette images only; this picture has more colours (--colours 256 "
                               "reduces it)"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(platform::fileExists(temp.file("kept0001.gif")));
}

// The converter writes what the editor shows: the compiled image of a
// layered frame, which no repaint has built.
TEST(ConvertProgram, LayeredFramesBecomeTheirCompiledImage) {
    test::TempFolder temp;
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    ASSERT_TRUE(frame->image.Create(24, 9, 5));  // the stale main image: all black
    frame->depth = 24, frame->width = 9, frame->height = 5;
    Layer bottom, top;
    bottom.image = test::makeTrueColourImage(9, 5, false, 30).pixels;
    top.image = test::makeTrueColourImage(9, 5, false, 150).pixels;
    top.opacity = 40;
    frame->layers = {bottom, top};
    frame->currentLayer = 1;
    ByteWriter pmx;
    ASSERT_TRUE(writePmx(doc, pmx));
    const std::string input = test::writeTemp(temp, "layered.pmx", pmx.bytes());

    const ProgramRun run = runConverter(temp, "'" + input + "' --to png");
    ASSERT_EQ(run.status, 0) << run.err;
    // The file read back: layer 0 is also its main image until it is compiled.
    CAnimDoc read;
    ASSERT_TRUE(readPmx(pmx.bytes(), read));
    CodecImage expected;
    BuildCompiledImage(read, *read.frames[0], expected.pixels, true);
    CodecImage layer0;
    layer0.pixels = bottom.image;
    ASSERT_GT(test::maxDifference(test::rgbOf(expected), test::rgbOf(layer0)), 0);
    auto png = decodePng(*platform::readWholeFile(temp.file("layered.png")));
    ASSERT_TRUE(png);
    EXPECT_EQ(test::maxDifference(test::rgbOf(png->images.front()), test::rgbOf(expected)), 0);
}

TEST(ConvertProgram, FolderAsInputFailsWithItsReason) {
    test::TempFolder temp;
    const ProgramRun run = runConverter(temp, "'" + temp.path() + "' --to png");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(temp.path() + ": cannot be read (not a regular file)"), std::string::npos) << run.err;
}

TEST(ConvertProgram, RefusesBadArguments) {
    test::TempFolder temp;
    EXPECT_EQ(runConverter(temp, "").status, 2);
    EXPECT_EQ(runConverter(temp, "x.png --to xyz").status, 2);
    EXPECT_EQ(runConverter(temp, "x.png --to png --out '" + temp.file("missing") + "'").status, 2);
}

}  // namespace
}  // namespace pixmara
