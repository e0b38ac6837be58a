#pragma once
// What a photo carries besides its pixels and keeps when it is saved again
// as a photo: the camera's EXIF block and the colour profile.

#include <cstdint>
#include <vector>

namespace pixmara {

struct PhotoMetadata {
    std::vector<uint8_t> exif;  // a JPEG APP1 segment's data: "Exif\0\0" and its TIFF block
    std::vector<uint8_t> icc;   // an ICC colour profile
    bool empty() const { return exif.empty() && icc.empty(); }
    // The profile describes RGB colours (its data colour space, bytes 16 to
    // 19 of the header): the only kind our JPEG and PNG files can carry, as
    // they are written in RGB whatever the photo was.
    bool rgbProfile() const { return icc.size() >= 128 && icc[16] == 'R' && icc[17] == 'G' && icc[18] == 'B' && icc[19] == ' '; }
};

}  // namespace pixmara
