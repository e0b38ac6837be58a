// The converter reads movies like any other input and writes them with
// --to avi, its codec and quality from the command line, at the rate of
// the document it converts.

#include <gtest/gtest.h>

#include "support/ConvertProgram.h"
#include "support/MovieFiles.h"

using namespace pixmara;
using test::probeStream;
using test::runConverter;

TEST(AviConvert, MoviesAndAnimationsBecomeMoviesOfTheChosenCodec) {
    test::TempFolder temp;
    // An animated GIF at 20 frames per second (a delay of 5 hundredths).
    const std::string gif = temp.file("walk.gif");
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i testsrc=size=16x12:rate=20 -frames:v 6 '" + gif + "'"));
    struct Case {
        std::string input, options, codec, rate, frames;
    };
    const Case cases[] = {
        {gif, "", "rawvideo", "20/1", "6"},
        {gif, "--codec ffv1", "ffv1", "20/1", "6"},
        {test::moviePath(test::Movie::Mjpeg), "--codec mpeg4 --quality 40", "mpeg4", "25/1", "60"},
        {test::moviePath(test::Movie::Palette), "--codec huffyuv", "huffyuv", "25/1", "40"},
        {test::moviePath(test::Movie::Ffv1), "--codec mjpeg --quality 100 --resize 50%", "mjpeg", "25/1", "60"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "out" + std::to_string(n++);
        SCOPED_TRACE(c.input + " " + c.options);
        const auto run = runConverter(temp, "'" + c.input + "' --to avi --name " + name + " --out '" + temp.path() +
                                                "' " + c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string out = temp.file(name + "0001.avi");
        EXPECT_EQ(probeStream(out, "codec_name"), c.codec);
        EXPECT_EQ(probeStream(out, "r_frame_rate"), c.rate);
        EXPECT_EQ(probeStream(out, "nb_frames"), c.frames);
    }
    EXPECT_EQ(probeStream(temp.file("out40001.avi"), "width"), "16");
}

TEST(AviConvert, AMovieConvertsToPicturesFrameByFrame) {
    test::TempFolder temp;
    const std::string& movie = test::moviePath(test::Movie::Ffv1);
    const auto run = runConverter(temp, "'" + movie + "' --to png --frames --out '" + temp.path() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const test::RgbImage reference = test::ffmpegFrame(movie, 59);
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -i '" + temp.file("ffv10060.png") + "' -pix_fmt rgb24 '" +
                                 temp.file("last.ppm") + "'"));
    const test::RgbImage written = test::readPpm(temp.file("last.ppm"));
    EXPECT_EQ(written.rgb, reference.rgb);
}

TEST(AviConvert, BadCodecOrQualityStopsBeforeAnyInput) {
    test::TempFolder temp;
    const std::string& movie = test::moviePath(test::Movie::Mjpeg);
    for (const char* options : {"--codec h264", "--quality 0", "--quality 101", "--quality x"}) {
        const auto run = runConverter(temp, "'" + movie + "' --to avi --out '" + temp.path() + "' " + options);
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.err.find(options[2] == 'c' ? "--codec" : "--quality"), std::string::npos) << run.err;
    }
}
