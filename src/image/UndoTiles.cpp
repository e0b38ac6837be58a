/*
 * Keeps an image's earlier state tile by tile: start keeps its header, colour table and flags,
 * capture copies each 64-pixel tile before its first change, and exchange swaps the kept tiles and
 * head with the live image, so one call serves Undo and the next serves Redo. Tiles are laid out
 * by bytes within a row rather than by pixels, and slotOfTile_ maps each tile to its copy in
 * pixels_.
 */
#include "image/UndoTiles.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace pixmara {

size_t UndoTiles::headBytes(const COXDIB& image) {
    return size_t(COXDIB::kHeaderSize) + size_t(image.NumColours()) * 4;
}

// The last tile column is cut at the stride, so it covers the row's padding but nothing beyond it.
size_t UndoTiles::tileColumns(int tx) const { return std::min(tileRowBytes_, stride_ - tileOffset(tx)); }

void UndoTiles::start(const COXDIB& image) {
    kept_ = 0;
    width_ = image.Width();
    height_ = image.Height();
    bitCount_ = image.IsEmpty() ? 0 : image.GetBitCount();
    stride_ = size_t(image.Stride());
    // Tiles start at multiples of kTileSize pixels, which are whole bytes
    // at every depth; the last column of tiles takes the row's padding too.
    tileRowBytes_ = size_t(kTileSize) * size_t(bitCount_) / 8;
    // Example: 24 bits with stride 600 gives 192-byte tile rows and (600 + 191) / 192 = 4 tile
    // columns.
    tilesX_ = bitCount_ ? int((stride_ + tileRowBytes_ - 1) / tileRowBytes_) : 0;
    tilesY_ = (height_ + kTileSize - 1) / kTileSize;
    slotOfTile_.assign(size_t(tilesX_) * size_t(tilesY_), -1);
    const auto block = image.PackedDib();
    head_.assign(block.begin(), block.begin() + std::ptrdiff_t(std::min(block.size(), headBytes(image))));
    flags_ = image.flags;
}

bool UndoTiles::fits(const COXDIB& image) const {
    return !empty() && !image.IsEmpty() && image.Width() == width_ && image.Height() == height_ &&
           image.GetBitCount() == bitCount_ && headBytes(image) == head_.size();
}

bool UndoTiles::capture(const COXDIB& image, int left, int top, int right, int bottom) {
    if (!fits(image)) return true;  // not the image this state belongs to
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return true;
    const size_t tileBytes = tileRowBytes_ * kTileSize;
    for (int ty = top / kTileSize; ty <= (bottom - 1) / kTileSize; ++ty) {
        const int y0 = ty * kTileSize, rows = std::min(kTileSize, height_ - y0);
        // Pixel columns map to tile columns through their first byte.
        const int tx0 = int(size_t(left) * size_t(bitCount_) / 8 / tileRowBytes_);
        const int tx1 = int(size_t(right - 1) * size_t(bitCount_) / 8 / tileRowBytes_);
        for (int tx = tx0; tx <= tx1; ++tx) {
            int32_t& slot = slotOfTile_[size_t(ty) * size_t(tilesX_) + size_t(tx)];
            // A tile already kept holds its state from before the first change, so later captures
            // leave it alone.
            if (slot >= 0) continue;
            try {
                // Grown, never shrunk: the next step in this slot reuses it.
                if (pixels_.size() < size_t(kept_ + 1) * tileBytes) pixels_.resize(size_t(kept_ + 1) * tileBytes);
            } catch (const std::bad_alloc&) {
                // Tiles copied before this point stay kept; the state is incomplete and the caller
                // abandons the step.
                return false;
            }
            slot = kept_++;
            uint8_t* copy = pixels_.data() + size_t(slot) * tileBytes;
            for (int r = 0; r < rows; ++r)
                std::memcpy(copy + size_t(r) * tileRowBytes_, image.Row(y0 + r) + tileOffset(tx), tileColumns(tx));
        }
    }
    return true;
}

void UndoTiles::exchange(COXDIB& image) {
    if (!fits(image)) return;
    const size_t tileBytes = tileRowBytes_ * kTileSize;
    for (int ty = 0; ty < tilesY_; ++ty) {
        const int y0 = ty * kTileSize, rows = std::min(kTileSize, height_ - y0);
        for (int tx = 0; tx < tilesX_; ++tx) {
            const int32_t slot = slotOfTile_[size_t(ty) * size_t(tilesX_) + size_t(tx)];
            if (slot < 0) continue;
            uint8_t* copy = pixels_.data() + size_t(slot) * tileBytes;
            for (int r = 0; r < rows; ++r) {
                uint8_t* live = image.Row(y0 + r) + tileOffset(tx);
                std::swap_ranges(live, live + tileColumns(tx), copy + size_t(r) * tileRowBytes_);
            }
        }
    }
    // The header and colour table sit just before the pixels in the block.
    uint8_t* head = image.GetBits() - head_.size();
    // The head sits just below GetBits; swapping it brings back the colour table as well, and fits
    // has already matched its size.
    std::swap_ranges(head, head + head_.size(), head_.data());
    std::swap(image.flags, flags_);
}

// Assigning a fresh object frees every vector, unlike start, which keeps pixels_ for reuse.
void UndoTiles::release() { *this = UndoTiles{}; }

size_t UndoTiles::bytesHeld() const {
    // Capacities are counted because pixels_ grows and is kept from one step to the next.
    return pixels_.capacity() + head_.capacity() + slotOfTile_.capacity() * sizeof(int32_t);
}

}  // namespace pixmara
