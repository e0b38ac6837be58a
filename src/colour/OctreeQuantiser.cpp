#include "colour/OctreeQuantiser.h"

#include <algorithm>
#include <queue>
#include <tuple>

namespace pixmara {

namespace {

// The 15-bit leaf path of a colour: five bits of red, then green, then blue.
inline int cellOf(uint8_t r, uint8_t g, uint8_t b) {
    return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
}

// Which of the eight children a colour goes to below a node at `level`
// (0 for the root): one bit of each channel, most significant first.
inline int childOf(int r, int g, int b, int level) {
    const int bit = 7 - level;
    return (((r >> bit) & 1) << 2) | (((g >> bit) & 1) << 1) | ((b >> bit) & 1);
}

}  // namespace

OctreeQuantiser::OctreeQuantiser() : cells_(size_t(kCells)) {}

void OctreeQuantiser::add(const uint8_t* rgb, size_t pixelCount) {
    Cell* cells = cells_.data();
    for (size_t i = 0; i < pixelCount; ++i, rgb += 3) {
        Cell& c = cells[cellOf(rgb[0], rgb[1], rgb[2])];
        c.red += rgb[0];
        c.green += rgb[1];
        c.blue += rgb[2];
        ++c.count;
    }
}

void OctreeQuantiser::build() {
    nodes_.clear();
    nodes_.emplace_back();
    for (int cell = 0; cell < kCells; ++cell) {
        const Cell& c = cells_[size_t(cell)];
        if (c.count == 0) continue;
        // The cell's path expressed as the top bits of each channel.
        const int r = (cell >> 10) << 3, g = ((cell >> 5) & 31) << 3, b = (cell & 31) << 3;
        int node = 0;
        for (int level = 0; level < kDepth; ++level) {
            const int child = childOf(r, g, b, level);
            int next = nodes_[size_t(node)].children[child];
            if (next < 0) {
                next = int(nodes_.size());
                Node fresh;
                fresh.parent = node;
                fresh.depth = uint8_t(level + 1);
                nodes_.push_back(fresh);
                nodes_[size_t(node)].children[child] = next;
                ++nodes_[size_t(node)].childCount;
            }
            node = next;
        }
        Node& leaf = nodes_[size_t(node)];
        leaf.red = c.red;
        leaf.green = c.green;
        leaf.blue = c.blue;
        leaf.count = c.count;
        leaf.holdsPixels = true;
    }
}

void OctreeQuantiser::fold(int target) {
    // Candidates are nodes that hold pixels and have no children left. On
    // equal counts the deeper node goes first, then the older one.
    using Key = std::tuple<uint64_t, int, int>;  // count, -depth, node
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> queue;
    int holders = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (!n.holdsPixels) continue;
        ++holders;
        if (n.childCount == 0) queue.emplace(n.count, -int(n.depth), int(i));
    }
    while (holders > target && !queue.empty()) {
        const int index = std::get<2>(queue.top());
        queue.pop();
        Node& leaf = nodes_[size_t(index)];
        if (leaf.parent < 0) break;  // the root holds everything
        Node& parent = nodes_[size_t(leaf.parent)];
        parent.red += leaf.red;
        parent.green += leaf.green;
        parent.blue += leaf.blue;
        parent.count += leaf.count;
        for (int32_t& child : parent.children)
            if (child == index) child = -1;
        --parent.childCount;
        leaf.holdsPixels = false;
        if (parent.holdsPixels) --holders;  // two holders became one
        parent.holdsPixels = true;
        if (parent.childCount == 0) queue.emplace(parent.count, -int(parent.depth), leaf.parent);
    }
}

std::vector<RgbColour> OctreeQuantiser::palette() {
    std::vector<RgbColour> colours;
    // Depth-first, children in path order: similar colours sit together.
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        Node& n = nodes_[size_t(index)];
        if (n.holdsPixels && n.count > 0) {
            const uint64_t half = n.count / 2;
            n.entry = int(colours.size());
            colours.push_back({uint8_t((n.red + half) / n.count), uint8_t((n.green + half) / n.count),
                               uint8_t((n.blue + half) / n.count)});
        }
        for (int child = 7; child >= 0; --child)
            if (n.children[child] >= 0) stack.push_back(n.children[child]);
    }
    return colours;
}

std::vector<RgbColour> OctreeQuantiser::reduce(int n) {
    build();
    fold(std::clamp(n, 1, 256));
    return palette();
}

int OctreeQuantiser::entryOf(uint8_t red, uint8_t green, uint8_t blue) const {
    if (nodes_.empty() || cells_[size_t(cellOf(red, green, blue))].count == 0) return -1;
    int node = 0;
    for (int level = 0; level < kDepth; ++level) {
        const int next = nodes_[size_t(node)].children[childOf(red, green, blue, level)];
        if (next < 0) break;
        node = next;
    }
    return nodes_[size_t(node)].entry;
}

std::vector<RgbColour> quantisePalette(const uint8_t* rgb, size_t pixelCount, int n) {
    OctreeQuantiser quantiser;
    quantiser.add(rgb, pixelCount);
    return quantiser.reduce(n);
}

}  // namespace pixmara
