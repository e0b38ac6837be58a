// pixmara-convert --apply and --seed, run as a program: the operations run
// in command-line order with the editor's arithmetic, filters refuse
// palette pictures, bad values are named.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "formats/DocumentLoad.h"
#include "platform/Progress.h"
#include "process/ProcessOperations.h"
#include "process/ProcessTexts.h"
#include "process/ProcessTestSupport.h"
#include "support/ConvertProgram.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

using ConvertRun = test::ProgramRun;

// Every run goes through this one call, so each test builds its arguments as a single string, with
// paths wrapped by quoted().
ConvertRun convert(const test::TempFolder& temp, const std::string& arguments) {
    return test::runConverter(temp, arguments);
}

// Only the first frame's image is returned. A file that fails to load records a non-fatal failure
// naming the path and yields an empty COXDIB, so the comparison that follows fails instead of
// dereferencing a missing document.
COXDIB loadImage(const std::string& path) {
    platform::NullProgress progress;
    auto doc = readDocumentFile(path, progress);
    EXPECT_TRUE(bool(doc)) << path;
    return doc ? (*doc)->frames[0]->image : COXDIB();
}

// Wraps a path in single quotes so the argument string keeps it whole.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Each case runs the program, then replays the same steps in-process with applyProcessOperation on
// a copy of the original, and the two results must match byte for byte. The two swapped sharpen
// and colour-balance cases are each checked against a replay in their own order.
TEST(ProcessConvert, AppliesOperationsInOrderWithTheEditorsArithmetic) {
    test::TempFolder temp;
    const std::string input = test::fixturePath("bmp/rgb24.bmp");
    const struct {
        const char* arguments;
        std::vector<std::pair<ProcessOp, std::vector<int>>> steps;
    } cases[] = {
        {"--apply negative", {{ProcessOp::Negative, {}}}},
        {"--apply colour-balance=10,-20,30 --apply sharpen=40", {{ProcessOp::ColourBalance, {10, -20, 30}}, {ProcessOp::Sharpen, {40}}}},
        {"--apply sharpen=40 --apply colour-balance=10,-20,30", {{ProcessOp::Sharpen, {40}}, {ProcessOp::ColourBalance, {10, -20, 30}}}},
        {"--apply simplify=2 --apply emboss --apply gamma=-30", {{ProcessOp::Simplify, {2}}, {ProcessOp::Emboss, {}}, {ProcessOp::Gamma, {-30}}}},
        {"--apply blur", {{ProcessOp::Blur, {25}}}},  // the editor's first value
    };
    // The fixture must be true colour, because palette pictures refuse filters.
    const COXDIB original = loadImage(input);
    ASSERT_EQ(original.GetBitCount(), 24);
    // None of the listed steps is noise or jitter, the two that the seed test ties to the random
    // source, so this generator is left unseeded.
    platform::LcgRandom unused;
    for (const auto& c : cases) {
        // Every case writes rgb24.bmp into the same folder, so --overwrite is needed from the
        // second case on.
        const ConvertRun run = convert(temp, quoted(input) + " --to bmp --overwrite --out " + quoted(temp.path()) + " " + c.arguments);
        ASSERT_EQ(run.status, 0) << c.arguments << run.err;
        COXDIB expected = original;
        for (const auto& [op, values] : c.steps) applyProcessOperation(op, expected, values, unused);
        EXPECT_TRUE(test::samePixels(loadImage(temp.file("rgb24.bmp")), expected)) << c.arguments;
    }
}

// Two runs with seed 42 must agree and differ from seed 43. The in-process replay then shows what
// the seed means: one LcgRandom(42) is passed first to noise and then, in the state noise leaves
// it in, to jitter.
TEST(ProcessConvert, SeedRepeatsNoiseAndJitter) {
    test::TempFolder temp;
    const std::string input = test::fixturePath("bmp/rgb24.bmp");
    auto noisy = [&](const std::string& seed) {
        const ConvertRun run = convert(temp, quoted(input) + " --to bmp --overwrite --out " + quoted(temp.path()) +
                                          " --apply noise=60 --apply jitter" + seed);
        EXPECT_EQ(run.status, 0) << run.err;
        return loadImage(temp.file("rgb24.bmp"));
    };
    // The seed option comes after the --apply options here.
    const COXDIB first = noisy(" --seed 42"), second = noisy(" --seed 42"), other = noisy(" --seed 43");
    EXPECT_TRUE(test::samePixels(first, second));
    EXPECT_FALSE(test::samePixels(first, other));
    platform::LcgRandom random(42);
    COXDIB expected = loadImage(input);
    // The single noise level is passed as a one-element array.
    const int level[1] = {60};
    applyProcessOperation(ProcessOp::Noise, expected, level, random);
    applyProcessOperation(ProcessOp::Jitter, expected, {}, random);
    EXPECT_TRUE(test::samePixels(first, expected));
}

// Negative must succeed and match the in-process result both in the pixel bytes and in palette
// entry 3. Each refused case must exit non-zero and print the operation's own text from
// processtext.
TEST(ProcessConvert, PaletteImagesTakeAdjustmentsButRefuseFilters) {
    test::TempFolder temp;
    const std::string input = test::fixturePath("bmp/pal8.bmp");
    const std::string base = quoted(input) + " --to bmp --overwrite --out " + quoted(temp.path()) + " ";

    const ConvertRun adjusted = convert(temp, base + "--apply negative");
    ASSERT_EQ(adjusted.status, 0) << adjusted.err;
    COXDIB expected = loadImage(input);
    // This guards that the fixture really is a palette picture, at 8 bits or fewer.
    ASSERT_LE(expected.GetBitCount(), 8);
    platform::LcgRandom unused;
    applyProcessOperation(ProcessOp::Negative, expected, {}, unused);
    const COXDIB written = loadImage(temp.file("pal8.bmp"));
    EXPECT_TRUE(test::samePixels(written, expected));  // the indices stay
    EXPECT_EQ(written.GetPaletteEntry(3), expected.GetPaletteEntry(3));

    const struct {
        const char* arguments;
        const char* text;
    } refused[] = {
        {"--apply erode", processtext::kErodeText},
        {"--apply negative --apply despeckle", processtext::kDespeckleText},
        {"--apply gamma=10", processtext::kGammaText},
        {"--apply auto-brightness", processtext::kAutoBrightnessText},
    };
    for (const auto& c : refused) {
        const ConvertRun run = convert(temp, base + c.arguments);
        // Only a non-zero status is required here, while bad arguments are held to status 2.
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
    }
}

// Unknown names, out-of-range or non-numeric values, the wrong value count, a value given to an
// operation that takes none, and a negative seed must all exit with status 2 and name the problem
// on stderr. The help text must show the syntax on stdout.
TEST(ProcessConvert, BadOperationsAndValuesAreNamed) {
    test::TempFolder temp;
    // There is no --overwrite, since none of these runs is expected to get as far as writing.
    const std::string base = quoted(test::fixturePath("bmp/rgb24.bmp")) + " --to bmp --out " + quoted(temp.path()) + " ";
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--apply sharpen-more", "unknown operation 'sharpen-more'"},
        {"--apply contrast=101", "contrast takes a value -100..100"},
        {"--apply simplify=0", "simplify takes a value 1..5"},
        {"--apply noise=abc", "noise takes a value 1..100"},
        {"--apply colour-balance=1,2", "colour-balance takes three values R,G,B"},
        {"--apply negative=3", "negative takes no value"},
        {"--seed -4", "--seed"},
    };
    for (const auto& c : cases) {
        const ConvertRun run = convert(temp, base + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const ConvertRun help = convert(temp, "--help");
    for (const char* text : {"--apply OP[=VALUE]", "--seed N", "edge-detect", "colour-balance=R,G,B"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace pixmara
