/*
 * Moves pictures between a frame's edited image and the platform clipboard as packed three-byte
 * pixels in red, green, blue order. The image rows store each pixel with its bytes reversed. Copy
 * builds the picture from the edited image and expands palette indices through the image's
 * palette. Both pastes read through readPicture, which checks size and buffer length and tells the
 * user about any failure, then write with placePicture at the top-left. A paste into the current
 * image records its undo step only after the read has succeeded; both pastes mark the document
 * modified and call the hooks.
 */
#include "view/ClipboardCommands.h"

#include <algorithm>
#include <array>

#include "image/Palette.h"
#include "image/Undo.h"

namespace pixmara {

namespace {

constexpr const char* kCannotMake = "Cannot Make Image";
constexpr const char* kCannotPaste = "Cannot Paste Into Image";

// Reads the clipboard's picture, telling the user when there is none or it
// cannot be used.
bool readPicture(platform::Clipboard& clipboard, platform::Prompter& prompter, const char* caption,
                 platform::ClipboardPicture& picture) {
    const platform::ClipboardRead read = clipboard.takePicture(picture);
    if (read == platform::ClipboardRead::NoPicture) {
        prompter.message(caption, "There is no image to paste from the clipboard.", platform::Icon::Information);
        return false;
    }
    // The buffer must hold three bytes for every pixel: a 10 x 10 picture needs at least 300
    // bytes, or it is refused as unsupported.
    const bool usable = read == platform::ClipboardRead::Picture && picture.width > 0 && picture.height > 0 &&
                        imageSizeAllowed(picture.width, picture.height) &&
                        picture.rgb.size() >= size_t(picture.width) * size_t(picture.height) * 3;
    if (!usable) {
        prompter.message(caption, "Pixmara does not support the image type stored in the clipboard.",
                         platform::Icon::Information);
        return false;
    }
    return true;
}

// The picture with its top-left pixel on the image's top-left pixel; what
// falls outside the image is dropped.
void placePicture(const platform::ClipboardPicture& picture, COXDIB& image) {
    // Only the overlap is copied: a 200 x 50 picture on a 100 x 100 image writes 100 columns of 50
    // rows, and the remaining rows keep their pixels.
    const int width = std::min(picture.width, image.Width());
    const int height = std::min(picture.height, image.Height());
    for (int y = 0; y < height; ++y) {
        // Source rows advance by the full picture width, not the clipped width, so a clipped row
        // still starts at the right place.
        const uint8_t* from = picture.rgb.data() + size_t(y) * size_t(picture.width) * 3;
        uint8_t* to = image.Row(y);
        for (int x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}

}  // namespace

platform::ClipboardPicture clipboardPictureOf(const AnimFrame& frame) {
    platform::ClipboardPicture picture;
    const COXDIB& image = frame.editedImage();
    // An empty image gives a picture of width 0, which copyImageToClipboard treats as nothing to
    // copy.
    if (image.IsEmpty()) return picture;
    picture.width = image.Width();
    picture.height = image.Height();
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    const bool trueColour = image.GetBitCount() == 24;
    // Palette images (the alpha channel's palette is its grey ramp) show
    // each index as its palette colour.
    std::array<uint32_t, 256> colours{};
    // Entries past NumColours stay zero from the array's initialisation, so any index reads a
    // defined value.
    if (!trueColour)
        for (int i = 0; i < image.NumColours(); ++i) colours[size_t(i)] = image.GetPaletteEntry(i);
    uint8_t* to = picture.rgb.data();
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* from = image.Row(y);
        for (int x = 0; x < picture.width; ++x, to += 3) {
            if (trueColour) {
                // Each pixel's three image bytes are written to the picture in reverse order.
                to[0] = from[3 * x + 2];
                to[1] = from[3 * x + 1];
                to[2] = from[3 * x];
            } else {
                const uint32_t c = colours[from[x]];
                to[0] = colourRed(c);
                to[1] = colourGreen(c);
                to[2] = colourBlue(c);
            }
        }
    }
    return picture;
}

bool copyImageToClipboard(const AnimFrame& frame, platform::Clipboard& clipboard, platform::Prompter* prompter) {
    const platform::ClipboardPicture picture = clipboardPictureOf(frame);
    if (picture.width == 0) return false;
    if (clipboard.putPicture(picture)) return true;
    if (prompter) tellCopyFailed(*prompter);
    return false;
}

void tellCopyFailed(platform::Prompter& prompter) {
    prompter.message("Copy Failed",
                     "The picture could not be put on the clipboard: another program keeps hold of it.\n"
                     "Nothing was copied; try Copy again.",
                     platform::Icon::Warning);
}

bool pasteAsNewImage(CAnimDoc& doc, AnimFrame& frame, platform::Clipboard& clipboard, platform::Prompter& prompter,
                     ClipboardHooks& hooks) {
    platform::ClipboardPicture picture;
    if (!readPicture(clipboard, prompter, kCannotMake, picture)) return false;
    COXDIB image;
    if (!image.Create(24, picture.width, picture.height)) {
        prompter.message(kCannotMake, "Pixmara does not support the image type stored in the clipboard.",
                         platform::Icon::Information);
        return false;
    }
    // Every byte of the new bits starts at 255 before the picture is written over it.
    std::fill(image.GetBits(), image.GetBits() + image.ImageSize(), uint8_t(255));
    placePicture(picture, image);
    // The frame takes the new image with the picture's size and depth 24, replacing whatever it
    // held.
    frame.image = std::move(image);
    frame.width = picture.width;
    frame.height = picture.height;
    frame.depth = 24;
    doc.setModified(true);
    hooks.imageChanged(doc);
    return true;
}

bool pasteIntoCurrentImage(CAnimDoc& doc, AnimFrame& frame, platform::Clipboard& clipboard,
                           platform::Prompter& prompter, ClipboardHooks& hooks) {
    COXDIB& target = frame.editedImage();
    if (target.IsEmpty()) return false;
    // Images below 24 bits are refused before the clipboard is read, so the user gets no clipboard
    // message for them.
    if (target.GetBitCount() < 24) {
        prompter.message(kCannotPaste, "Cannot paste into non True Colour image. Please convert to True Colour first.",
                         platform::Icon::Information);
        return false;
    }
    // The clipboard is read before the undo step: a failed paste leaves
    // neither a step nor the modified mark behind.
    platform::ClipboardPicture picture;
    if (!readPicture(clipboard, prompter, kCannotPaste, picture)) return false;
    // The tool action ends first so that the undo step records the image without the brush
    // preview.
    hooks.endToolAction();
    recordUndoStep(doc, &frame);
    placePicture(picture, frame.editedImage());
    doc.setModified(true);
    hooks.imageChanged(doc);
    return true;
}

}  // namespace pixmara
