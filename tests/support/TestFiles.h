#pragma once
// Small helpers for tests: fixture paths, reading files, temporary folders.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pixmara::test {

// The fixture folder and the built converter, known to this one source file
// only: their absolute paths kept out of the others' compile flags lets a
// fresh checkout reuse compiled test objects.
std::string fixturePath(const std::string& relative);
std::string convertProgramPath();

std::vector<uint8_t> readFixture(const std::string& relative);

// A binary PPM (P6) as width, height and RGB bytes, top row first.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};
RgbImage readPpm(const std::string& path);

// A fresh empty folder under the system temporary folder, removed when the
// object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace pixmara::test
