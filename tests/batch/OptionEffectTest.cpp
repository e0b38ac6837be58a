// Every option the converter accepts does something: for each option and
// each format it writes, the output with the option differs from the
// output without it, or the converter refuses the option with a message
// and writes nothing. An option accepted and ignored fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/FileFormats.h"
#include "platform/FileIO.h"
#include "support/ConvertProgram.h"
#include "support/MovieFiles.h"

namespace pixmara {
namespace {

using test::runConverter;

struct OptionCase {
    const char* name;
    std::string base;     // what both runs share (what the option needs)
    std::string option;   // what the second run adds
    std::string input = {};  // the picture converted, when not the photo
};

TEST(OptionEffect, EveryAcceptedOptionChangesTheOutputOrIsRefused) {
    test::TempFolder temp;
    // A photo-like picture from ImageMagick: a gradient with noise, 40 x 30.
    const std::string photo = temp.file("photo.png");
    test::commandOutput("convert -size 40x30 gradient:'#3060a0-#e0c080' -attenuate 0.6 +noise Gaussian '" + photo +
                        "'");
    ASSERT_TRUE(platform::fileExists(photo)) << "ImageMagick's convert made no picture";
    const std::string palette = temp.file("four.gpl");
    {
        const std::string text = "GIMP Palette\nName: four\n#\n  0   0   0 black\n255 255 255 white\n"
                                 "200  40  40 red\n 40  60 200 blue\n";
        ASSERT_TRUE(platform::writeFileAtomically(palette, std::vector<uint8_t>(text.begin(), text.end())));
    }
    const std::vector<OptionCase> options = {
        {"colours", "", "--colours 16"},
        {"palette", "", "--palette '" + palette + "'"},
        {"dither", "--colours 16", "--dither fs"},
        {"refine", "--colours 16 --dither fs", "--refine"},
        {"apply", "", "--apply negative"},
        {"seed", "--apply noise=60 --seed 1", "--seed 2"},
        {"resize", "", "--resize 50%"},
        {"filter", "--resize 170%", "--filter none"},
        {"crop", "", "--crop 20x10+3+4"},
        {"rotate", "", "--rotate"},
        {"flip", "", "--flip h"},
        {"quality", "", "--quality 20"},
        {"codec", "", "--codec ffv1"},
        {"start", "--name s", "--start 5"},
        {"dither without colours", "", "--dither 2"},
        {"refine without colours", "", "--refine"},
        {"refine with true colour", "--colours true", "--refine"},
        {"filter without resize", "", "--filter alternative"},
        {"seed without noise", "", "--seed 9"},
        {"start without a sequence", "", "--start 3"},
        {"strip", "", "--strip", test::fixturePath("jpeg/metadata/camera.jpg")},
    };
    std::vector<std::string> formats;
    for (const FileFormat& format : fileFormats())
        if (format.writable()) formats.push_back(format.extensions[0]);
    ASSERT_GE(formats.size(), 10u);

    // The file a run wrote, as the converter reports it ("IN -> OUT (1 frame)").
    const auto writtenPath = [](const test::ProgramRun& r) {
        const auto arrow = r.out.find(" -> ");
        if (arrow == std::string::npos) return std::string();
        const auto end = r.out.find(" (", arrow);
        return r.out.substr(arrow + 4, end == std::string::npos ? std::string::npos : end - arrow - 4);
    };
    const auto folderNames = [&temp] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    int run = 0;
    for (const std::string& format : formats)
        for (const OptionCase& c : options) {
            SCOPED_TRACE(std::string(c.name) + " --to " + format);
            // Each run writes a sequence of its own unless the case names one.
            const auto convert = [&](const std::string& extra) {
                const std::string base = "r" + std::to_string(++run) + "_";
                const std::string naming = c.base.find("--name") == std::string::npos ? " --name " + base : "";
                const std::string input = c.input.empty() ? photo : c.input;
                const test::ProgramRun r = runConverter(temp, "'" + input + "' --to " + format + " " + c.base + " " +
                                                                  extra + naming + " --out '" + temp.path() +
                                                                  "' --overwrite");
                return std::pair{r, naming.empty() ? std::string() : base};
            };
            const auto [without, baseWithout] = convert("");
            if (without.status != 0) {
                // What the option needs is refused for this format (16
                // colours for WBMP): said, and the option with it.
                EXPECT_FALSE(without.err.empty());
                EXPECT_NE(convert(c.option).first.status, 0);
                continue;
            }
            const auto before = folderNames();
            const auto [with, baseWith] = convert(c.option);
            if (with.status != 0) {
                // Refused: said on the error stream, nothing written.
                EXPECT_FALSE(with.err.empty());
                EXPECT_EQ(folderNames(), before) << with.err;
                continue;
            }
            // Accepted: the written file differs, in its bytes or its name
            // (the run's own prefix set aside).
            const std::string pathWithout = writtenPath(without), pathWith = writtenPath(with);
            ASSERT_FALSE(pathWithout.empty()) << without.out;
            ASSERT_FALSE(pathWith.empty()) << with.out;
            auto nameOf = [](std::string path, const std::string& base) {
                path = path.substr(path.rfind('/') + 1);
                return base.empty() ? path : path.substr(base.size());
            };
            const bool renamed = nameOf(pathWithout, baseWithout) != nameOf(pathWith, baseWith);
            const bool rewritten = platform::readWholeFile(pathWithout) != platform::readWholeFile(pathWith);
            EXPECT_TRUE(renamed || rewritten) << "accepted and ignored: " << c.option;
        }
}

}  // namespace
}  // namespace pixmara
