#pragma once
// The desktop clipboard through QClipboard. A copy is offered as PNG and
// BMP, which both carry exact pixels; a paste takes any picture Qt can
// decode from what the clipboard offers and hands it on as 24 bits.

#include "platform/Clipboard.h"

namespace pixmara::platform {

class QtClipboard final : public Clipboard {
public:
    bool putPicture(const ClipboardPicture& picture) override;
    ClipboardRead takePicture(ClipboardPicture& picture) override;
};

}  // namespace pixmara::platform
