// pixmara-convert --colours and --dither, run as a program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/wait.h>

#include "formats/DocumentLoad.h"
#include "support/ConvertProgram.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

using test::ProgramRun;

// Every run gets an --out pointing at the temp folder, so the written file can be found again with
// temp.file(name); callers wrap paths in single quotes because the whole command is one string.
ProgramRun convert(const test::TempFolder& temp, const std::string& arguments) {
    return test::runConverter(temp, arguments + " --out '" + temp.path() + "'");
}

// Reads the file back with a progress sink that reports nothing, and turns an empty read result
// into nullptr so callers can ASSERT_TRUE on it.
std::unique_ptr<CAnimDoc> load(const std::string& path) {
    platform::NullProgress progress;
    auto doc = readDocumentFile(path, progress);
    return doc ? std::move(*doc) : nullptr;
}

// The distinct colours of a frame's pixels.
std::set<uint32_t> coloursOf(const COXDIB& image) {
    // A std::set keeps each colour once, so its size is the number of distinct colours in the
    // frame.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // 24-bit rows hold blue, green, red in that order, so p[2] is red; every other depth
            // is read as one palette index per row byte.
            if (image.GetBitCount() == 24) {
                const uint8_t* p = image.Row(y) + x * 3;
                colours.insert(makeColour(p[2], p[1], p[0]));
            } else {
                colours.insert(image.GetPaletteEntry(image.Row(y)[x]));
            }
        }
    return colours;
}

// The same photograph feeds every run, and its base name gives the outputs their names (rose.gif,
// rose.bmp and so on).
const std::string kPhoto = test::fixturePath("photo/rose.png");

}  // namespace

TEST(DepthConvertProgram, ColoursAndDitherReduceAPhotograph) {
    struct Case {
        const char* arguments;
        const char* output;
        size_t most;
    };
    test::TempFolder temp;
    std::set<uint32_t> plainTwo;
    // The output name keeps the input's base name with the new extension; the pcx case gives
    // --dither before --colours, so option order must not matter.
    for (const Case& c : {Case{"--colours 256 --to gif", "rose.gif", 256}, Case{"--colours 16 --dither fs --to bmp", "rose.bmp", 16},
                          Case{"--dither 2 --colours 2 --to pcx", "rose.pcx", 2},
                          Case{"--colours 2 --to png", "rose.png", 2}}) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = convert(temp, "'" + kPhoto + "' " + c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto doc = load(temp.file(c.output));
        ASSERT_TRUE(doc);
        const auto colours = coloursOf(doc->frames.front()->image);
        EXPECT_LE(colours.size(), c.most);
        // A photograph should use every entry of a small palette, so 16 and 2 must be met exactly;
        // for 256 at least 200 is enough, since quantising may leave some entries unused.
        EXPECT_GE(colours.size(), c.most == 256 ? 200u : c.most);
    }
}

TEST(DepthConvertProgram, DitherChangesThePixels) {
    test::TempFolder plainFolder, ditherFolder;
    ASSERT_EQ(convert(plainFolder, "'" + kPhoto + "' --colours 16 --to bmp").status, 0);
    ASSERT_EQ(convert(ditherFolder, "'" + kPhoto + "' --colours 16 --dither fs --to bmp").status, 0);
    const auto plain = load(plainFolder.file("rose.bmp")), dithered = load(ditherFolder.file("rose.bmp"));
    ASSERT_TRUE(plain && dithered);
    const COXDIB& a = plain->frames.front()->image;
    const COXDIB& b = dithered->frames.front()->image;
    int differ = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differ += a.Row(y)[x] != b.Row(y)[x];
    // Dithering must move more than a tenth of the compared bytes, e.g. over 1000 of a 100 x 100
    // picture.
    EXPECT_GT(differ, a.Width() * a.Height() / 10);
}

TEST(DepthConvertProgram, TrueExpandsPaletteImages) {
    test::TempFolder temp;
    const std::string palette = test::fixturePath("png/palette4.png");
    // --colours true widens a palette image to 24 bits, and the set of colours must come through
    // unchanged.
    const ProgramRun run = convert(temp, "'" + palette + "' --colours true --to png");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto source = load(palette), written = load(temp.file("palette4.png"));
    ASSERT_TRUE(source && written);
    EXPECT_EQ(written->frames.front()->image.GetBitCount(), 24);
    EXPECT_EQ(coloursOf(written->frames.front()->image), coloursOf(source->frames.front()->image));
}

TEST(DepthConvertProgram, BadValuesAreRefused) {
    test::TempFolder temp;
    // An unsupported count (8), an unknown dither name and a --colours with no value must each end
    // with status 2 and an error text that names an option.
    for (const char* arguments : {"--colours 8 --to png", "--dither floyd --colours 2 --to png", "--colours"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = convert(temp, "'" + kPhoto + "' " + std::string(arguments));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--"), std::string::npos) << run.err;
    }
}

}  // namespace pixmara
