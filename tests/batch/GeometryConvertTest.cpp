// pixmara-convert's geometry options and output naming, run as a program:
// --resize/--filter, --crop with signed offsets, --rotate and --flip in
// command-line order, --name/--start sequences, --frames, --overwrite,
// and a failing input that does not stop the others.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/codecs/Codecs.h"
#include "formats/MagickReference.h"
#include "platform/FileIO.h"
#include "support/ConvertProgram.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

using test::ProgramRun;

// Outputs named without a folder land in the temporary folder.
ProgramRun convert(const test::TempFolder& temp, const std::string& arguments) {
    return test::runConverter(temp, arguments, true);
}

// A true-colour PNG whose pixel (x, y) has blue x and green y.
void writePicture(const std::string& path, int width, int height) {
    CodecFile file;
    CodecImage image;
    image.bitDepth = 24;
    image.pixels.Create(24, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixels.Row(y) + x * 3;
            // Every picture here is under 256 pixels each way, so the uint8_t casts keep x and y
            // exact and a result pixel shows where it came from.
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 200;
        }
    file.images.push_back(std::move(image));
    ByteWriter out;
    // A failed ASSERT here only returns from writePicture; the calling test goes on and fails
    // later, when the picture is missing.
    ASSERT_TRUE(encodePng(file, out));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.bytes().data()),
                                                std::streamsize(out.bytes().size()));
}

CodecImage readPicture(const std::string& path) {
    auto bytes = platform::readWholeFile(path);
    // A missing or undecodable file gives a default image rather than an error, so callers notice
    // it through their size checks.
    if (!bytes) return {};
    auto file = decodePng(*bytes);
    if (!file || file->images.empty()) return {};
    return std::move(file->images[0]);
}

// Assumes 24-bit rows: byte 0 is blue and byte 1 is green.
const uint8_t* at(const CodecImage& image, int x, int y) { return image.pixels.Row(y) + x * 3; }

}  // namespace

TEST(GeometryConvert, ResizeCropRotateAndFlipSizesAndPixels) {
    struct Case {
        const char* options;
        int width, height;
        int x, y, blue, green;  // a pixel of the result and where it came from
    } cases[] = {
        {"--resize 50%", 20, 15, 3, 2, 7, 5},  // 2 x 2 average of blues 6,7 / greens 4,5 rounds up
        {"--resize 50% --filter none", 20, 15, 3, 2, 6, 4},
        {"--filter none --resize 80x10", 80, 10, 5, 9, 2, 27},
        {"--crop 10x5+3+4", 10, 5, 0, 0, 3, 4},
        {"--crop 50x40-5-5", 50, 40, 5, 5, 0, 0},
        {"--rotate", 30, 40, 0, 0, 0, 29},
        {"--flip h", 40, 30, 0, 0, 39, 0},
        {"--flip v", 40, 30, 0, 0, 0, 29},
        {"--rotate --flip h", 30, 40, 0, 0, 0, 0},
        {"--flip h --rotate", 30, 40, 0, 0, 39, 29},
    };
    // Worked cases from the 40 x 30 source: --rotate makes 30 x 40 and puts source (0, 29) at (0,
    // 0), a clockwise turn. Adding --flip h after it brings source (0, 0) there, while --flip h
    // before it brings (39, 29), so the options apply in command-line order. With --filter none
    // and 80x10, result (5, 9) samples source (2, 27).
    for (const auto& c : cases) {
        // A fresh folder for each case, so no output of an earlier case is read.
        test::TempFolder temp;
        writePicture(temp.file("in.png"), 40, 30);
        std::filesystem::create_directory(temp.file("out"));
        // --out out names the folder made above, relative to the temporary folder.
        const ProgramRun run = convert(temp, std::string("in.png --to png --out out ") + c.options);
        ASSERT_EQ(run.status, 0) << c.options << run.err;
        const CodecImage result = readPicture(temp.file("out/in.png"));
        ASSERT_EQ(result.width(), c.width) << c.options;
        ASSERT_EQ(result.height(), c.height) << c.options;
        EXPECT_EQ(at(result, c.x, c.y)[0], c.blue) << c.options;
        EXPECT_EQ(at(result, c.x, c.y)[1], c.green) << c.options;
    }
}

TEST(GeometryConvert, CropPaddingTakesTheBackgroundColour) {
    test::TempFolder temp;
    writePicture(temp.file("in.png"), 20, 20);
    // Cropping 30 x 30 at -5, -5 from a 20 x 20 picture leaves a 5-pixel border of padding on
    // every side.
    ASSERT_EQ(convert(temp, "in.png --to bmp --crop 30x30-5-5").status, 0);
    auto bytes = platform::readWholeFile(temp.file("in.bmp"));
    ASSERT_TRUE(bytes);
    auto file = decodeBmp(*bytes);
    ASSERT_TRUE(file);
    const COXDIB& pixels = file->images[0].pixels;
    const uint8_t* corner = pixels.Row(0);
    // Row 5, column 5 lies inside the picture whichever way the rows are stored.
    const uint8_t* inside = pixels.Row(5) + 5 * 3;
    EXPECT_EQ(inside[2], 200);
    EXPECT_NE(corner[2], 200);  // padding, not the picture
    // Opposite corners match, so the padding is one colour all round.
    EXPECT_EQ(std::vector<uint8_t>(corner, corner + 3), std::vector<uint8_t>(pixels.Row(29) + 29 * 3, pixels.Row(29) + 29 * 3 + 3));
}

TEST(GeometryConvert, BadGeometryValuesStopBeforeAnyFile) {
    // Bad syntax, zero sizes, a missing crop offset, unknown flip or filter names, a negative
    // start and a name with a slash each stop with status 2 before in.png is converted.
    for (const char* options : {"--resize 0%", "--resize 10x", "--resize abc", "--crop 10x10+1", "--crop 0x5+0+0",
                                "--flip x", "--filter lanczos --resize 50%", "--start -3", "--name a/b"}) {
        test::TempFolder temp;
        writePicture(temp.file("in.png"), 4, 4);
        const ProgramRun run = convert(temp, std::string("in.png --to bmp ") + options);
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_FALSE(platform::fileExists(temp.file("in.bmp"))) << options;
    }
}

TEST(GeometryConvert, NamedSequenceNumbersEveryInputAndGoesOnAfterAFailure) {
    test::TempFolder temp;
    writePicture(temp.file("a.png"), 4, 4);
    writePicture(temp.file("c.png"), 6, 6);
    std::ofstream(temp.file("b.png")) << "not a picture";
    // Inputs are numbered from --start in list order with four digits: a gets walk0007, b gets
    // 0008 and c gets 0009.
    const ProgramRun run = convert(temp, "a.png b.png c.png --to png --name walk --start 7");
    // One failed input makes the exit status 1, while the other inputs are still written.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(platform::fileExists(temp.file("walk0007.png")));
    EXPECT_FALSE(platform::fileExists(temp.file("walk0008.png")));  // the failing input keeps its number
    EXPECT_EQ(readPicture(temp.file("walk0009.png")).width(), 6);
    EXPECT_NE(run.err.find("b.png: "), std::string::npos) << run.err;
    // Standard error is not a terminal here: no progress line.
    EXPECT_EQ(run.err.find("file 1 of 3"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("c.png -> walk0009.png (1 frame)"), std::string::npos) << run.out;
}

TEST(GeometryConvert, FramesGoToNumberedFilesOfTheirOwn) {
    test::TempFolder temp;
    const std::string anim = test::fixturePath("gif/anim_shared.gif");
    const ProgramRun run = convert(temp, "'" + anim + "' --to png --frames --out '" + temp.path() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --start, the GIF's five frames are numbered 0001 to 0005 after the input's stem.
    for (int i = 1; i <= 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "anim_shared%04d.png", i);
        EXPECT_TRUE(platform::fileExists(temp.file(name))) << name;
    }
    EXPECT_FALSE(platform::fileExists(temp.file("anim_shared0006.png")));

    // With --name the stem is replaced, and --start 0 numbers the frames from 0000.
    const ProgramRun named = convert(temp, "'" + anim + "' --to png --frames --name f --start 0");
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(platform::fileExists(temp.file("f0000.png")));
    EXPECT_TRUE(platform::fileExists(temp.file("f0004.png")));
}

TEST(GeometryConvert, ExistingOutputsAreSkippedUnlessOverwriting) {
    test::TempFolder temp;
    writePicture(temp.file("in.png"), 8, 8);
    std::ofstream(temp.file("in.bmp")) << "keep me";
    // An existing output is kept and reported on standard error; skipping still exits with status
    // 0.
    const ProgramRun skipped = convert(temp, "in.png --to bmp");
    EXPECT_EQ(skipped.status, 0);
    EXPECT_EQ(test::fileText(temp.file("in.bmp")), "keep me");
    EXPECT_NE(skipped.err.find("exists; skipped"), std::string::npos) << skipped.err;

    // --overwrite replaces the placeholder with a real BMP.
    const ProgramRun replaced = convert(temp, "in.png --to bmp --overwrite");
    EXPECT_EQ(replaced.status, 0);
    EXPECT_NE(test::fileText(temp.file("in.bmp")), "keep me");
}

TEST(GeometryConvert, HelpListsTheGeometryOptions) {
    test::TempFolder temp;
    const ProgramRun run = convert(temp, "--help");
    // Each option's usage form must appear in the help text on standard output.
    for (const char* option : {"--resize WxH|P%", "--filter NAME", "--crop WxH+X+Y", "--rotate", "--flip h|v",
                               "--name BASE", "--start N", "--frames", "--overwrite"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace pixmara
