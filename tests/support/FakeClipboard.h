/*
 * Stands in for the platform clipboard in memory. putPicture stores a picture unless refusePut is
 * set. puts and takes count every call, refused ones included.
 */
#pragma once
// A clipboard in memory that counts how often it was used.

#include "platform/Clipboard.h"

namespace pixmara::test {

class FakeClipboard final : public platform::Clipboard {
public:
    bool putPicture(const platform::ClipboardPicture& p) override {
        ++puts;
        if (refusePut) return false;
        picture = p;
        state = platform::ClipboardRead::Picture;
        return true;
    }
    platform::ClipboardRead takePicture(platform::ClipboardPicture& p) override {
        ++takes;
        // p is left untouched unless a picture is held.
        if (state == platform::ClipboardRead::Picture) p = picture;
        return state;
    }

    platform::ClipboardPicture picture;
    platform::ClipboardRead state = platform::ClipboardRead::NoPicture;
    bool refusePut = false;
    int puts = 0, takes = 0;
};

}  // namespace pixmara::test
