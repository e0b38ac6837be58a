/*
 * Exercises delete, copy and rename and their one-step undo on files in a temporary folder, with a
 * scripted prompter standing in for the user. Each test builds a Fixture, queues the answers or
 * dialog handlers it expects, calls the operation, then checks the folder's files, the recorded
 * questions and status messages, and the last recorded operation. A delete leaves the file's
 * contents in _backup_.bak, which a later undo renames back; undoing a copy deletes the new file,
 * and undoing a rename renames it back. Answers must be queued before the call that uses them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "batch/BrowserDialogs.h"
#include "batch/BrowserFileOperations.h"
#include "batch/BrowserTestFiles.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::Answer;
using platform::ScriptedPrompter;
using pixmara::test::fileText;
using pixmara::test::pathExists;
using pixmara::test::TempFolder;
using pixmara::test::touchFile;

namespace {

// Members are built in declaration order, so folder and prompter must come before ops, which is
// constructed from both.
struct Fixture {
    TempFolder folder;
    ScriptedPrompter prompter;
    BrowserFileOperations ops{folder.path(), prompter};

    // The next File Operation dialog: checks its label and types `name`.
    void typeName(const std::string& expectedLabel, const std::string& name) {
        // The lambda captures both strings by value because it runs later, inside the operation,
        // after typeName has returned; returning true accepts the dialog with the typed name.
        prompter.onDialog<FileOperationDialog>([expectedLabel, name](FileOperationDialog& d) {
            EXPECT_EQ(d.label, expectedLabel);
            d.name = name;
            return true;
        });
    }
    // Flattens each status message to "caption: text" so a whole list compares in one check.
    // Confirmation questions go to records, not here, which is why a delete followed by an undo
    // leaves this list empty.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& m : prompter.messages()) out.push_back(m.caption + ": " + m.text);
        return out;
    }
};

}  // namespace

TEST(BrowserFileOperations, DeleteThenUndoBringsTheFileBack) {
    Fixture f;
    touchFile(f.folder.file("x.bmp"), "x pixels");
    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.remove("x.bmp"));
    EXPECT_FALSE(pathExists(f.folder.file("x.bmp")));
    // Between the delete and the undo, the only copy of the contents is the backup file in the
    // same folder.
    EXPECT_EQ(fileText(f.folder.file("_backup_.bak")), "x pixels");
    EXPECT_EQ(f.prompter.records.back().caption, "Question");
    EXPECT_EQ(f.prompter.records.back().text, "Are you sure you want to delete file x.bmp?");

    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.undo());
    EXPECT_EQ(f.prompter.records.back().text, "Are you sure you want to undo the deletion?");
    EXPECT_EQ(fileText(f.folder.file("x.bmp")), "x pixels");
    EXPECT_FALSE(pathExists(f.folder.file("_backup_.bak")));
    EXPECT_TRUE(f.messages().empty());
    // Taken back once: a second Undo asks nothing and changes nothing.
    const size_t asked = f.prompter.records.size();
    // Undo returns false with no record of the last operation left, and it asks no question.
    EXPECT_FALSE(f.ops.undo());
    EXPECT_EQ(f.prompter.records.size(), asked);
}

// There is a single backup file: deleting y.bmp overwrites x.bmp's backup, so undo can only
// restore y.bmp and x.bmp is lost.
TEST(BrowserFileOperations, ASecondDeleteMakesTheFirstUnrecoverable) {
    Fixture f;
    touchFile(f.folder.file("x.bmp"), "x");
    touchFile(f.folder.file("y.bmp"), "y");
    f.prompter.answer(Answer::Yes);
    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.remove("x.bmp"));
    ASSERT_TRUE(f.ops.remove("y.bmp"));
    EXPECT_EQ(fileText(f.folder.file("_backup_.bak")), "y");
    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.undo());
    EXPECT_EQ(fileText(f.folder.file("y.bmp")), "y");
    EXPECT_FALSE(pathExists(f.folder.file("x.bmp")));
    EXPECT_FALSE(pathExists(f.folder.file("_backup_.bak")));
}

TEST(BrowserFileOperations, AnsweringNoChangesNothing) {
    Fixture f;
    touchFile(f.folder.file("x.bmp"), "x");
    f.prompter.answer(Answer::No);
    EXPECT_FALSE(f.ops.remove("x.bmp"));
    EXPECT_TRUE(pathExists(f.folder.file("x.bmp")));
    // A refused delete records no operation, so there is nothing to undo.
    EXPECT_EQ(f.ops.last().kind, BrowserOperation::None);

    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.remove("x.bmp"));
    f.prompter.answer(Answer::No);
    // Declining the undo keeps the Delete record, so the deletion can still be undone later.
    EXPECT_FALSE(f.ops.undo());
    EXPECT_FALSE(pathExists(f.folder.file("x.bmp")));
    EXPECT_EQ(f.ops.last().kind, BrowserOperation::Delete);  // still there to undo later
}

// Undo of a copy deletes the name stored in last().newName, here b.png, and leaves the source
// a.png as it was.
TEST(BrowserFileOperations, UndoOfACopyRemovesTheCopyNotTheSource) {
    Fixture f;
    touchFile(f.folder.file("a.png"), "source");
    f.typeName("Copy a.png to:", "b.png");
    ASSERT_TRUE(f.ops.copy("a.png"));
    EXPECT_EQ(fileText(f.folder.file("b.png")), "source");
    EXPECT_EQ(f.ops.last().kind, BrowserOperation::Copy);
    EXPECT_EQ(f.ops.last().newName, "b.png");

    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.undo());
    EXPECT_EQ(f.prompter.records.back().text, "Are you sure you want to undo the copy?");
    EXPECT_FALSE(pathExists(f.folder.file("b.png")));
    EXPECT_EQ(fileText(f.folder.file("a.png")), "source");
}

TEST(BrowserFileOperations, RenameAndItsUndo) {
    Fixture f;
    touchFile(f.folder.file("Old.gif"), "g");
    // The new name also changes the case of the extension, and both files are checked after each
    // step.
    f.typeName("Rename Old.gif as:", "New.GIF");
    ASSERT_TRUE(f.ops.rename("Old.gif"));
    EXPECT_EQ(fileText(f.folder.file("New.GIF")), "g");
    EXPECT_FALSE(pathExists(f.folder.file("Old.gif")));
    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.undo());
    EXPECT_EQ(f.prompter.records.back().text, "Are you sure you want to undo the rename?");
    EXPECT_EQ(fileText(f.folder.file("Old.gif")), "g");
    EXPECT_FALSE(pathExists(f.folder.file("New.GIF")));
}

TEST(BrowserFileOperations, RenameAndCopyNeverReplaceAnotherFile) {
    const char* renameFailed = "Status: Renaming failed. Check that the file name does not already exist.";
    const char* copyFailed = "Status: Copying failed. Check that the file name does not already exist.";
    // Each typed name must make the operation fail with exactly one status message, leave both
    // files unchanged and record nothing. The name is taken, is the source itself, is empty, or
    // points into another folder through a slash or "..".
    const struct {
        bool copy;
        const char* typed;
        const char* message;
    } cases[] = {
        {false, "b.bmp", renameFailed},   // taken
        {false, "a.bmp", renameFailed},   // itself
        {false, "", renameFailed},
        {false, "sub/c.bmp", renameFailed},  // names stay in the folder
        {false, "..", renameFailed},
        {true, "b.bmp", copyFailed},
        {true, "a.bmp", copyFailed},      // onto itself would empty it
        {true, "", copyFailed},
        {true, "../c.bmp", copyFailed},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh fixture so files and records from one case cannot affect the
        // next.
        Fixture f;
        touchFile(f.folder.file("a.bmp"), "a");
        touchFile(f.folder.file("b.bmp"), "b");
        f.prompter.onDialog<FileOperationDialog>([&c](FileOperationDialog& d) {
            d.name = c.typed;
            return true;
        });
        // The typed name is streamed into the failure output so a failing case can be identified.
        EXPECT_FALSE(c.copy ? f.ops.copy("a.bmp") : f.ops.rename("a.bmp")) << c.typed;
        EXPECT_EQ(f.messages(), std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(fileText(f.folder.file("a.bmp")), "a");
        EXPECT_EQ(fileText(f.folder.file("b.bmp")), "b");
        EXPECT_EQ(f.ops.last().kind, BrowserOperation::None);
    }
}

TEST(BrowserFileOperations, CancelledDialogDoesNothing) {
    Fixture f;
    touchFile(f.folder.file("a.bmp"), "a");
    // A cancelled dialog makes the operation return false without a status message, and no
    // operation is recorded.
    f.prompter.cancelDialog();
    EXPECT_FALSE(f.ops.rename("a.bmp"));
    f.prompter.cancelDialog();
    EXPECT_FALSE(f.ops.copy("a.bmp"));
    EXPECT_TRUE(f.messages().empty());
    EXPECT_EQ(f.ops.last().kind, BrowserOperation::None);
}

TEST(BrowserFileOperations, FailuresOfDeleteAndUndoAreReported) {
    Fixture f;
    f.prompter.answer(Answer::Yes);
    // Deleting a missing file is still asked about first; the failure appears only after a Yes.
    EXPECT_FALSE(f.ops.remove("missing.bmp"));
    EXPECT_EQ(f.messages(), std::vector<std::string>{"Status: Deletion failed."});

    // The copy went away by other means: its undo cannot delete it.
    touchFile(f.folder.file("a.bmp"), "a");
    f.typeName("Copy a.bmp to:", "c.bmp");
    ASSERT_TRUE(f.ops.copy("a.bmp"));
    ::unlink(f.folder.file("c.bmp").c_str());
    f.prompter.answer(Answer::Yes);
    // Undoing a copy whose new file is already gone reports the same "Deletion failed." as a
    // failed delete.
    EXPECT_FALSE(f.ops.undo());
    EXPECT_EQ(f.messages().back(), "Status: Deletion failed.");

    // A file took the deleted one's name meanwhile: the backup does not replace it.
    touchFile(f.folder.file("d.bmp"), "d");
    f.prompter.answer(Answer::Yes);
    ASSERT_TRUE(f.ops.remove("d.bmp"));
    touchFile(f.folder.file("d.bmp"), "newer");
    f.prompter.answer(Answer::Yes);
    // The restoring rename will not overwrite the newer d.bmp, so both d.bmp and the backup keep
    // their contents.
    EXPECT_FALSE(f.ops.undo());
    EXPECT_EQ(f.messages().back(), "Status: Rename failed.");
    EXPECT_EQ(fileText(f.folder.file("d.bmp")), "newer");
    EXPECT_EQ(fileText(f.folder.file("_backup_.bak")), "d");
}

TEST(BrowserFileOperations, CopyKeepsTheContentsAndModeAndLeavesNoTemporaryFile) {
    Fixture f;
    std::string big(300000, '\0');
    // i * 7 wraps when cast to char. Because 7 and 256 share no factor, every byte value appears,
    // zero included, so a copy that stopped early or at a zero byte would show up.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
    touchFile(f.folder.file("big.tif"), big);
    ::chmod(f.folder.file("big.tif").c_str(), 0640);
    f.typeName("Copy big.tif to:", "copy.tif");
    ASSERT_TRUE(f.ops.copy("big.tif"));
    EXPECT_EQ(fileText(f.folder.file("copy.tif")), big);
    struct stat info {};
    ASSERT_EQ(::stat(f.folder.file("copy.tif").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A directory as the source is refused, and the refusal must create nothing in the folder.
    EXPECT_FALSE(copyToNewFile(f.folder.path(), f.folder.file("folder-copy")));  // not a regular file
    int files = 0;
    // directory_iterator is not recursive and is_regular_file skips directories, so a count of
    // exactly two (big.tif and copy.tif) means no temporary or partial file remains.
    for (const auto& e : std::filesystem::directory_iterator(f.folder.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}
