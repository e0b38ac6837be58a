// The converter reads movies like any other input and writes them with
// --to avi, its codec and quality from the command line, at the rate of
// the document it converts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/ConvertProgram.h"
#include "support/MovieFiles.h"

using namespace pixmara;
using test::probeStream;
using test::runConverter;

TEST(AviConvert, MoviesAndAnimationsBecomeMoviesOfTheChosenCodec) {
    test::TempFolder temp;
    // An animated GIF at 20 frames per second (a delay of 5 hundredths).
    const std::string gif = temp.file("walk.gif");
    // ffmpeg's testsrc writes a six-frame 16 x 12 GIF at rate 20; runQuietly reports whether the
    // command succeeded.
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i testsrc=size=16x12:rate=20 -frames:v 6 '" + gif + "'"));
    struct Case {
        std::string input, options, codec, rate, frames;
    };
    // Without --codec the AVI is rawvideo; the output rate follows each input (20/1 for the GIF,
    // 25/1 for the movies), and the frame count is kept.
    const Case cases[] = {
        {gif, "", "rawvideo", "20/1", "6"},
        {gif, "--codec ffv1", "ffv1", "20/1", "6"},
        {test::moviePath(test::Movie::Mjpeg), "--codec mpeg4 --quality 40", "mpeg4", "25/1", "60"},
        {test::moviePath(test::Movie::Palette), "--codec huffyuv", "huffyuv", "25/1", "40"},
        {test::moviePath(test::Movie::Ffv1), "--codec mjpeg --quality 100 --resize 50%", "mjpeg", "25/1", "60"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes under its own --name, so outputs never overwrite each other; the first
        // file is the name followed by 0001.avi.
        const std::string name = "out" + std::to_string(n++);
        SCOPED_TRACE(c.input + " " + c.options);
        const auto run = runConverter(temp, "'" + c.input + "' --to avi --name " + name + " --out '" + temp.path() +
                                                "' " + c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        // Lines containing " @ 0x" are the video library's log lines, and the converter must keep
        // them out of its error output.
        EXPECT_EQ(run.err.find(" @ 0x"), std::string::npos) << "the video library's own lines: " << run.err;
        const std::string out = temp.file(name + "0001.avi");
        EXPECT_EQ(probeStream(out, "codec_name"), c.codec);
        EXPECT_EQ(probeStream(out, "r_frame_rate"), c.rate);
        EXPECT_EQ(probeStream(out, "nb_frames"), c.frames);
    }
    // out4 is the --resize 50% case, checked by its width.
    EXPECT_EQ(probeStream(temp.file("out40001.avi"), "width"), "16");
}

// Movies of any container, B-frames included, give their frames in the
// order they show, as ffmpeg decodes them.
TEST(AviConvert, AMovieConvertsToPicturesFrameByFrame) {
    test::TempFolder temp;
    const std::string mp4 = temp.file("clip.mp4");
    // libx264 may be missing from the installed ffmpeg, so the MP4 case is added only when the
    // encoder is listed.
    const bool x264 = test::runQuietly("ffmpeg -hide_banner -h encoder=libx264 | grep -q 'Encoder libx264 '");
    if (x264) {
        // With -g 10 -bf 3 the clip has B-frames, so decode order differs from display order, and
        // hue=h=n*47 gives each frame a different colour, so a frame written out of order shows
        // up.
        ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i 'testsrc=size=48x32:rate=25,hue=h=n*47' "
                                     "-frames:v 30 -c:v libx264 -g 10 -bf 3 -pix_fmt yuv420p '" + mp4 + "'"));
    }
    struct Case {
        std::string movie, stem;
        int frames, tolerance;
    };
    // The ffv1 movie must match ffmpeg's frames exactly; the x264 clip may differ by up to 12 per
    // channel.
    std::vector<Case> cases = {{test::moviePath(test::Movie::Ffv1), "ffv1", 60, 0}};
    if (x264) cases.push_back({mp4, "clip", 30, 12});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        const auto run = runConverter(temp, "'" + c.movie + "' --to png --frames --out '" + temp.path() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        // Frames 1, 2 and the last are compared against ffmpeg's own decoding of the same movie.
        const auto references = test::ffmpegFrames(c.movie, {1, 2, c.frames - 1});
        for (const auto& [index, reference] : references) {
            char name[32];
            // Written pictures are numbered from 1 with four digits after the stem, hence index +
            // 1.
            std::snprintf(name, sizeof name, "%s%04d.png", c.stem.c_str(), index + 1);
            const std::string ppm = temp.file("written.ppm");
            // The written PNG is turned into an rgb24 PPM so it can be compared with the reference
            // byte by byte.
            ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -i '" + temp.file(name) + "' -pix_fmt rgb24 '" + ppm + "'"));
            const test::RgbImage written = test::readPpm(ppm);
            ASSERT_EQ(written.rgb.size(), reference.rgb.size()) << name;
            int largest = 0;
            for (size_t i = 0; i < written.rgb.size(); ++i)
                largest = std::max(largest, std::abs(int(written.rgb[i]) - int(reference.rgb[i])));
            EXPECT_LE(largest, c.tolerance) << name;
        }
    }
}

TEST(AviConvert, BadCodecOrQualityStopsBeforeAnyInput) {
    test::TempFolder temp;
    const std::string& movie = test::moviePath(test::Movie::Mjpeg);
    // An unknown codec, qualities 0 and 101 outside the range, and a non-numeric quality.
    for (const char* options : {"--codec h264", "--quality 0", "--quality 101", "--quality x"}) {
        const auto run = runConverter(temp, "'" + movie + "' --to avi --out '" + temp.path() + "' " + options);
        // The run ends with status 2 and an error naming the faulty option; options[2] is 'c' only
        // for "--codec".
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.err.find(options[2] == 'c' ? "--codec" : "--quality"), std::string::npos) << run.err;
    }
}
