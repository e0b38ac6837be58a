// A photo's EXIF block and colour profile through the converter, read back
// by exiftool: kept in JPEG (with the orientation now 1, as the pixels were
// turned) and the profile in PNG; --strip leaves both out and is refused
// where it would do nothing.

#include <gtest/gtest.h>

#include <map>

#include "support/ConvertProgram.h"
#include "support/MovieFiles.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

// exiftool's short names and values of the tags asked for ("-s -s" lines).
std::map<std::string, std::string> tagsOf(const std::string& path) {
    const std::string text = test::commandOutput(
        "exiftool -s -s -Make -Model -DateTimeOriginal -Artist -Orientation -ProfileDescription -ImageSize '" + path + "'");
    std::map<std::string, std::string> tags;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (const size_t colon = line.find(": "); colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            tags[name] = line.substr(colon + 2);
        }
        start = end + 1;
    }
    return tags;
}

bool haveExiftool() { return !test::commandOutput("exiftool -ver").empty(); }

TEST(PhotoMetadata, TheConverterKeepsTheCamerasTagsAndProfileUnlessStripped) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is not installed (scripts/deps.sh installs it)";
    const std::string camera = test::fixturePath("jpeg/metadata/camera.jpg");
    const auto source = tagsOf(camera);
    ASSERT_EQ(source.at("Make"), "Pentax");
    ASSERT_EQ(source.at("Orientation"), "Rotate 90 CW");
    ASSERT_EQ(source.at("ImageSize"), "32x48");
    test::TempFolder temp;
    const auto convert = [&](const std::string& options, const std::string& name) {
        const test::ProgramRun run = test::runConverter(
            temp, "'" + camera + "' " + options + " --name " + name + " --out '" + temp.path() + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    };

    convert("--to jpg", "kept");
    auto tags = tagsOf(temp.file("kept0001.jpg"));
    for (const char* tag : {"Make", "Model", "DateTimeOriginal", "Artist", "ProfileDescription"})
        EXPECT_EQ(tags[tag], source.at(tag)) << tag;
    EXPECT_EQ(tags["ImageSize"], "48x32") << "the pixels were turned upright";
    EXPECT_EQ(tags["Orientation"], "Horizontal (normal)") << "so the copy's tag says so";

    convert("--to png", "kept");
    tags = tagsOf(temp.file("kept0001.png"));
    EXPECT_EQ(tags["ProfileDescription"], source.at("ProfileDescription"));
    EXPECT_EQ(tags["ImageSize"], "48x32");

    convert("--to jpg --strip", "bare");
    tags = tagsOf(temp.file("bare0001.jpg"));
    EXPECT_EQ(tags.count("Make"), 0u);
    EXPECT_EQ(tags.count("ProfileDescription"), 0u);
    EXPECT_EQ(tags["ImageSize"], "48x32");
    convert("--to png --strip", "bare");
    EXPECT_EQ(tagsOf(temp.file("bare0001.png")).count("ProfileDescription"), 0u);

    // Saved again from a copy that was already upright, nothing turns twice.
    const test::ProgramRun again =
        test::runConverter(temp, "'" + temp.file("kept0001.jpg") + "' --to jpg --name again --out '" + temp.path() + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(tagsOf(temp.file("again0001.jpg"))["ImageSize"], "48x32");

    for (const char* options : {"--to bmp --strip", "--to gif --strip", "--to png --sheet --strip"}) {
        const test::ProgramRun run = test::runConverter(temp, "'" + camera + "' " + options + " --out '" + temp.path() + "'");
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.err.find("--strip: "), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace pixmara
