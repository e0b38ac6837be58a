/*
 * Tracks, while frames are being written, the colour the decoder's screen will show at each pixel,
 * and uses it to rewrite each frame's indices. begin scans the whole frame and chooses the indices
 * that stand for transparency. row then rewrites each row and records what the screen shows
 * afterwards, and end applies the disposal. Calls must run begin, then row for each row, then end;
 * image_ points at the caller's image only between begin and end.
 */
#include "formats/codecs/GifStacking.h"

#include <algorithm>

namespace pixmara::gif {

StackedFrames::StackedFrames(int screenWidth, int screenHeight)
    : width_(screenWidth), height_(screenHeight), shown_(size_t(screenWidth) * size_t(screenHeight), -1) {}

// Pixels past the screen's right or bottom edge count as clear.
int32_t StackedFrames::beneath(int x, int y) const {
    const int sx = image_->left + x, sy = image_->top + y;
    if (sx >= width_ || sy >= height_) return -1;
    return shown_[size_t(sy) * size_t(width_) + size_t(sx)];
}

bool StackedFrames::mayStayTransparent(int x, int y) const {
    const int32_t under = beneath(x, y);
    // Called only with transparent_ >= 0: begin reaches it only for pixels equal to that index,
    // and row checks it first.
    return under < 0 || under == colours_[transparent_];
}

bool StackedFrames::unchanged(int x, int y, uint8_t index) const {
    const int32_t under = beneath(x, y);
    // A clear screen pixel never counts as unchanged, so reduction never makes a pixel transparent
    // over an empty area.
    return under >= 0 && under == colours_[index];
}

// Returns the lowest index below tableSize that no pixel uses and that is not the frame's own
// transparent index.
int StackedFrames::unusedIndex(const bool used[256], int tableSize) const {
    for (int i = 0; i < tableSize; ++i)
        if (!used[i] && i != transparent_) return i;
    return -1;
}

void StackedFrames::begin(const CodecImage& image, int tableSize, int transparent, bool reduce) {
    image_ = &image;
    // Masking to 24 bits keeps every colour non-negative, so -1 can mark a clear pixel in shown_.
    for (int i = 0; i < 256; ++i) colours_[i] = int32_t(image.pixels.GetPaletteEntry(i) & 0xFFFFFF);
    saved_.clear();
    // Taken before any row updates shown_, so end(3) restores the screen as it was before this
    // frame.
    if (image.disposal >= 3) saved_ = shown_;
    transparent_ = transparent;
    reduce_ = reduce;
    written_ = keepAs_ = opaqueAs_ = transparent;

    bool used[256] = {};
    bool mustShow = false, reducible = false;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* line = image.pixels.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            used[line[x]] = true;
            // Becomes true at the first transparent pixel that lies over a colour other than the
            // transparent entry's.
            if (line[x] == transparent && !mustShow) mustShow = !mayStayTransparent(x, y);
            if (reduce && !reducible) reducible = unchanged(x, y, line[x]);
        }
    }
    if (transparent < 0) {
        // Only a reduction needs a transparent index here: a free one.
        if (reducible) written_ = unusedIndex(used, tableSize);
        return;
    }
    if (!mustShow) return;
    if (const int unused = unusedIndex(used, tableSize); unused >= 0) {
        // For example, own transparent 0 with index 7 unused: 7 is written as transparent, while
        // pixels that must show stay 0, now opaque.
        written_ = keepAs_ = unused;  // the unused index stands for transparency
        return;
    }
    for (int i = 0; i < tableSize; ++i)
        if (i != transparent && colours_[i] == colours_[transparent]) {
            opaqueAs_ = i;  // a second entry of the same colour is drawn opaque
            return;
        }
    written_ = keepAs_ = opaqueAs_ = -1;  // the frame is written without transparency
}

void StackedFrames::row(int y, uint8_t* line) {
    const int sy = image_->top + y;
    // Clips the frame to the screen width; pixels beyond it are rewritten but not recorded.
    const int w = std::min(image_->width(), width_ - image_->left);
    for (int x = 0; x < image_->width(); ++x) {
        if (transparent_ >= 0 && line[x] == transparent_) {
            const int chosen = mayStayTransparent(x, y) ? keepAs_ : opaqueAs_;
            if (chosen >= 0) line[x] = uint8_t(chosen);
        } else if (reduce_ && written_ >= 0 && unchanged(x, y, line[x])) {
            line[x] = uint8_t(written_);
        }
        // A pixel written with the transparent index leaves the screen as it was; every other
        // pixel records its palette colour.
        if (x < w && sy < height_ && line[x] != written_) shown(image_->left + x, sy) = colours_[line[x]];
    }
}

// Disposal 2 clears the frame's rectangle, clipped to the screen; disposal 3 takes back the copy
// made in begin.
void StackedFrames::end(int disposal) {
    if (disposal == 2) {
        const int x1 = std::min(image_->left + image_->width(), width_);
        const int y1 = std::min(image_->top + image_->height(), height_);
        for (int y = image_->top; y < y1; ++y)
            for (int x = image_->left; x < x1; ++x) shown(x, y) = -1;
    } else if (disposal == 3) {
        shown_ = std::move(saved_);
    }
    image_ = nullptr;
}

}  // namespace pixmara::gif
