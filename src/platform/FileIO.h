#pragma once
// Whole-file reading and atomic writing. A write goes to a temporary file
// in the target's folder and is renamed over the target, so a failed save
// leaves the old file exactly as it was.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pixmara::platform {

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Path helpers on "/"-separated paths.
std::string folderOf(const std::string& path);     // up to the last "/", without it
std::string fileNameOf(const std::string& path);   // after the last "/"
std::string extensionOf(const std::string& path);  // lower-cased, without the dot; "" if none
std::string homeFolder();
std::string toLowerAscii(std::string text);
bool folderExists(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace pixmara::platform
