#pragma once
// The octree colour quantiser. Every pixel is counted into a leaf at depth
// 5 (the top five bits of red, green and blue choose the path; a leaf sums
// the colours and counts the pixels). The leaves are then folded into their
// parents, always the node with the smallest pixel count first, until at
// most N nodes hold pixels; each of those gives one palette entry, the
// mean colour of its pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "colour/PackedPixels.h"

namespace pixmara {

class OctreeQuantiser {
public:
    static constexpr int kDepth = 5;

    OctreeQuantiser();

    // Counts packed RGB triples (may be called for several buffers).
    void add(const uint8_t* rgb, size_t pixelCount);
    // Builds the tree from the counts and folds it down to at most n
    // colours (n is clamped to 1..256). Returns the palette; it has fewer
    // than n entries when the picture has fewer distinct leaves.
    std::vector<RgbColour> reduce(int n);
    // After reduce(): the palette entry of the node that holds the pixels
    // of this colour; -1 for a colour that was never counted.
    int entryOf(uint8_t red, uint8_t green, uint8_t blue) const;

private:
    struct Node {
        uint64_t red = 0, green = 0, blue = 0, count = 0;
        int32_t children[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        int32_t parent = -1;
        int32_t entry = -1;
        uint8_t depth = 0;
        uint8_t childCount = 0;
        bool holdsPixels = false;
    };
    static constexpr int kCells = 1 << (3 * kDepth);
    struct Cell {
        uint64_t red = 0, green = 0, blue = 0, count = 0;
    };

    void build();
    void fold(int target);
    std::vector<RgbColour> palette();

    std::vector<Cell> cells_;  // the depth-5 leaves by their 15-bit path
    std::vector<Node> nodes_;  // node 0 is the root
};

// Shorthand: the palette of at most n colours of packed RGB pixels.
std::vector<RgbColour> quantisePalette(const uint8_t* rgb, size_t pixelCount, int n);

}  // namespace pixmara
