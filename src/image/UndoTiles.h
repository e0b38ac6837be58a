#pragma once
// The earlier state of an image kept only where it changed: its header,
// colour table and flags when the keeping starts, and its pixels tile by
// tile, each tile copied just before its first change. A painting stroke
// changes a few tiles of a large picture, so its undo step holds those
// instead of a whole copy. Exchanging swaps the kept tiles (and the header
// and table) with the live image, so the same object serves Undo and Redo
// as a whole copy would.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/COXDIB.h"

namespace pixmara {

class UndoTiles {
public:
    static constexpr int kTileSize = 64;  // pixels on a side

    // Starts keeping image's state: its header, colour table and flags now,
    // no pixels yet. Earlier tiles are forgotten (their memory is reused).
    void start(const COXDIB& image);
    // Copies the tiles of the rectangle (right and bottom exclusive, clipped
    // to the image) that are not kept yet. Call it before they change. False
    // when memory ran out (the state is then incomplete).
    bool capture(const COXDIB& image, int left, int top, int right, int bottom);
    // image has the shape the state was taken of (size, depth, table size).
    bool fits(const COXDIB& image) const;
    // Swaps the kept state with image's (which must fit).
    void exchange(COXDIB& image);
    // Frees all memory; nothing is kept.
    void release();

    bool empty() const { return bitCount_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    int tilesKept() const { return kept_; }
    size_t bytesHeld() const;

private:
    // Bytes of the block before the pixels (header and colour table).
    static size_t headBytes(const COXDIB& image);
    // Byte range of tile column tx within a row.
    size_t tileOffset(int tx) const { return size_t(tx) * tileRowBytes_; }
    size_t tileColumns(int tx) const;

    int width_ = 0, height_ = 0, bitCount_ = 0;
    size_t stride_ = 0, tileRowBytes_ = 0;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<uint8_t> head_;
    uint32_t flags_ = 0;
    std::vector<int32_t> slotOfTile_;  // per tile: its copy's number, -1 while not kept
    std::vector<uint8_t> pixels_;      // kept tiles, kTileSize rows of tileRowBytes_ each
    int kept_ = 0;
};

}  // namespace pixmara
