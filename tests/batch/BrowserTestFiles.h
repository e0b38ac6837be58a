/*
 * Small file helpers for the browser tests: write or read a whole file in binary mode, test
 * whether a path exists, and build the bytes of a one-colour 24-bit BMP that writeBytes can put on
 * disk as a real picture.
 */
#pragma once
// Files for the browser's tests: empty files by name and small real BMPs.

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pixmara::test {

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // An existing file is cut to zero length first; if the path cannot be opened, the write does
    // nothing and reports no error.
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void touchFile(const std::string& path, const std::string& text = {}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool pathExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow a final symbolic link, so a link whose target is gone still counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// A 24-bit BMP of one colour, bottom-up rows padded to four bytes.
inline std::vector<uint8_t> bmpBytes(int width, int height, uint8_t blue = 40, uint8_t green = 90, uint8_t red = 200) {
    // Each row is rounded up to a multiple of four bytes: width 5 gives 15 bytes of pixels and a
    // stride of 16.
    const uint32_t stride = uint32_t((width * 3 + 3) / 4 * 4);
    const uint32_t pixels = stride * uint32_t(height);
    std::vector<uint8_t> b;
    auto u16 = [&b](uint32_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    b.push_back('B');
    b.push_back('M');
    u32(54 + pixels);
    u32(0);
    u32(54);
    u32(40);
    u32(uint32_t(width));
    u32(uint32_t(height));
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.push_back(blue);
            b.push_back(green);
            b.push_back(red);
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

}  // namespace pixmara::test
