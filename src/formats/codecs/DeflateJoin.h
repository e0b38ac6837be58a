#pragma once
// Joining raw deflate streams compressed apart into one stream: every
// piece but the last loses its final-block flag and is brought to a byte
// boundary with an empty stored block, so the next piece's first block
// follows it directly.

#include <cstdint>
#include <vector>

namespace pixmara::png {

// Makes a complete raw deflate stream one that continues. False when the
// bytes are not a valid deflate stream.
bool makeContinuable(std::vector<uint8_t>& stream);

}  // namespace pixmara::png
