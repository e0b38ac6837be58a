#pragma once
// Writing animation frames so that each one shows exactly its own colours.
//
// A frame's transparent pixels show whatever the frames before left on
// the screen. That is right where the screen is still clear (the first
// frame, areas a disposal cleared) or already shows the transparent
// entry's colour; anywhere else it would leave trails of older frames. So
// those pixels are drawn opaque: with another index that no pixel of the
// frame uses taken as the frame's transparent index, or else with a
// second palette entry of the same colour, or else with no transparency
// in that frame at all.
//
// With reduction on (the "optimal compression" of the save options), a
// pixel that shows the colour the screen already shows is written
// transparent too, which leaves long runs of one index for LZW.

#include <cstdint>
#include <vector>

#include "formats/CodecImage.h"

namespace pixmara::gif {

class StackedFrames {
public:
    StackedFrames(int screenWidth, int screenHeight);

    // Decides how the image is written; `tableSize` is the number of
    // entries in its colour table, `transparent` its transparent index or
    // -1, `reduce` whether unchanged pixels become transparent.
    void begin(const CodecImage& image, int tableSize, int transparent, bool reduce);
    // The transparent index to write for the image begun, or -1.
    int transparentIndex() const { return written_; }
    // Rewrites one row of the image (`line`, its indices) as it is to be
    // written, and notes what the screen shows afterwards.
    void row(int y, uint8_t* line);
    // Applies the image's disposal once all its rows are written.
    void end(int disposal);

private:
    int32_t& shown(int x, int y) { return shown_[size_t(y) * size_t(width_) + size_t(x)]; }
    // The colour the screen shows under pixel (x, y) of the image, -1 where clear.
    int32_t beneath(int x, int y) const;
    bool mayStayTransparent(int x, int y) const;
    bool unchanged(int x, int y, uint8_t index) const;
    int unusedIndex(const bool used[256], int tableSize) const;

    int width_, height_;
    std::vector<int32_t> shown_;  // colour per screen pixel (red low), -1 where clear
    std::vector<int32_t> saved_;  // the screen before the current image, for disposal 3
    const CodecImage* image_ = nullptr;
    int32_t colours_[256] = {};
    int transparent_ = -1;   // the image's own transparent index
    int written_ = -1;       // the transparent index written
    int keepAs_ = -1;        // pixels that stay transparent are written with this index
    int opaqueAs_ = -1;      // pixels that must show their colour are written with this index
    bool reduce_ = false;
};

}  // namespace pixmara::gif
