/*
 * Tests for composing an animation sequence from picked files, driven through a scripted prompter
 * that answers each dialog and records each message. One test walks the whole prompted flow of
 * composeAnimationSequence, one the empty-list refusal in acceptBatchFileList, and one
 * buildComposedSequence turning a path list straight into frames. Each test checks the document it
 * gets and the exact captions and texts shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "batch/BatchFileList.h"
#include "batch/ComposeSequence.h"
#include "formats/FileDialogRequest.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// Copies a fixture into the folder under a new name.
std::string copyAs(const test::TempFolder& dir, const std::string& fixture, const std::string& name) {
    // copy_file throws when the target already exists, so each name can be used only once per
    // folder.
    std::filesystem::copy_file(test::fixturePath(fixture), dir.file(name));
    return dir.file(name);
}

}  // namespace

TEST(ComposeSequence, AddStopsAtTheFirstUnknownFileAndKeepsTheRememberedFolder) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    // Seeded so the test can see this folder offered as the file dialog's start folder and left
    // unchanged afterwards.
    settings.putString("Previous Paths", "Anim Seq", "/start/here");
    const std::string a = copyAs(dir, "bmp/rgb24.bmp", "a.bmp");
    const std::string c = copyAs(dir, "bmp/pal8.bmp", "c.bmp");
    platform::ScriptedPrompter prompter;
    // The list: Add picks a.bmp, b.txt and c.bmp, then OK.
    prompter.onDialog<BatchFileListDialog>([&](BatchFileListDialog& d) {
        EXPECT_EQ(std::string(d.title()), "Animation Sequencer");
        // Add asks for files through the FileDialogRequest handler below; returning true then
        // accepts the list.
        d.add(d);
        return true;
    });
    std::string askedTitle, askedFolder;
    prompter.onDialog<FileDialogRequest>([&](FileDialogRequest& r) {
        askedTitle = r.title;
        askedFolder = r.startFolder;
        EXPECT_TRUE(r.allowMultiple);
        // b.txt is never created, so it fails to open and c.bmp after it is never reached.
        r.paths = {a, dir.file("b.txt"), c};
        return true;
    });
    platform::NullProgress progress;
    auto doc = composeAnimationSequence(prompter, progress, settings);
    ASSERT_TRUE(doc);
    EXPECT_EQ(askedTitle, "Add To Animation Sequence");
    EXPECT_EQ(askedFolder, "/start/here");
    // The adding stopped before every name was added: the folder stays.
    EXPECT_EQ(settings.getString("Previous Paths", "Anim Seq", ""), "/start/here");
    // The batch form's folder is left alone.
    EXPECT_EQ(settings.getString("Previous Paths", "Batch Create", "none"), "none");
    ASSERT_EQ(doc->frames.size(), 1u);
    EXPECT_EQ(doc->frames[0]->name, a);
    EXPECT_FALSE(doc->isBatch);
    // The document is named after the first frame: a.bmp gives a.pmx in the same folder.
    EXPECT_EQ(doc->path, dir.file("a.pmx"));
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Open Failed");
    EXPECT_EQ(messages[0].text, "Unrecognized file format.");
}

TEST(ComposeSequence, EmptyListIsRefusedWithTheSequenceWording) {
    platform::ScriptedPrompter prompter;
    BatchFileListDialog list;
    list.form = BatchFileListDialog::Form::Sequence;
    // An empty list is refused: the call returns false and shows one message, worded for a
    // sequence because of the form set above.
    EXPECT_FALSE(acceptBatchFileList(list, prompter));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Animation Sequence Empty");
    EXPECT_EQ(prompter.messages()[0].text, "Please select files for the animation sequence.");

    // OK on an empty list asks again; Cancel then makes no document.
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    platform::ScriptedPrompter again;
    // The first list shown is accepted while still empty, which brings the refusal and then the
    // list again; the second list is cancelled.
    again.acceptDialog();
    again.cancelDialog();
    platform::NullProgress progress;
    EXPECT_EQ(composeAnimationSequence(again, progress, settings), nullptr);
    ASSERT_EQ(again.messages().size(), 1u);
    EXPECT_EQ(again.messages()[0].caption, "Animation Sequence Empty");
}

TEST(ComposeSequence, FramesInListOrderWithBlanksAndTheAnimationNotice) {
    test::TempFolder dir;
    // The file starts with the BMP signature but holds no valid picture, so loading it fails and a
    // blank frame takes its place.
    const std::string bad = dir.file("broken.bmp");
    { std::ofstream(bad) << "BM but not really"; }
    const std::string gif = test::fixturePath("gif/anim_shared.gif");
    const std::string png = test::fixturePath("png/palette4.png");
    platform::ScriptedPrompter prompter;
    platform::NullProgress progress;
    auto doc = buildComposedSequence({png, bad, gif}, prompter, progress);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->frames.size(), 3u);
    EXPECT_EQ(doc->frameCount, 3);
    // The playback range ends at the frame count, 3 here.
    EXPECT_EQ(doc->playback.rangeLast, 3);
    EXPECT_EQ(doc->frames[0]->name, png);
    EXPECT_EQ(doc->frames[1]->image.GetBitCount(), 24);
    EXPECT_EQ(doc->frames[1]->width, 400);
    EXPECT_EQ(doc->frames[1]->height, 400);
    EXPECT_EQ(doc->frames[2]->name, gif);
    EXPECT_EQ(doc->frames[2]->index, 2);
    EXPECT_EQ(doc->foreground, 1);  // a 16-colour frame
    const auto messages = prompter.messages();
    // Messages come in list order: the broken file's error comes before the GIF's notice.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Loading Error");
    EXPECT_EQ(messages[0].text, "Pixmara cannot load '" + bad + "'.\nA blank image will be created instead.");
    EXPECT_EQ(messages[1].caption, "Input Animation File Found");
    EXPECT_EQ(messages[1].text,
              "One of the chosen files was a file containing animation.\nThe first animation frame from this file "
              "will be used.");
}
