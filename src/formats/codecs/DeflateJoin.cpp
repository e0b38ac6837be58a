#include "formats/codecs/DeflateJoin.h"

#include <zlib.h>

namespace pixmara::png {

bool makeContinuable(std::vector<uint8_t>& stream) {
    if (stream.empty()) return false;
    // zlib's inflate stops at every block boundary with Z_BLOCK and tells
    // how many bits of the last byte it has not used: the next block's
    // header starts there. The header seen last is the final block's.
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = stream.data();
    z.avail_in = uInt(stream.size());
    size_t headerByte = 0;
    int headerBit = 1;
    bool inFinal = stream[0] & 1;
    bool whole = false;
    int unused = 0;  // bits of the last byte the final block leaves over
    uint8_t discard[1 << 15];
    for (;;) {
        z.next_out = discard;
        z.avail_out = sizeof discard;
        const int result = inflate(&z, Z_BLOCK);
        if (result != Z_OK && result != Z_STREAM_END) break;
        if (!(z.data_type & 128)) continue;
        const size_t used = size_t(z.next_in - stream.data());
        unused = z.data_type & 7;
        if (inFinal) {
            whole = z.avail_in == 0;
            break;
        }
        headerByte = unused ? used - 1 : used;
        headerBit = unused ? 0x100 >> unused : 1;
        if (headerByte >= stream.size()) break;
        inFinal = stream[headerByte] & headerBit;
    }
    inflateEnd(&z);
    if (!whole) return false;

    stream[headerByte] = uint8_t(stream[headerByte] & ~headerBit);
    if (unused == 0) return true;  // already at a byte boundary
    // An empty stored block: three header bits of zero (in the unused
    // bits, spilling into one more byte when fewer than three are left),
    // padding to the byte boundary, then length 0 and its complement.
    stream.back() = uint8_t(stream.back() & ((0x100 >> unused) - 1));
    if (unused < 3) stream.push_back(0);
    for (uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) stream.push_back(b);
    return true;
}

}  // namespace pixmara::png
