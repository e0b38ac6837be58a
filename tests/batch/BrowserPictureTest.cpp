/*
 * Checks readBrowserPicture, which reads the single picture the browser shows for a file. For a
 * plain BMP it must give the right size, bit depth and pixels. For files that are not pictures,
 * cannot be read, or would block on open it must give nothing. For multi-frame files and movies it
 * must give a first frame matching, byte for byte in its first row, the first frame
 * readDocumentFile loads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "batch/BrowserPicture.h"
#include "batch/BrowserTestFiles.h"
#include "formats/DocumentLoad.h"
#include "platform/Progress.h"
#include "support/MovieFiles.h"
#include "support/TestFiles.h"

using namespace pixmara;
using pixmara::test::TempFolder;

TEST(BrowserPicture, ReadsTheFirstPictureOfAFile) {
    TempFolder folder;
    // The upper-case extension is intentional: the file is read by its contents, whatever the case
    // of its name.
    test::writeBytes(folder.file("Wide.BMP"), test::bmpBytes(7, 3, 10, 20, 30));
    const auto picture = readBrowserPicture(folder.file("Wide.BMP"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 7);
    EXPECT_EQ(picture->Height(), 3);
    EXPECT_EQ(picture->GetBitCount(), 24);
    const uint8_t* row = picture->Row(2);
    EXPECT_EQ(row[0], 10);
    EXPECT_EQ(row[1], 20);
    EXPECT_EQ(row[2], 30);
}

TEST(BrowserPicture, FilesThatAreNoPictureGiveNothingAtOnce) {
    TempFolder folder;
    auto bmp = test::bmpBytes(4, 4);
    test::writeBytes(folder.file("short.bmp"), std::vector<uint8_t>(bmp.begin(), bmp.begin() + 60));
    test::writeBytes(folder.file("empty.png"), {});
    test::writeBytes(folder.file("text.jpg"), {'n', 'o', 't'});
    test::writeBytes(folder.file("real.txt"), bmp);
    ::mkdir(folder.file("folder.png").c_str(), 0755);
    ::mkfifo(folder.file("pipe.gif").c_str(), 0644);  // would block a plain open
    ::mkfifo(folder.file("pipe.mp4").c_str(), 0644);
    test::writeBytes(folder.file("text.mkv"), {'n', 'o', 't'});
    // Each case must return empty without hanging. The cases are a truncated header, an empty
    // file, text under picture extensions, a valid BMP named .txt, a directory, FIFOs, and a
    // missing file.
    for (const char* name : {"short.bmp", "empty.png", "text.jpg", "real.txt", "folder.png", "pipe.gif", "gone.bmp",
                             "pipe.mp4", "text.mkv"})
        EXPECT_FALSE(readBrowserPicture(folder.file(name))) << name;
}

TEST(BrowserPicture, IsTheFirstFrameTheEditorWouldLoad) {
    // Several images or pages: the browser shows the first, as the loader builds it.
    // Movies show their first frame, read without going through the movie.
    TempFolder folder;
    const std::string mp4 = folder.file("clip.mp4");
    // With -bf 2, ffmpeg stores B-frames out of display order, so the browser's first frame must
    // still be the one the loader shows first.
    ASSERT_TRUE(test::runQuietly("ffmpeg -nostdin -y -f lavfi -i testsrc=size=40x30:rate=25 -frames:v 20 -c:v mpeg4 "
                                 "-bf 2 '" + mp4 + "'"));
    for (const std::string& path :
         {test::fixturePath("gif/anim_local.gif"), test::fixturePath("pmx/two_frames.pmx"),
          test::fixturePath("tiff/multipage.tif"), test::fixturePath("png/palette4.png"),
          test::fixturePath("png/rgba.png"), test::fixturePath("tiff/tiled.tif"),
          test::moviePath(test::Movie::Palette), test::moviePath(test::Movie::Mpeg4Gop12), mp4}) {
        const std::string& fixture = path;
        const auto picture = readBrowserPicture(path);
        ASSERT_TRUE(picture) << fixture;
        platform::NullProgress progress;
        auto doc = readDocumentFile(path, progress);
        ASSERT_TRUE(doc) << fixture;
        const COXDIB& first = (*doc)->frames.front()->image;
        EXPECT_EQ(picture->Width(), first.Width()) << fixture;
        EXPECT_EQ(picture->Height(), first.Height()) << fixture;
        EXPECT_EQ(picture->GetBitCount(), first.GetBitCount()) << fixture;
        // Stride is asserted equal before Stride bytes of row 0 are compared, so the comparison
        // cannot run past the end of a shorter row.
        ASSERT_EQ(picture->Stride(), first.Stride()) << fixture;
        EXPECT_TRUE(std::equal(picture->Row(0), picture->Row(0) + picture->Stride(), first.Row(0))) << fixture;
    }
}
