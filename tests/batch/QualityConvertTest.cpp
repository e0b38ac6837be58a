// --quality through the real converter: JPEG files are written at the
// quality asked for (read back by ImageMagick's estimate), and a quality
// for a format that has none is refused rather than ignored.
#include <gtest/gtest.h>

#include "support/ConvertProgram.h"
#include "platform/FileIO.h"
#include "support/MovieFiles.h"

namespace pixmara {
namespace {

using test::runConverter;

TEST(QualityConvert, JpegIsWrittenAtTheQualityAskedFor) {
    test::TempFolder temp;
    // A photo-like picture from ImageMagick: a gradient with noise.
    const std::string photo = temp.file("photo.png");
    test::commandOutput("convert -size 160x120 gradient:'#3060a0-#e0c080' -attenuate 0.4 +noise Gaussian '" + photo +
                        "'");
    ASSERT_TRUE(platform::fileExists(photo)) << "ImageMagick's convert made no picture";

    for (const int quality : {30, 95}) {
        SCOPED_TRACE(quality);
        const std::string name = "q" + std::to_string(quality);
        const auto run = runConverter(temp, "'" + photo + "' --to jpg --quality " + std::to_string(quality) +
                                                " --name " + name + " --out '" + temp.path() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string written = temp.file(name + "0001.jpg");
        ASSERT_TRUE(platform::fileExists(written)) << run.out;
        EXPECT_EQ(test::commandOutput("identify -format %Q '" + written + "'"), std::to_string(quality));
    }
}

TEST(QualityConvert, AQualityForAFormatWithoutOneIsRefused) {
    test::TempFolder temp;
    const std::string photo = temp.file("photo.png");
    test::commandOutput("convert -size 16x16 xc:'#3060a0' '" + photo + "'");
    const struct {
        const char* options;
        const char* reason;
    } cases[] = {
        {"--to png --quality 50", "applies to --to jpg and to --to avi with --codec mjpeg or mpeg4"},
        {"--to avi --codec ffv1 --quality 50", "applies to --to jpg and to --to avi with --codec mjpeg or mpeg4"},
        {"--to jpg --quality 50 --sheet", "cannot be combined with --sheet"},
    };
    for (const auto& c : cases) {
        const auto run = runConverter(temp, "'" + photo + "' " + c.options + " --out '" + temp.path() + "'");
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.options << "\n" << run.err;
    }
    EXPECT_FALSE(platform::fileExists(temp.file("photo.jpg")));
    EXPECT_FALSE(platform::fileExists(temp.file("photo.avi")));
}

}  // namespace
}  // namespace pixmara
