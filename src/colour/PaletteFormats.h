#pragma once
// The palette files artists already have, read and written by one code
// for the editor's Import/Export Palette and the converter's --palette:
//   GIMP palette (.gpl)      "GIMP Palette", optional Name:/Columns:, "#" comments, "R G B [name]" lines
//   JASC-PAL (.pal, text)    "JASC-PAL", "0100", the count, then "R G B" lines
//   Adobe Color Table (.act) 256 RGB triples (768 bytes), optionally a big-endian
//                            count and transparent index (772 bytes)
//   hex list (.hex)          one RRGGBB a line (a leading "#" is allowed)
// and our own .pal (PaletteFile.h), whose 256 entries are all taken.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmara {

enum class PaletteFormat { Pixmara, Gimp, Jasc, Act, Hex };

inline constexpr int kMaxPaletteColours = 256;

struct PaletteFileRead {
    enum class Fault { None, NotAPalette, TooManyColours, NoColours };
    Fault fault = Fault::None;
    PaletteFormat format = PaletteFormat::Gimp;
    std::vector<uint32_t> colours;  // colour references in file order, at most 256 when fault is None
    int colourCount = 0;            // colours the file holds (also when there are too many)
    std::string name;               // a GIMP palette's Name:, if any
    bool ok() const { return fault == Fault::None; }
};

// Reads any of the formats above, recognised by content first (magic lines
// and sizes); `extension` (lower case, no dot) settles what content alone
// cannot, an .act file and a hex list.
PaletteFileRead readPaletteColours(std::span<const uint8_t> bytes, const std::string& extension);

// The format an export writes for a file name's extension; Gimp for names
// without a known one. ".pal" exports JASC-PAL, the format other programs read.
PaletteFormat exportFormatForExtension(const std::string& extension);

// Writes colours (at most 256) in a format; Pixmara pads to 256 entries.
std::vector<uint8_t> writePaletteColours(const std::vector<uint32_t>& colours, PaletteFormat format,
                                         const std::string& name);

}  // namespace pixmara
