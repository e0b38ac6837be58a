/*
 * Fixture and converter paths come from the PIXMARA_FIXTURES and PIXMARA_CONVERT_PROGRAM macros,
 * defined for this source file alone. The readers throw std::runtime_error for a missing fixture
 * or a file that is not an 8-bit P6 picture. TempFolder makes a uniquely named folder with mkdtemp
 * and removes it, contents and all, when destroyed.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace pixmara::test {

std::string fixturePath(const std::string& relative) { return std::string(PIXMARA_FIXTURES) + "/" + relative; }

std::string convertProgramPath() { return PIXMARA_CONVERT_PROGRAM; }

std::vector<uint8_t> readFixture(const std::string& relative) {
    std::ifstream in(fixturePath(relative), std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + relative);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RgbImage readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    RgbImage image;
    in >> magic >> image.width >> image.height >> maxValue;
    // Skips the single white-space byte that ends the header before the pixel bytes.
    in.get();
    if (magic != "P6" || maxValue != 255) throw std::runtime_error("not an 8-bit P6 file: " + path);
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
    return image;
}

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pixmara-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why the template's own buffer is passed.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace pixmara::test
