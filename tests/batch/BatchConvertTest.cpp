// Batch conversion without windows: the batch document built from files,
// the file list's checks, and the frames-saving dialog's names and save
// loop with its overwrite questions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch/BatchDocument.h"
#include "batch/BatchFileList.h"
#include "batch/FramesSave.h"
#include "batch/FramesSaveDialog.h"
#include "formats/FileCommands.h"
#include "formats/FileDialogRequest.h"
#include "formats/SaveAsDialog.h"
#include "formats/SaveAsRules.h"
#include "formats/SaveDocument.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/MovieFiles.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// A batch document of `count` white true-colour images named after files in folder.
std::unique_ptr<CAnimDoc> batchOf(const std::string& folder, int count) {
    // The frames are created first and frameCount is set to match; frame i is 24-bit, 3 high and 4
    // + i wide, named img(i+1).bmp in `folder`, and the document path is img1.pmx there.
    auto doc = std::make_unique<CAnimDoc>();
    doc->isBatch = true;
    doc->CreateFrames(count);
    doc->frameCount = count;
    for (int i = 0; i < count; ++i) {
        AnimFrame& f = *doc->frames[size_t(i)];
        f.image.Create(24, 4 + i, 3);
        f.depth = 24, f.width = 4 + i, f.height = 3;
        // Names point into `folder`, so own-name saves land beside the pretend sources.
        f.name = folder + "/img" + std::to_string(i + 1) + ".bmp";
    }
    doc->path = folder + "/img1.pmx";
    return doc;
}

// Reads a whole file in binary so the tests can check whether the "original" and "old" markers
// survived.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The members are built in declaration order, so the prompter, progress and settings exist before
// `context` takes them; the "out" folder is created and stored as the batch save path, so new
// sequences are written there.
struct SaveHarness {
    test::TempFolder dir;
    SettingsStore settings{dir.file("myConfig.ini")};
    platform::ScriptedPrompter prompter;
    platform::NullProgress progress;
    FramesSaveContext context{prompter, progress, settings};
    std::string out() const { return dir.path() + "/out"; }
    SaveHarness() {
        std::filesystem::create_directory(out());
        settings.putString("Batch Save", "Path", out());
    }
};

}  // namespace

TEST(BatchNames, ProposedBaseNames) {
    // The base name is the file name's first four characters with any trailing digits dropped:
    // "pic12" gives "pic1", then "pic"; "1234" gives ""; "ab.png" gives "ab.p".
    const std::pair<const char*, const char*> cases[] = {
        {"pic12.bmp", "pic"}, {"/a/b/walking.gif", "walk"}, {"/x/1234.png", ""}, {"ab.png", "ab.p"}, {"a1b2", "a1b"},
    };
    for (const auto& [path, base] : cases) EXPECT_EQ(proposedBaseName(path), base) << path;
    // Only the last extension is replaced.
    EXPECT_EQ(withExtension("/d/pic.one.bmp", ".png"), "/d/pic.one.png");
    // A dot in a folder name is not an extension, so ".png" is appended.
    EXPECT_EQ(withExtension("/d.x/pic", ".png"), "/d.x/pic.png");
}

TEST(BatchNames, SequenceAndOwnNameEntries) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    settings.putString("Batch Save", "Path", dir.path());
    // The dialog is built from three frame names, the document path, the target extension and the
    // settings.
    FramesSaveDialog d = makeFramesSaveDialog({"/src/a.bmp", "/src/b.gif", "/src/c.tga"}, "/src/walk.pmx", ".png",
                                              settings);
    EXPECT_TRUE(d.newNames);  // default
    // The base name is proposed from the document path, "walk.pmx".
    EXPECT_EQ(d.baseName, "walk");
    EXPECT_EQ(d.selected, std::vector<bool>(3, true));
    EXPECT_EQ(d.entries(), (std::vector<std::string>{"Frame 1 (walk0001.png)", "Frame 2 (walk0002.png)",
                                                     "Frame 3 (walk0003.png)"}));
    // New-sequence targets go into the stored save path, numbered from 0001.
    EXPECT_EQ(d.targetNames()[2], dir.path() + "/walk0003.png");
    d.startNumber = "98";
    // With start number 98 the third frame is 98 + 2 = 100, padded to four digits.
    EXPECT_EQ(d.entries()[2], "Frame 3 (walk0100.png)");
    d.newNames = false;
    EXPECT_FALSE(d.sequenceFieldsEnabled());
    // Own names keep each source's folder and stem with the new extension.
    EXPECT_EQ(d.entries()[1], "Frame 2 (/src/b.png)");
    EXPECT_EQ(d.targetNames()[1], "/src/b.png");
}

TEST(BatchNames, TheSavePathIsTheRememberedFolderTheCurrentOneOrHome) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    const struct {
        std::string remembered;
        std::string shown;
    } cases[] = {
        {dir.path(), dir.path()},
        {"", std::filesystem::current_path().string()},
        {dir.file("gone"), platform::homeFolder()},
    };
    // An existing remembered folder is used, an empty one gives the current directory, and one
    // that no longer exists gives the home folder.
    for (const auto& c : cases) {
        settings.putString("Batch Save", "Path", c.remembered);
        EXPECT_EQ(makeFramesSaveDialog({"/src/a.bmp"}, "/src/a.pmx", ".png", settings).savePath, c.shown) << c.remembered;
    }
}

TEST(BatchNames, FolderFilesFollowThePatternOrder) {
    test::TempFolder dir;
    for (const char* name : {"z.png", "a.PNG", "b.bmp", "c.txt", "d.pmx", "e.jpeg"}) std::ofstream(dir.file(name)) << "x";
    // A directory named like a picture must not be listed.
    std::filesystem::create_directory(dir.file("folder.png"));
    // Files are grouped in the pattern order bmp, jpeg, png, pmx rather than alphabetically, with
    // extensions matched regardless of case; the .txt file and the directory are left out.
    EXPECT_EQ(listPictureFiles(dir.path()), (std::vector<std::string>{"b.bmp", "e.jpeg", "a.PNG", "z.png", "d.pmx"}));
}

TEST(BatchFileList, AddingStopsAtAnUnknownExtensionAndEmptyListsAreRefused) {
    platform::ScriptedPrompter prompter;
    BatchFileListDialog list;
    // An empty list is refused with the "Batch Empty" message.
    EXPECT_FALSE(acceptBatchFileList(list, prompter));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Batch Empty");
    EXPECT_EQ(prompter.messages()[0].text, "Please select files for the batch.");
    // Adding stops at the first unrecognised extension, so c.bmp after b.txt is not added either.
    addChosenFiles(list, {"/p/a.bmp", "/p/b.txt", "/p/c.bmp"}, prompter);
    EXPECT_EQ(list.paths, std::vector<std::string>{"/p/a.bmp"});
    EXPECT_EQ(prompter.messages().back().text, "Unrecognized file format.");
    // Upper-case extensions and .tiff are accepted, giving a.bmp, C.JPEG, d.tiff.
    addChosenFiles(list, {"/p/C.JPEG", "/p/d.tiff"}, prompter);
    // Indices 0 and 2 remove a.bmp and d.tiff.
    list.remove({0, 2});
    EXPECT_EQ(list.paths, std::vector<std::string>{"/p/C.JPEG"});
    EXPECT_TRUE(acceptBatchFileList(list, prompter));
}

TEST(BatchFileList, TheFolderIsRememberedOnlyWhenEveryNameWasAdded) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    platform::ScriptedPrompter prompter;
    BatchFileListDialog list;
    // In the Sequence form the folder is stored under "Previous Paths"/"Anim Seq".
    list.form = BatchFileListDialog::Form::Sequence;  // the composer's form
    const struct {
        std::vector<std::string> chosen;
        std::string remembered;
    } cases[] = {
        {{"/kept/a.png", "/kept/b.gif"}, "/kept"},
        {{"/other/c.png", "/other/notes.txt"}, "/kept"},  // the adding stopped: the folder stays
    };
    // Both cases share the settings, so the second one expects the first case's folder to remain.
    for (const auto& c : cases) {
        prompter.onDialog<FileDialogRequest>([&c](FileDialogRequest& request) {
            request.paths = c.chosen;
            return true;
        });
        addFilesThroughDialog(list, prompter, settings);
        EXPECT_EQ(settings.getString("Previous Paths", "Anim Seq", ""), c.remembered);
    }
}

TEST(BatchDocument, OneFramePerFileWithBlanksForFailuresAndTheFirstAnimationPicture) {
    test::TempFolder dir;
    const std::string bad = dir.file("bad.png");
    // A text file with a picture's extension, which cannot load.
    std::ofstream(bad) << "not a picture";
    const std::string anim = test::fixturePath("gif/anim_shared.gif");
    const std::string png = test::fixturePath("png/palette4.png");
    platform::ScriptedPrompter prompter;
    platform::NullProgress progress;
    // An animation, the unreadable file and a palette PNG, in that order.
    auto doc = buildBatchDocument({anim, bad, png}, prompter, progress);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->isBatch);
    ASSERT_EQ(doc->frames.size(), 3u);
    EXPECT_EQ(doc->frameCount, 3);
    EXPECT_EQ(doc->frames[0]->name, anim);
    // The file that failed becomes a blank 24-bit frame.
    EXPECT_EQ(doc->frames[1]->width, 400);
    EXPECT_EQ(doc->frames[1]->image.GetBitCount(), 24);
    EXPECT_EQ(doc->frames[2]->index, 2);
    EXPECT_EQ(doc->foreground, 1);  // a 16-colour picture
    // The document path is the first file's path with its last four characters, ".gif", replaced
    // by ".pmx".
    EXPECT_EQ(doc->path, anim.substr(0, anim.size() - 4) + ".pmx");
    const auto messages = prompter.messages();
    // In order: the loading error for the bad file, the animation notice, then the note on how to
    // start the save.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].caption, "Loading Error");
    EXPECT_EQ(messages[0].text, "Pixmara cannot load '" + bad + "'.\nA blank image will be created instead.");
    EXPECT_EQ(messages[1].caption, "Animation File Found In Batch");
    EXPECT_EQ(messages[2].text, "Select 'Start Batch Save' from the Batch Convert Menu when ready.");
}

TEST(BatchDocument, CancelledFileListMakesNoDocument) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    platform::ScriptedPrompter prompter;
    platform::NullProgress progress;
    // The file-list dialog is cancelled, so no document is built.
    prompter.cancelDialog();
    EXPECT_EQ(batchConvertFiles(prompter, progress, settings), nullptr);
    prompter.onDialog<BatchFileListDialog>([](BatchFileListDialog& d) {
        d.paths = {test::fixturePath("png/rgba.png")};
        return true;
    });
    auto doc = batchConvertFiles(prompter, progress, settings);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->frames.size(), 1u);
}

TEST(BatchSave, NewSequenceWritesNumberedFilesInTheSavePath) {
    SaveHarness h;
    auto doc = batchOf(h.dir.path(), 3);
    // Only the base name changes; new names are on by default.
    h.prompter.onDialog<FramesSaveDialog>([](FramesSaveDialog& d) {
        d.baseName = "walk";
        return true;
    });
    ASSERT_TRUE(saveFramesSeparately(*doc, ".png", h.context));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(platform::fileExists(h.out() + "/walk000" + std::to_string(i) + ".png")) << i;
    // Each frame's name becomes the path it was written to.
    EXPECT_EQ(doc->frames[2]->name, h.out() + "/walk0003.png");
    // The checkbox and the save folder are stored for the next run.
    EXPECT_EQ(h.settings.getInt("Batch Save", "New Name Checkbox", 0), 1);
    EXPECT_EQ(h.settings.getString("Batch Save", "Path", ""), h.out());
    // The run ends with what it did.
    ASSERT_FALSE(h.prompter.messages().empty());
    EXPECT_EQ(h.prompter.messages().back().caption, "Batch Save");
    // The summary uses the plural; a single image reads "Saved 1 image.".
    EXPECT_EQ(h.prompter.messages().back().text, "Saved 3 images.");
}

TEST(BatchSave, ThePicturesTheBatchCameFromAreNeverOfferedForReplacing) {
    // Own names in the sources' format would land on the sources: they are
    // skipped without a question (a "Yes to All" would lose them), the
    // others are written, and the summary says why.
    SaveHarness h;
    auto doc = batchOf(h.dir.path(), 3);
    // img1.bmp and img2.bmp exist with the "original" marker; img3.bmp does not.
    for (int i : {1, 2}) std::ofstream(h.dir.file("img" + std::to_string(i) + ".bmp")) << "original";
    // The "/./" spelling must still be recognised as the source file.
    doc->frames[0]->name = h.dir.path() + "/./img1.bmp";  // the same file by another spelling
    doc->frames[2]->name = h.dir.file("img3.gif");         // img3.bmp does not exist: written
    h.prompter.onDialog<FramesSaveDialog>([](FramesSaveDialog& d) {
        d.newNames = false;
        return true;
    });
    // Any replace question fails the test, and its YesToAll answer would also overwrite the
    // originals, so the checks below would catch it.
    h.prompter.onDialog<FileExistsDialog>([](FileExistsDialog& d) {
        ADD_FAILURE() << "asked to replace " << d.path;
        d.choice = FileExistsDialog::YesToAll;
        return true;
    });
    ASSERT_TRUE(saveFramesSeparately(*doc, ".bmp", h.context));
    // Both sources keep their original bytes.
    for (int i : {1, 2}) EXPECT_EQ(slurp(h.dir.file("img" + std::to_string(i) + ".bmp")), "original") << i;
    EXPECT_TRUE(platform::fileExists(h.dir.file("img3.bmp")));
    ASSERT_FALSE(h.prompter.messages().empty());
    EXPECT_EQ(h.prompter.messages().back().caption, "Batch Save");
    EXPECT_EQ(h.prompter.messages().back().text,
              "Saved 1 image.\nSkipped 2: saving would replace the picture the image came from (choose \"Save images "
              "as new sequence\" or another format).");
}

TEST(BatchSave, TheCustomJpegQualityOfSaveAsHoldsForEveryImage) {
    SaveHarness h;
    auto doc = batchOf(h.dir.path(), 2);
    // The custom JPEG quality is a global switch, so it is turned off again right after the save
    // to keep later tests unaffected.
    h.settings.putInt("Save Options", "Custom JPG Compression", 35);
    setCustomJpegQualityEnabled(true);
    h.prompter.onDialog<FramesSaveDialog>([](FramesSaveDialog& d) {
        d.baseName = "q";
        return true;
    });
    ASSERT_TRUE(saveFramesSeparately(*doc, ".jpg", h.context));
    setCustomJpegQualityEnabled(false);
    for (int i : {1, 2}) {
        const std::string written = h.out() + "/q000" + std::to_string(i) + ".jpg";
        // identify's %Q gives the JPEG quality, and every written image must carry 35.
        EXPECT_EQ(test::commandOutput("identify -format %Q '" + written + "'"), "35") << written;
    }
}

TEST(BatchSave, OwnNamesAreWrittenBesideTheSources) {
    SaveHarness h;
    auto doc = batchOf(h.dir.path(), 2);
    h.prompter.onDialog<FramesSaveDialog>([](FramesSaveDialog& d) {
        d.newNames = false;
        // Only the second frame is selected; own names write beside the sources in the temporary
        // folder, not in "out".
        d.selected = {false, true};
        return true;
    });
    ASSERT_TRUE(saveFramesSeparately(*doc, ".tga", h.context));
    EXPECT_FALSE(platform::fileExists(h.dir.file("img1.tga")));
    EXPECT_TRUE(platform::fileExists(h.dir.file("img2.tga")));
    // The cleared checkbox is stored as 0.
    EXPECT_EQ(h.settings.getInt("Batch Save", "New Name Checkbox", 1), 0);
}

TEST(BatchSave, NothingSelectedAsksAgain) {
    SaveHarness h;
    auto doc = batchOf(h.dir.path(), 2);
    h.prompter.onDialog<FramesSaveDialog>([](FramesSaveDialog& d) {
        // With nothing selected the dialog reports it and opens again; the cancel queued next ends
        // the save with false.
        d.selectAll(false);
        return true;
    });
    h.prompter.cancelDialog();
    EXPECT_FALSE(saveFramesSeparately(*doc, ".png", h.context));
    ASSERT_EQ(h.prompter.messages().size(), 1u);
    EXPECT_EQ(h.prompter.messages()[0].caption, "Nothing To Save");
    EXPECT_EQ(h.prompter.messages()[0].text, "Please select images to save.");
}

TEST(BatchSave, ExistingFilesAskUntilAnAnswerCoversTheRest) {
    struct Case {
        std::vector<FileExistsDialog::Choice> answers;
        int questions;
        std::vector<bool> replaced;  // of the existing 1, 2 and 4
        bool thirdWritten;           // walk0003 did not exist
    } cases[] = {
        {{FileExistsDialog::NoToAll}, 1, {false, false, false}, true},
        {{FileExistsDialog::YesToAll}, 1, {true, true, true}, true},
        {{FileExistsDialog::No, FileExistsDialog::Yes, FileExistsDialog::No}, 3, {false, true, false}, true},
        {{FileExistsDialog::Yes, FileExistsDialog::Cancel}, 2, {true, false, false}, false},  // stops the batch
    };
    // NoToAll asks once and keeps all three files; YesToAll asks once and replaces all three;
    // single answers ask for each file; Cancel at the second question stops before walk0003 is
    // written.
    for (const auto& c : cases) {
        SaveHarness h;
        auto doc = batchOf(h.dir.path(), 4);
        // walk0001, walk0002 and walk0004 exist with "old", so only walk0003 is written without a
        // question.
        for (int i : {1, 2, 4}) std::ofstream(h.out() + "/walk000" + std::to_string(i) + ".png") << "old";
        h.prompter.onDialog<FramesSaveDialog>([](FramesSaveDialog& d) {
            d.baseName = "walk";
            return true;
        });
        for (auto answer : c.answers)
            h.prompter.onDialog<FileExistsDialog>([answer](FileExistsDialog& d) {
                d.choice = answer;
                // A Cancel answer is returned as a dismissed dialog.
                return answer != FileExistsDialog::Cancel;
            });
        // The save returns true even when it was stopped at an overwrite question.
        ASSERT_TRUE(saveFramesSeparately(*doc, ".png", h.context));
        int questions = 0;
        for (const auto& r : h.prompter.records) questions += r.caption == "File Already Exists";
        EXPECT_EQ(questions, c.questions);
        const int existing[] = {1, 2, 4};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(slurp(h.out() + "/walk000" + std::to_string(existing[k]) + ".png") != "old", c.replaced[size_t(k)])
                << existing[k];
        EXPECT_EQ(platform::fileExists(h.out() + "/walk0003.png"), c.thirdWritten);
    }
}

TEST(BatchSave, SaveAsHandsBatchesAndSaveAllToTheFrameByFrameSave) {
    struct Case {
        bool batch;
        int frames;
        bool saveAll;
        bool framesSave;  // else the file dialog comes next
    } cases[] = {{true, 2, false, true}, {false, 3, true, true}, {false, 3, false, false}, {false, 1, false, false}};
    for (const auto& c : cases) {
        test::TempFolder dir;
        SettingsStore settings(dir.file("myConfig.ini"));
        platform::ScriptedPrompter prompter;
        platform::NullProgress progress;
        auto doc = batchOf(dir.path(), c.frames);
        doc->isBatch = c.batch;
        prompter.onDialog<SaveAsFormatDialog>([&c](SaveAsFormatDialog& d) {
            EXPECT_TRUE(d.frameByFrameAvailable);
            d.format = kFormatPng;
            d.saveAll = c.saveAll;
            return true;
        });
        std::string extension;
        // The last member is the frame-by-frame save, which here only records the extension it was
        // given.
        FileCommandContext context{prompter, progress, settings, nullptr, nullptr,
                                   [&extension](CAnimDoc&, const std::string& ext) {
                                       extension = ext;
                                       return true;
                                   }};
        const bool saved = saveAsCommand(*doc, context);
        EXPECT_EQ(saved, c.framesSave);
        EXPECT_EQ(extension, c.framesSave ? ".png" : "");
        // The last prompt is the format dialog when the frame-by-frame save took over, and the
        // file dialog otherwise.
        EXPECT_EQ(prompter.records.back().caption, c.framesSave ? "Save As" : "File Dialog");
    }
}
