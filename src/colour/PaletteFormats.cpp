/*
 * Reads and writes palettes in Pixmara's own format, GIMP, JASC-PAL, Adobe colour tables and plain
 * hex lists. readPaletteColours picks a reader from the file's magic, its first text line, its
 * extension and its size, in that order. The text readers work on the lines from textLines and
 * collect colours through addColour. addColour keeps at most 256 colours but counts them all, and
 * finish turns that count into TooManyColours or NoColours. writePaletteColours writes at most 256
 * colours in the chosen format, as text or as bytes.
 */
#include "colour/PaletteFormats.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "colour/PaletteFile.h"

namespace pixmara {

namespace {

using Fault = PaletteFileRead::Fault;

// Builds a colour reference with red in the low byte: rgb(255, 128, 0) is 0x000080FF.
uint32_t rgb(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

// The lines of a text file without their line ends (LF, CRLF or CR) and
// without a leading byte-order mark.
std::vector<std::string_view> textLines(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // A CR followed by LF counts as one line end; a lone CR ends a line on its own, so
        // "a\r\nb\rc" gives a, b and c.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without an end is kept; a file ending in a line end adds no empty line after it.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Only spaces and tabs count as blanks.
bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal 0..255 at the front of s (after blanks); s moves past it.
std::optional<int> channel(std::string_view& s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    int value = 0, digits = 0;
    // At most four digits are read, so 00255 stops after 0025 and then fails on the digit left
    // behind, and 1000 fails the range test.
    while (!s.empty() && s.front() >= '0' && s.front() <= '9' && digits < 4) {
        value = value * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    if (digits == 0 || value > 255) return std::nullopt;
    // The number must end at a blank or at the end of the text, so "12a" is refused.
    if (!s.empty() && !isSpace(s.front())) return std::nullopt;
    return value;
}

std::optional<uint32_t> rgbLine(std::string_view line) {
    // Whatever follows the third number is ignored, as with the GIMP colour name in "255 0
    // 0\tRed".
    auto r = channel(line), g = channel(line), b = channel(line);
    if (!r || !g || !b) return std::nullopt;
    return rgb(*r, *g, *b);
}

// Colours are collected past 256 only to count them for the message.
void addColour(PaletteFileRead& read, uint32_t colour) {
    ++read.colourCount;
    if (read.colours.size() < size_t(kMaxPaletteColours)) read.colours.push_back(colour);
}

PaletteFileRead finish(PaletteFileRead read) {
    if (read.fault != Fault::None) return read;
    // A fault already set is kept; otherwise more than 256 colours, or none at all, becomes a
    // fault.
    if (read.colourCount > kMaxPaletteColours) read.fault = Fault::TooManyColours;
    else if (read.colourCount == 0) read.fault = Fault::NoColours;
    return read;
}

PaletteFileRead readGimp(const std::vector<std::string_view>& lines) {
    PaletteFileRead read;
    read.format = PaletteFormat::Gimp;
    // Reading starts after the "GIMP Palette" header line. Blank lines, comments and the Name: and
    // Columns: lines are skipped, and any other line must be a colour.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        if (line.substr(0, 5) == "Name:") {
            read.name = std::string(trimmed(line.substr(5)));
            continue;
        }
        if (line.substr(0, 8) == "Columns:") continue;
        const std::optional<uint32_t> c = rgbLine(line);
        // One bad line refuses the whole file.
        if (!c) return {Fault::NotAPalette};
        addColour(read, *c);
    }
    return finish(std::move(read));
}

PaletteFileRead readJasc(const std::vector<std::string_view>& lines) {
    PaletteFileRead read;
    read.format = PaletteFormat::Jasc;
    // The second line must be the version 0100 and the third the colour count.
    if (lines.size() < 3 || trimmed(lines[1]) != "0100") return {Fault::NotAPalette};
    std::string_view countText = trimmed(lines[2]);
    int count = 0;
    for (char c : countText) {
        // The count is checked before each digit is added, so it stays far below the int range
        // however many digits follow.
        if (c < '0' || c > '9' || count > 100000) return {Fault::NotAPalette};
        count = count * 10 + (c - '0');
    }
    if (countText.empty()) return {Fault::NotAPalette};
    size_t next = 3;
    // Exactly count colours are read, with blank lines between them skipped and any lines after
    // them ignored; a count of 0 ends as NoColours.
    for (int k = 0; k < count; ++k) {
        while (next < lines.size() && trimmed(lines[next]).empty()) ++next;
        if (next >= lines.size()) return {Fault::NotAPalette};
        const std::optional<uint32_t> c = rgbLine(trimmed(lines[next++]));
        if (!c) return {Fault::NotAPalette};
        addColour(read, *c);
    }
    return finish(std::move(read));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

PaletteFileRead readHex(const std::vector<std::string_view>& lines) {
    PaletteFileRead read;
    read.format = PaletteFormat::Hex;
    for (std::string_view line : lines) {
        line = trimmed(line);
        if (line.empty()) continue;
        // A leading # is optional, and six hex digits in red, green, blue order must follow:
        // "#FF8000" gives 0x000080FF.
        if (line.front() == '#') line.remove_prefix(1);
        if (line.size() != 6) return {Fault::NotAPalette};
        int v[6];
        for (int i = 0; i < 6; ++i)
            if ((v[i] = hexDigit(line[size_t(i)])) < 0) return {Fault::NotAPalette};
        addColour(read, rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]));
    }
    return finish(std::move(read));
}

PaletteFileRead readAct(std::span<const uint8_t> bytes) {
    PaletteFileRead read;
    read.format = PaletteFormat::Act;
    int count = 256;
    // Only the 772-byte form stores a count, big-endian in bytes 768 and 769; the 768-byte form
    // always holds 256 colours. The last two bytes are not read.
    if (bytes.size() == 772) {
        const int stored = (bytes[768] << 8) | bytes[769];
        // Some writers store 0 for a full table; a count beyond 256 is not a colour table.
        if (stored > 256) return {Fault::NotAPalette};
        if (stored > 0) count = stored;
    }
    // count is at most 256, so the reads stay within the first 768 bytes, which both accepted
    // sizes hold.
    for (int i = 0; i < count; ++i) addColour(read, rgb(bytes[size_t(i * 3)], bytes[size_t(i * 3 + 1)], bytes[size_t(i * 3 + 2)]));
    return finish(std::move(read));
}

}  // namespace

PaletteFileRead readPaletteColours(std::span<const uint8_t> bytes, const std::string& extension) {
    // The magic is tested first, so a file that has it but is too short is refused rather than
    // tried as another format.
    if (hasPaletteFileMagic(bytes)) {
        const auto colours = decodePaletteFile(bytes);
        if (!colours) return {Fault::NotAPalette};
        PaletteFileRead read;
        read.format = PaletteFormat::Pixmara;
        read.colours.assign(colours->begin(), colours->end());
        read.colourCount = 256;
        return read;
    }
    const std::vector<std::string_view> lines = textLines(bytes);
    const std::string_view first = lines.empty() ? std::string_view() : trimmed(lines.front());
    if (first == "GIMP Palette") return readGimp(lines);
    if (first == "JASC-PAL") return readJasc(lines);
    const bool actSize = bytes.size() == 768 || bytes.size() == 772;
    // With the act extension only the two colour-table sizes are accepted, and no text reading is
    // tried.
    if (extension == "act") return actSize ? readAct(bytes) : PaletteFileRead{Fault::NotAPalette};
    // Any other file is tried as a hex list first.
    PaletteFileRead hex = readHex(lines);
    // A colour table of the right size that is not a hex list.
    if (!hex.ok() && hex.fault == Fault::NotAPalette && actSize && extension != "hex") return readAct(bytes);
    return hex;
}

PaletteFormat exportFormatForExtension(const std::string& extension) {
    // pal exports as JASC-PAL, not as Pixmara's own file; an unknown extension gives GIMP.
    if (extension == "pal") return PaletteFormat::Jasc;
    if (extension == "act") return PaletteFormat::Act;
    if (extension == "hex") return PaletteFormat::Hex;
    return PaletteFormat::Gimp;
}

std::vector<uint8_t> writePaletteColours(const std::vector<uint32_t>& colours, PaletteFormat format,
                                         const std::string& name) {
    const size_t n = std::min(colours.size(), size_t(kMaxPaletteColours));
    std::string text;
    char line[64];
    auto channels = [&](size_t i, const char* pattern) {
        const uint32_t c = colours[i];
        // Each pattern takes red, green and blue in that order.
        std::snprintf(line, sizeof line, pattern, int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        text += line;
    };
    switch (format) {
    case PaletteFormat::Pixmara: {
        std::array<uint32_t, 256> all{};
        // The Pixmara form always holds 256 entries, and those beyond n are written as zero.
        for (size_t i = 0; i < n; ++i) all[i] = colours[i];
        return encodePaletteFile(all);
    }
    case PaletteFormat::Act: {
        std::vector<uint8_t> bytes(768, 0);
        for (size_t i = 0; i < n; ++i) {
            bytes[i * 3] = uint8_t(colours[i]);
            bytes[i * 3 + 1] = uint8_t(colours[i] >> 8);
            bytes[i * 3 + 2] = uint8_t(colours[i] >> 16);
        }
        // A full table is written as the plain 768-byte form; fewer entries add the four-byte
        // trailer, so 16 colours give 0, 16, 0xFF, 0xFF.
        if (n < 256) {
            // The longer form says how many entries are real; no transparent entry.
            bytes.insert(bytes.end(), {uint8_t(n >> 8), uint8_t(n), 0xFF, 0xFF});
        }
        return bytes;
    }
    case PaletteFormat::Jasc:
        // JASC lines end in CRLF, and the count line holds n.
        text = "JASC-PAL\r\n0100\r\n" + std::to_string(n) + "\r\n";
        for (size_t i = 0; i < n; ++i) channels(i, "%d %d %d\r\n");
        break;
    case PaletteFormat::Hex:
        // Hex entries are lowercase with no #: red 255, green 128, blue 0 gives ff8000.
        for (size_t i = 0; i < n; ++i) channels(i, "%02x%02x%02x\n");
        break;
    case PaletteFormat::Gimp:
        // An empty name is written as Pixmara.
        text = "GIMP Palette\nName: " + (name.empty() ? std::string("Pixmara") : name) + "\nColumns: 16\n#\n";
        for (size_t i = 0; i < n; ++i) channels(i, "%3d %3d %3d\tUntitled\n");
        break;
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace pixmara
