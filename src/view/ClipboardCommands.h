#pragma once
// Copy Image To Clipboard, Paste Image From Clipboard (as a new image) and
// Paste Clipboard Image Into Current Image. The desktop clipboard carries
// exact pixels (PNG), so a paste gives back precisely what was copied and no
// note about changed colours is needed.

#include "image/CAnimDoc.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"

namespace pixmara {

// The view's side of a paste.
class ClipboardHooks {
public:
    virtual ~ClipboardHooks() = default;
    // End the current tool action and take the brush preview off the image.
    virtual void endToolAction() {}
    // The frame's pixels changed: redraw the document's views.
    virtual void imageChanged(CAnimDoc&) {}
};

// The frame's edited image (the alpha channel as grey while it is edited,
// else the current layer, else the main image) as a clipboard picture.
platform::ClipboardPicture clipboardPictureOf(const AnimFrame& frame);

// Puts the frame's edited image on the clipboard; false when there is no
// image or the clipboard would not take it, which the prompter (when
// given) tells the user: a copy that did not happen is never silent.
bool copyImageToClipboard(const AnimFrame& frame, platform::Clipboard& clipboard,
                          platform::Prompter* prompter = nullptr);
// "Copy Failed": the clipboard would not take the picture.
void tellCopyFailed(platform::Prompter& prompter);

// Fills the one frame of a new document with the clipboard's picture as a
// 24-bit image of its size. False after telling the user why (the caller
// then discards the document).
bool pasteAsNewImage(CAnimDoc& doc, AnimFrame& frame, platform::Clipboard& clipboard, platform::Prompter& prompter,
                     ClipboardHooks& hooks);

// Covers the top-left of the frame's edited image with the clipboard's
// picture, the rest keeping its pixels, after one undo step. Palette images
// are refused before the clipboard is read.
bool pasteIntoCurrentImage(CAnimDoc& doc, AnimFrame& frame, platform::Clipboard& clipboard,
                           platform::Prompter& prompter, ClipboardHooks& hooks);

}  // namespace pixmara
