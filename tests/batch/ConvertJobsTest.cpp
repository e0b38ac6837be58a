// pixmara-convert --jobs: files converted at once give the outputs, the
// lines on both streams and the exit status of one file at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "formats/MagickReference.h"
#include "support/ConvertProgram.h"

using namespace pixmara;
using test::ProgramRun;
using test::runConverter;

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    // Keyed by file name alone, so two folders holding the same files compare equal whatever order
    // the directory lists them in.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = test::fileText(entry.path().string());
    return files;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The next search starts after the inserted text, so a replacement that contains the searched
    // text is never replaced again and cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(ConvertJobs, ManyAtOnceGiveWhatOneAtATimeGives) {
    test::TempFolder temp;
    // Named like a PNG but holding three bytes of text, so its conversion fails among good ones.
    const std::string bogus = test::writeTemp(temp, "bogus.png", {'n', 'o', 't'});
    std::string inputs;
    for (const char* fixture : {"gif/anim_shared.gif", "png/rgba.png", "png/palette4.png", "png/interlaced.png",
                                "png/grey8.png", "gif/local_tables.gif", "png/rgb16.png"})
        inputs += "'" + test::fixturePath(fixture) + "' ";
    // The failing file sits between good ones, so the input after it shows that a failure does not
    // stop the rest.
    inputs += "'" + bogus + "' '" + test::fixturePath("png/grey_alpha.png") + "'";
    struct Case {
        const char* what;
        std::string options;
    };
    const Case cases[] = {
        {"beside their names, a failing file among them", "--resize 50% --to png"},
        {"a numbered sequence, the failing file keeping its number", "--colours 16 --dither fs --to bmp --name seq"},
        {"every frame of its own", "--flip h --to gif --frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, ProgramRun> runs;
        std::map<int, std::map<std::string, std::string>> outputs;
        // Each case runs once with one job and once with three, each run writing into its own
        // folder.
        for (int jobs : {1, 3}) {
            const std::string folder = temp.file("jobs" + std::to_string(jobs));
            // Emptied before every run so files left by the previous case are not counted.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
            runs[jobs] = runConverter(temp, inputs + " " + c.options + " --jobs " + std::to_string(jobs) + " --out '" +
                                                folder + "'");
            outputs[jobs] = filesIn(folder);
            // The two runs print different folder paths; both become OUT so the stream texts can
            // be compared.
            runs[jobs].out = replaced(runs[jobs].out, folder, "OUT");
            runs[jobs].err = replaced(runs[jobs].err, folder, "OUT");
        }
        // Eight inputs convert and one fails, which makes the exit status 1.
        EXPECT_EQ(runs[1].status, 1) << "the bogus file fails";
        EXPECT_EQ(runs[3].status, runs[1].status);
        EXPECT_EQ(runs[3].out, runs[1].out);
        EXPECT_EQ(runs[3].err, runs[1].err);
        // At least one file for each of the eight good inputs; --frames can write more than one
        // per input.
        EXPECT_GE(outputs[1].size(), 8u);
        EXPECT_TRUE(outputs[3] == outputs[1]) << "the same files, byte for byte";
    }
}

TEST(ConvertJobs, WorkThatDependsOnTheOrderRunsOneAtATimeAndSaysSo) {
    test::TempFolder temp;
    const std::string a = test::fixturePath("png/rgba.png"), b = test::fixturePath("png/rgb16.png");
    const std::string inputs = "'" + a + "' '" + b + "' --colours true ";
    struct Case {
        std::string options, reason;
    };
    const Case cases[] = {
        {"--apply noise=40 --seed 5 --to png", "noise and jitter draw their random numbers file after file"},
        {"--to png --name seq --frames", "--frames numbers a --name sequence by the frames before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        std::map<int, std::map<std::string, std::string>> outputs;
        // With two jobs the converter must say it falls back to one file at a time; with one job
        // it must say nothing.
        for (int jobs : {1, 2}) {
            const std::string folder = temp.file("jobs" + std::to_string(jobs));
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
            const ProgramRun run = runConverter(temp, inputs + c.options + " --jobs " + std::to_string(jobs) +
                                                          " --out '" + folder + "'");
            ASSERT_EQ(run.status, 0) << run.err;
            outputs[jobs] = filesIn(folder);
            const std::string note = "pixmara-convert: --jobs: " + c.reason + "; converting one file at a time";
            EXPECT_EQ(run.err.find(note) != std::string::npos, jobs > 1) << run.err;
        }
        // Falling back keeps the outputs identical to those of the one-job run.
        EXPECT_TRUE(outputs[2] == outputs[1]);
    }
    // Two inputs of one name would write one output.
    const std::string copy = temp.file("rgba.bmp");
    // Writes rgba.bmp into the temporary folder, giving a second input with the same stem as
    // rgba.png.
    ASSERT_EQ(runConverter(temp, "'" + a + "' --to bmp --out '" + temp.path() + "'").status, 0);
    const ProgramRun same = runConverter(temp, "'" + a + "' '" + copy + "' --to gif --jobs 2 --out '" + temp.path() + "'");
    // Only the message is checked here, not the exit status.
    EXPECT_NE(same.err.find("--jobs: two inputs named rgba write the same output"), std::string::npos) << same.err;

    // Zero, text, a negative count and 1000 are each rejected with status 2.
    for (const char* bad : {"0", "x", "-2", "1000"})
        EXPECT_EQ(runConverter(temp, "'" + a + "' --to png --jobs " + bad).status, 2) << bad;
}
