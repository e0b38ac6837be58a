#pragma once
// Nearest-colour match: the distance of a candidate is the sum of the
// absolute red, green and blue differences; the search starts with a best
// distance of 999 and takes a candidate only when it is strictly nearer, so
// among equally near candidates the lowest index wins.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmara {

inline int colourDistance(uint32_t a, uint32_t b) {
    const int dr = int(a & 0xFF) - int(b & 0xFF);
    const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    const int db = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    return (dr < 0 ? -dr : dr) + (dg < 0 ? -dg : dg) + (db < 0 ? -db : db);
}

// The index among candidates[0 .. count-1] nearest to colour (colour
// references, red in the low byte); 0 when count is 0.
int nearestColourIndex(const uint32_t* candidates, int count, uint32_t colour);

// The same, skipping candidates first .. last; -1 when none is left.
int nearestColourIndexOutside(const uint32_t* candidates, int count, uint32_t colour, int first, int last);

// map[i] = nearestColourIndex(to, toCount, from[i]) for every i of from.
std::array<uint8_t, 256> nearestColourTable(const std::array<uint32_t, 256>& from,
                                            const std::array<uint32_t, 256>& to, int toCount);

// Answers nearest-colour questions for many pixels against one list of
// candidates: every colour is looked up once and remembered.
class NearestColourCache {
public:
    NearestColourCache(const uint32_t* candidates, int count);
    uint8_t indexOf(uint32_t colour);

private:
    std::vector<uint32_t> candidates_;
    // One byte per 24-bit colour plus a bit set per colour already answered.
    std::vector<uint8_t> answers_;
    std::vector<uint64_t> known_;
};

}  // namespace pixmara
