/*
 * Turns the answers of the New dialogs into the frames of a new document. BuildNewDocument loads
 * the last-used dialog values from the settings and names the document with an untitled path built
 * from a settings folder and a run-long counter. Then, by kind, it asks for a frame count and an
 * image size, copies the paint frame, or leaves the frame for other commands to fill. A size must
 * pass checkSize before createPixels allocates each frame, and the dialog values are saved back
 * only after every frame was created.
 */
#include "image/NewDocument.h"

#include "settings/SettingsStore.h"
#include "image/NewDocumentDialogs.h"
#include "platform/FileIO.h"
#include "platform/Prompter.h"

namespace pixmara {

namespace {

// Width and height of size choices 0 to 4; choice 5 takes the typed fields instead.
constexpr int kFixedSizes[5][2] = {{320, 200}, {320, 240}, {320, 256}, {640, 400}, {640, 480}};
constexpr int kMaxFrames = 9999;

// An empty setting falls back to the home folder, and trailing slashes are removed, so "/home/a//"
// becomes "/home/a"; "/" becomes empty, so appending "/untitled1.bmp" gives a single slash.
std::string folderSetting(SettingsStore& settings, const char* section, const char* entry) {
    std::string folder = settings.getString(section, entry, "");
    if (folder.empty()) folder = platform::homeFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder == "/" ? std::string() : folder;
}

// Creates the pixels of one frame after "New Image".
bool createFramePixels(AnimFrame& frame, const NewImageDialog& dialog) {
    const int w = dialog.chosenWidth(), h = dialog.chosenHeight();
    // The 256-, 16- and 2-colour choices all get 8-bit buffers; only the depth field records the
    // colour count. Colour values outside 0 to 3 are treated as 0.
    static constexpr int kBits[4] = {8, 8, 8, 24};
    static constexpr uint8_t kDepth[4] = {8, 4, 1, 24};
    const int c = dialog.colours >= 0 && dialog.colours <= 3 ? dialog.colours : 0;
    if (!frame.editedImage().Create(kBits[c], w, h)) return false;
    frame.depth = kDepth[c];
    frame.width = w;
    frame.height = h;
    return true;
}

void readNewImageSettings(SettingsStore& settings, NewImageDialog& dialog) {
    dialog.width = settings.getString("New Document", "Width", "");
    dialog.height = settings.getString("New Document", "Height", "");
    // Without a stored value the choice is 3 (640 x 400).
    dialog.sizeChoice = settings.getInt("New Document", "Selected", 3);
    dialog.colours = settings.getInt("New Document", "Colours", 0);
}

void writeNewImageSettings(SettingsStore& settings, const NewImageDialog& dialog) {
    settings.putString("New Document", "Width", dialog.width);
    settings.putString("New Document", "Height", dialog.height);
    settings.putInt("New Document", "Selected", dialog.sizeChoice);
    settings.putInt("New Document", "Colours", dialog.colours);
}

// Refuses sizes no image can have, with a message; true when usable.
bool checkSize(const NewImageDialog& dialog, platform::Prompter& prompter) {
    if (imageSizeAllowed(dialog.chosenWidth(), dialog.chosenHeight())) return true;
    prompter.message(dialog.caption,
                     "The width and height must each be between 1 and 65535, "
                     "and the image at most 268435456 pixels.",
                     platform::Icon::Warning);
    return false;
}

// Stops at the first frame that cannot be created, keeping the pixels of earlier frames, and
// leaves the settings unwritten.
bool createPixels(CAnimDoc& doc, const NewImageDialog& dialog, NewDocumentContext& ctx) {
    for (auto& frame : doc.frames) {
        if (!createFramePixels(*frame, dialog)) {
            ctx.prompter.message(dialog.caption, "There is not enough memory for an image of this size.",
                                 platform::Icon::Error);
            return false;
        }
    }
    doc.createdNew = true;
    writeNewImageSettings(ctx.settings, dialog);
    return true;
}

}  // namespace

int NewImageDialog::chosenWidth() const {
    // Any choice outside 0 to 4, the custom choice and negative values included, uses the typed
    // text.
    if (sizeChoice >= 0 && sizeChoice < kCustomSize) return kFixedSizes[sizeChoice][0];
    return textToInt(width);
}

int NewImageDialog::chosenHeight() const {
    if (sizeChoice >= 0 && sizeChoice < kCustomSize) return kFixedSizes[sizeChoice][1];
    return textToInt(height);
}

int AskNewDocumentKind(platform::Prompter& prompter) {
    SelectFileTypeDialog dialog;
    if (!prompter.run(dialog)) return -1;
    // Any choice other than 1 builds an image.
    return dialog.choice == 1 ? kNewAnimation : kNewImage;
}

bool BuildNewDocument(CAnimDoc& doc, int kind, NewDocumentContext& ctx) {
    NewImageDialog imageDialog;
    readNewImageSettings(ctx.settings, imageDialog);
    NewAnimationDialog animationDialog;
    animationDialog.frames = ctx.settings.getString("New Document", "Num of Frames", "");
    if (animationDialog.frames.empty()) animationDialog.frames = "5";

    doc.setModified(true);

    if (kind == kNewAnimation) {
        // The counter goes up even when the dialog is cancelled afterwards, so the first name is
        // untitled1.pmx.
        doc.path = folderSetting(ctx.settings, "Animation Save", "Path") + "/untitled" +
                   std::to_string(ctx.counters.animations++) + ".pmx";
        if (!ctx.prompter.run(animationDialog)) return false;
        const int count = textToInt(animationDialog.frames);
        if (count < 1 || count > kMaxFrames) {
            ctx.prompter.message("New Animation Sequence", "The number of frames must be between 1 and 9999.",
                                 platform::Icon::Warning);
            return false;
        }
        ctx.settings.putString("New Document", "Num of Frames", animationDialog.frames);
        // The frames exist before the size is asked, and createPixels then fills each of them.
        doc.CreateFrames(count);
        imageDialog.caption = "New Images";
        if (!ctx.prompter.run(imageDialog)) return false;
        if (!checkSize(imageDialog, ctx.prompter)) return false;
        return createPixels(doc, imageDialog, ctx);
    }

    // All kinds except animations get exactly one frame here.
    AnimFrame* frame = doc.CreateFrames(1);
    doc.path = folderSetting(ctx.settings, "Previous Paths", "Bitmap Save As") + "/untitled" +
               std::to_string(ctx.counters.pictures++) + ".bmp";
    // Paths here carry no drive letter, so the frame's name is the whole path.
    frame->name = doc.path;

    if (kind == kNewImage) {
        if (!ctx.prompter.run(imageDialog)) return false;
        if (!checkSize(imageDialog, ctx.prompter)) return false;
        return createPixels(doc, imageDialog, ctx);
    }
    if (kind == kNewDuplicate) {
        const AnimFrame* source = ctx.paintFrame;
        // Fails without a paint frame or when it holds no image; no settings are written for this
        // kind.
        if (!source || source->image.IsEmpty()) return false;
        if (!source->image.CopyTo(frame->image)) return false;
        frame->depth = source->depth;
        frame->width = source->width;
        frame->height = source->height;
        return true;
    }
    // Brush and clipboard documents are filled by their own commands.
    return true;
}

}  // namespace pixmara
