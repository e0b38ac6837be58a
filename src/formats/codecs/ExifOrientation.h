#pragma once
// The EXIF orientation of a photo: cameras store the sensor's rows as they
// came and say in tag 0x0112 how the picture is to be turned and mirrored
// for showing (1 as stored; 2 mirrored left to right; 3 turned half way; 4
// mirrored top to bottom; 5 mirrored along the main diagonal; 6 turned a
// quarter clockwise; 7 mirrored along the other diagonal; 8 turned a
// quarter anticlockwise).

#include <cstdint>
#include <span>
#include <vector>

#include "image/COXDIB.h"

namespace pixmara {

// Whether a JPEG APP1 segment's data is an EXIF block ("Exif\0\0" first).
bool isExifSegment(std::span<const uint8_t> app1);

// The orientation in a JPEG APP1 segment's data ("Exif\0\0" and a TIFF
// block); 1 when the segment is not EXIF, holds no such tag, or is damaged.
// Every offset is checked against the segment.
int exifOrientation(std::span<const uint8_t> app1);

// A copy of an APP1 segment's data whose orientation tag, if it has one,
// says 1 (as stored); anything else is copied as it is.
std::vector<uint8_t> exifShownUpright(const std::vector<uint8_t>& app1);

// The stored picture as it is to be shown for an orientation of 2 to 8
// (width and height exchanged for 5 to 8); 8- and 24-bit pictures. False
// for any other orientation or depth, or without memory.
bool orientForShowing(const COXDIB& stored, int orientation, COXDIB& out);

}  // namespace pixmara
