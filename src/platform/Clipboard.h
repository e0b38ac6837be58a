#pragma once
// The desktop clipboard as the engine sees it: it takes a picture and gives
// back whatever picture another program put there, already turned into
// plain red, green, blue pixels. Deciding what to copy, where a paste goes
// and which message to show belongs to the caller; an implementation only
// moves the bytes.

#include <cstdint>
#include <vector>

namespace pixmara::platform {

// Rows from the top, three bytes (red, green, blue) per pixel, no padding.
struct ClipboardPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

enum class ClipboardRead {
    Picture,      // a picture was read
    NoPicture,    // the clipboard holds no picture at all
    Unsupported,  // it offers a picture that cannot be decoded
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with the picture; false when the
    // clipboard would not take it.
    virtual bool putPicture(const ClipboardPicture& picture) = 0;
    // Reads the clipboard's picture into `picture` (left alone unless
    // Picture is returned).
    virtual ClipboardRead takePicture(ClipboardPicture& picture) = 0;
};

}  // namespace pixmara::platform
