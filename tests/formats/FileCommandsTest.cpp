/*
 * Drives Save, Save As, Open and document loading against a temporary folder, with dialogs
 * answered by a ScriptedPrompter. The fixture ties the prompter, a null progress, a settings file
 * inside the folder and an open callback into one FileCommandContext. Tests queue dialog answers
 * (a format index, a chosen path or a cancel) before calling a command, then check the files on
 * disk, the document's path and modified flag, the "Previous Paths" keys, the recent-file slots
 * and the exact message captions and texts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "formats/DocumentLoad.h"
#include "formats/FileCommands.h"
#include "formats/FileDialogRequest.h"
#include "formats/SaveAsDialog.h"
#include "formats/SaveAsRules.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::ScriptedPrompter;

namespace {

struct FileCommandsFixture : ::testing::Test {
    test::TempFolder dir;
    SettingsStore settings{dir.file("myConfig.ini")};
    ScriptedPrompter prompter;
    platform::NullProgress progress;
    RecentFileList recent;
    std::vector<std::string> opened;
    // The open callback records each path it receives and returns true.
    FileCommandContext context{prompter, progress, settings,
                               [this](const std::string& p) { return opened.push_back(p), true; }, {}};

    // Frames are 6 x 4 at the given depth, the path is in the temporary folder, and the document
    // starts modified so a save can be seen to clear the flag.
    std::unique_ptr<CAnimDoc> picture(int frames, const std::string& name, int depth = 8) {
        auto doc = std::make_unique<CAnimDoc>();
        doc->CreateFrames(frames);
        for (auto& f : doc->frames) {
            f->image.Create(depth, 6, 4);
            f->depth = uint8_t(depth);
            f->width = 6, f->height = 4;
        }
        doc->path = dir.file(name);
        doc->setModified(true);
        return doc;
    }
    // Answers the next SaveAsFormatDialog by setting its format index.
    void chooseFormat(int format) {
        prompter.onDialog<SaveAsFormatDialog>([format](SaveAsFormatDialog& d) { return d.format = format, true; });
    }
    void chooseFile(const std::string& path) {
        prompter.onDialog<FileDialogRequest>([path](FileDialogRequest& r) { return r.paths = {path}, true; });
    }
    // Collects the captions of dialog records only, leaving out messages.
    std::vector<std::string> dialogNames() const {
        std::vector<std::string> names;
        for (const auto& r : prompter.records)
            if (r.kind == "dialog") names.push_back(r.caption);
        return names;
    }
};

// Maps an extension to its save-format index by asking saveFormatForPath about the file name "x"
// plus that extension.
int formatIndex(const char* extension) { return saveFormatForPath(std::string("x") + extension); }

}  // namespace

// A titled, one-frame document that is not flagged is written straight to its path, and the
// prompter records nothing.
TEST_F(FileCommandsFixture, SaveOfAOneFramePictureWritesInPlaceWithoutDialogs) {
    auto doc = picture(1, "pic.bmp");
    ASSERT_TRUE(saveCommand(*doc, context));
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_TRUE(platform::fileExists(doc->path));
    EXPECT_FALSE(doc->isModified());
}

// Each case forces Save As: two frames, an "untitled" name, or the saveAsRequired flag. The dialog
// is cancelled, so Save returns false and the document stays modified.
TEST_F(FileCommandsFixture, AnimationsUntitledAndMarkedDocumentsGoToSaveAs) {
    struct Case {
        int frames;
        const char* name;
        bool saveAsRequired;
    };
    for (const Case c : {Case{2, "anim.gif", false}, Case{1, "untitled1.bmp", false}, Case{1, "pic.bmp", true}}) {
        auto doc = picture(c.frames, c.name);
        doc->saveAsRequired = c.saveAsRequired;
        prompter.records.clear();
        prompter.cancelDialog();
        EXPECT_FALSE(saveCommand(*doc, context)) << c.name;
        EXPECT_EQ(dialogNames(), std::vector<std::string>{"Save As"}) << c.name;
        EXPECT_TRUE(doc->isModified());
    }
}

// The name typed ends in .png but BMP was chosen, so ".bmp" is appended rather than replacing the
// extension. The frame name follows the new path, and the folder is stored under "Bitmap Save As".
TEST_F(FileCommandsFixture, TypedExtensionOfAnotherFormatGetsTheChosenOneAppended) {
    auto doc = picture(1, "untitled1.bmp");
    chooseFormat(formatIndex(".bmp"));
    chooseFile(dir.file("x.png"));
    ASSERT_TRUE(saveAsCommand(*doc, context));
    EXPECT_EQ(doc->path, dir.file("x.png.bmp"));
    EXPECT_TRUE(platform::fileExists(dir.file("x.png.bmp")));
    EXPECT_FALSE(platform::fileExists(dir.file("x.png")));
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->frames[0]->name, doc->path);
    EXPECT_EQ(settings.getString("Previous Paths", "Bitmap Save As", ""), dir.path());
}

// Case 0 cancels the first dialog. Case 1 answers the format choice and cancels the dialog that
// follows. Neither case may move the path, clear the modified flag or write a folder key.
TEST_F(FileCommandsFixture, CancelAtEachStepLeavesEverythingUnchanged) {
    for (int cancelAt = 0; cancelAt < 2; ++cancelAt) {
        auto doc = picture(1, "untitled1.bmp");
        const std::string before = doc->path;
        prompter.records.clear();
        if (cancelAt == 0) {
            prompter.cancelDialog();
        } else {
            chooseFormat(formatIndex(".png"));
            prompter.cancelDialog();
        }
        EXPECT_FALSE(saveAsCommand(*doc, context));
        EXPECT_EQ(doc->path, before);
        EXPECT_TRUE(doc->isModified());
        EXPECT_EQ(settings.getString("Previous Paths", "Bitmap Save As", "unset"), "unset");
    }
    // A cancelled Open never reaches the open callback.
    prompter.cancelDialog();
    EXPECT_FALSE(openCommand(context));
    EXPECT_TRUE(opened.empty());
}

// a.png opens, but b.txt stops the loop, so c.bmp is never tried. The folder is stored even though
// Open returns false.
TEST_F(FileCommandsFixture, OpenStopsAtTheFirstUnrecognizedName) {
    prompter.onDialog<FileDialogRequest>([this](FileDialogRequest& r) {
        r.paths = {dir.file("a.png"), dir.file("b.txt"), dir.file("c.bmp")};
        return true;
    });
    EXPECT_FALSE(openCommand(context));
    EXPECT_EQ(opened, std::vector<std::string>{dir.file("a.png")});
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Open Failed");
    EXPECT_EQ(prompter.messages()[0].text, "Unrecognized file format.");
    EXPECT_EQ(settings.getString("Previous Paths", "Bitmap Open", ""), dir.path());
}

TEST_F(FileCommandsFixture, UnknownAndDamagedFilesSayWhyAndOpenNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // For the empty file, only the name prefix of the reason is checked.
    const Case cases[] = {
        {"image.xyz", "not an image", "image.xyz: unknown format (no reader for this extension)"},
        {"broken.png", "not an image", "broken.png: bad header field (PNG: no PNG signature)"},
        {"empty.gif", "", "empty.gif: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.records.clear();
        std::ofstream(dir.file(c.name)) << c.bytes;
        LoadContext load{prompter, progress, [this](const std::string& path) { recent.add(path); }};
        EXPECT_FALSE(loadDocumentFile(dir.file(c.name), load)) << "no window opens for it";
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].caption, "Load Aborted");
        const std::string text = prompter.messages()[0].text;
        // An rfind starting at position 0 checks that the text begins with this prefix.
        EXPECT_EQ(text.rfind("File not loaded.\n\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    // None of the three files may reach the callback that adds to the recent list.
    EXPECT_EQ(recent.slot(0), "") << "a file that did not open is not a recent file";
}

// A 24-bit PNG saved by the command must load back and fill recent slot 0. The missing file that
// follows must leave slot 1 empty.
TEST_F(FileCommandsFixture, LoadedFileEntersTheRecentListAndMissingFileFails) {
    auto doc = picture(1, "saved.png", 24);
    ASSERT_TRUE(saveCommand(*doc, context));
    LoadContext load{prompter, progress, [this](const std::string& path) { recent.add(path); }};
    auto back = loadDocumentFile(dir.file("saved.png"), load);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->loadedFromFile);
    EXPECT_EQ(back->frames[0]->width, 6);
    EXPECT_EQ(recent.slot(0), dir.file("saved.png"));

    EXPECT_FALSE(loadDocumentFile(dir.file("gone.png"), load));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "File Opening Error");
    EXPECT_EQ(prompter.messages()[0].text, "Could not open file '" + dir.file("gone.png") + "': no such file");
    EXPECT_EQ(recent.slot(1), "");
}

// The save must fail with one message while the folder's contents survive and the document stays
// modified.
TEST_F(FileCommandsFixture, FailedSaveKeepsWhatWasThereAndSaysSo) {
    // A folder in the way of the file cannot be replaced, even by root.
    auto doc = picture(1, "pic.bmp");
    ::mkdir(doc->path.c_str(), 0755);
    std::ofstream(doc->path + "/keep.txt") << "old contents";
    EXPECT_FALSE(saveCommand(*doc, context));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Save Failed");
    EXPECT_TRUE(doc->isModified());
    std::ifstream in(doc->path + "/keep.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "old contents");
    // No temporary file is left beside it.
    int entries = 0;
    // Counts every entry except the settings file. Only the pic.bmp folder may remain.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.path().filename() != "myConfig.ini";
    EXPECT_EQ(entries, 1);
}

namespace {

// Things named like pictures that are not readable regular files: the
// loader fails the way it fails for a file it cannot open, without
// blocking, allocating or crashing.
TEST_F(FileCommandsFixture, FoldersPipesAndHugeFilesFailCleanly) {
    ::mkdir(dir.file("folder.png").c_str(), 0755);
    ::mkfifo(dir.file("pipe.gif").c_str(), 0644);
    {
        // Creates the empty file, which is closed at the end of this scope, before it is resized.
        std::ofstream huge(dir.file("huge.bmp"));
    }
    std::filesystem::resize_file(dir.file("huge.bmp"), uintmax_t(1) << 40);  // sparse: claims 2^40 bytes

    for (const std::string name : {"folder.png", "pipe.gif", "huge.bmp"}) {
        SCOPED_TRACE(name);
        prompter.records.clear();
        LoadContext load{prompter, progress, [this](const std::string& path) { recent.add(path); }};
        EXPECT_FALSE(loadDocumentFile(dir.file(name), load));
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].caption, "File Opening Error");
        const std::string reason = name == "huge.bmp" ? "too large" : "not a regular file";
        EXPECT_EQ(prompter.messages()[0].text, "Could not open file '" + dir.file(name) + "': " + reason);

        // The lower-level reader must also refuse each of these, reporting NotReadable.
        auto read = readDocumentFile(dir.file(name), progress);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().fault, DecodeFault::NotReadable);
    }
    EXPECT_EQ(recent.slot(0), "");
}

// Saves once, changes one pixel, then makes the write-access check refuse the file. The second
// save must fail with the bytes on disk unchanged and the document still modified.
TEST_F(FileCommandsFixture, ReadOnlyFileIsNotReplacedBySave) {
    auto doc = picture(1, "locked.bmp", 24);
    ASSERT_TRUE(saveCommand(*doc, context));
    const auto before = platform::readWholeFile(doc->path);
    doc->frames[0]->image.Row(0)[0] = 77;
    doc->setModified(true);
    {
        // As a user without write permission on the file (tests may run as root).
        platform::ScopedWriteAccessCheck readOnly([](const std::string&) { return false; });
        EXPECT_FALSE(saveCommand(*doc, context));
    }
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Save Failed");
    EXPECT_EQ(platform::readWholeFile(doc->path), before);
    EXPECT_TRUE(doc->isModified());
}

}  // namespace
