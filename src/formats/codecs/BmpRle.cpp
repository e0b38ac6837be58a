#include "formats/codecs/BmpRle.h"

namespace pixmara::codec {

bool decodeBmpRle(std::span<const uint8_t> data, int bitsPerPixel, bool topDown, COXDIB& indices) {
    const int64_t width = indices.Width(), height = indices.Height();
    const bool four = bitsPerPixel == 4;
    size_t pos = 0;
    int64_t x = 0, r = 0;  // r counts rows in file order
    auto put = [&](uint8_t value) {
        if (x < width && r < height) {
            const int y = int(topDown ? r : height - 1 - r);
            indices.Row(y)[x] = value;
        }
        ++x;
    };
    while (r < height) {
        if (data.size() - pos < 2) return false;
        const uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // A run of one byte (RLE8) or of two alternating nibbles (RLE4).
            for (int i = 0; i < count && x < width; ++i)
                put(four ? uint8_t((i & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++r;
            break;
        case 1:  // end of bitmap
            return true;
        case 2: {  // move right and up by the next two bytes
            if (data.size() - pos < 2) return false;
            x += data[pos];
            r += data[pos + 1];
            pos += 2;
            break;
        }
        default: {  // a literal run of `value` pixels, padded to 16 bits
            const size_t bytes = four ? (size_t(value) + 1) / 2 : size_t(value);
            const size_t padded = bytes + (bytes & 1);
            if (data.size() - pos < padded) return false;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = data[pos + (four ? size_t(i) / 2 : size_t(i))];
                put(four ? uint8_t((i & 1) ? (b & 15) : (b >> 4)) : b);
            }
            pos += padded;
            break;
        }
        }
    }
    return true;
}

}  // namespace pixmara::codec
