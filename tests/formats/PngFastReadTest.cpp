// The quick reader of photo PNGs gives what libpng gives: the same pixels
// and alpha for files written by ImageMagick with every row filter, with
// alpha, large, interlaced or 16-bit (those it leaves to libpng), and the
// same refusal for every damaged file.

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/MagickReference.h"
#include "formats/codecs/Codecs.h"
#include "formats/codecs/PngFastRead.h"
#include "platform/FileIO.h"
#include "support/ConvertProgram.h"

using namespace pixmara;

namespace {

// Reads a PNG chunk length, which the format stores with the most significant byte first.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Both readers agree: both fail, or both give the same picture.
void expectSameAsLibpng(const std::vector<uint8_t>& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    const Decoded<CodecFile> quick = decodePng(bytes);
    const Decoded<CodecFile> full = decodePngThroughLibpng(bytes);
    // Both readers must succeed or both must fail. On failure the quick path must also give
    // libpng's exact error text.
    ASSERT_EQ(bool(quick), bool(full));
    if (!full) {
        EXPECT_EQ(quick.error().describe(), full.error().describe());
        return;
    }
    // One image is expected; depth, transparent index, colour, alpha presence and alpha values are
    // then compared with no tolerance.
    ASSERT_EQ(quick->images.size(), 1u);
    const CodecImage& a = quick->images[0];
    const CodecImage& b = full->images[0];
    EXPECT_EQ(a.bitDepth, b.bitDepth);
    EXPECT_EQ(a.transparentIndex, b.transparentIndex);
    EXPECT_EQ(test::maxDifference(test::rgbOf(a), test::rgbOf(b)), 0);
    EXPECT_EQ(a.alpha.has_value(), b.alpha.has_value());
    EXPECT_EQ(test::maxDifference(test::alphaOf(a), test::alphaOf(b)), 0);
}

}  // namespace

TEST(PngFastRead, GivesWhatLibpngGivesForFilesFromImageMagick) {
    test::TempFolder temp;
    const std::string rose = test::fixturePath("photo/rose.png");
    // quick says whether png::readCommonPng must accept the file; decodePng must match libpng
    // either way.
    struct Case {
        const char* name;
        std::string options;
        bool quick;  // the quick reader takes it
    };
    std::vector<Case> cases;
    // Filters 0 to 5 on 8-bit RGB, colour type 2, one file each.
    for (int filter = 0; filter <= 5; ++filter)
        cases.push_back({"filter", "-define png:compression-filter=" + std::to_string(filter) +
                                       " -define png:color-type=2 -define png:bit-depth=8", true});
    // Makes alpha rise with the column (i / w), so each column has its own alpha and the filters
    // see a changing fourth byte.
    const std::string alpha = " -alpha set -channel A -fx 'i/w' +channel";
    for (int filter : {0, 1, 3, 4, 5})
        cases.push_back({"filter with alpha", alpha + " -define png:compression-filter=" + std::to_string(filter) +
                                                  " -define png:color-type=6 -define png:bit-depth=8", true});
    // The ! makes ImageMagick ignore the aspect ratio; at 1900 by 1300 the image data spans many
    // chunks.
    cases.push_back({"large, many image chunks", "-resize 1900x1300! -define png:color-type=2", true});
    // A 333-pixel RGBA row is 1332 bytes plus its filter byte.
    cases.push_back({"odd width", "-resize 333x77! -define png:color-type=6" + alpha, true});
    // This case and the two after it must be declined by readCommonPng.
    cases.push_back({"interlaced", "-interlace PNG -define png:color-type=2", false});
    cases.push_back({"16-bit", "-define png:bit-depth=16 -define png:color-type=2", false});
    cases.push_back({"grey", "-colorspace gray -define png:color-type=0", false});
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes its own file, numbered by n.
        const std::string path = temp.file("case" + std::to_string(n++) + ".png");
        ASSERT_TRUE(test::runConvert("'" + rose + "' " + c.options + " '" + path + "'")) << c.options;
        const auto bytes = platform::readWholeFile(path);
        ASSERT_TRUE(bytes);
        CodecImage image;
        // readCommonPng's result must equal c.quick. The picture it fills is checked against
        // ImageMagick only for files it takes.
        EXPECT_EQ(png::readCommonPng(*bytes, image), c.quick) << c.name << " " << c.options;
        expectSameAsLibpng(*bytes, std::string(c.name) + " " + c.options);
        // The picture is ImageMagick's own, too.
        if (c.quick) {
            EXPECT_EQ(test::maxDifference(test::rgbOf(image), test::magickRgb(temp, path)), 0) << c.options;
        }
    }
}

TEST(PngFastRead, DamagedFilesAreRefusedAsLibpngRefusesThem) {
    test::TempFolder temp;
    const std::string path = temp.file("photo.png");
    ASSERT_TRUE(test::runConvert("'" + test::fixturePath("photo/rose.png") +
                                 "' -resize 300x200! -define png:color-type=2 '" + path + "'"));
    const std::vector<uint8_t> good = *platform::readWholeFile(path);
    // Where the first image chunk's data starts.
    size_t idat = 8;
    while (std::memcmp(good.data() + idat + 4, "IDAT", 4) != 0) idat += 12 + bigEndian32(good.data() + idat);
    // Each chunk is 4 bytes of length, 4 of type, its data and a 4-byte CRC, so the scan steps 12
    // + length from just past the 8-byte signature; idatLength is the first IDAT's data size.
    const uint32_t idatLength = bigEndian32(good.data() + idat);
    // Recomputes a chunk's CRC-32 over its type and data, bit by bit with the reflected
    // polynomial, and stores it big-endian after the data. The chunk check then no longer catches
    // a change inside the chunk. It works on a copy and returns it.
    auto withCrcFixed = [](std::vector<uint8_t> bytes, size_t chunk) {
        const uint32_t length = bigEndian32(bytes.data() + chunk);
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = chunk + 4; i < chunk + 8 + length; ++i) {
            crc ^= bytes[i];
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        crc ^= 0xFFFFFFFFu;
        for (int k = 0; k < 4; ++k) bytes[chunk + 8 + length + size_t(k)] = uint8_t(crc >> (24 - 8 * k));
        return bytes;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    // The cuts are half way; 13 bytes short, which reaches one byte past the 12-byte IEND; and at
    // byte 40, seven bytes past the header chunk that ends at 33.
    for (size_t cut : {good.size() / 2, good.size() - 13, size_t(40)})
        damaged.emplace_back("cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(cut)));
    auto flipped = good;
    // Changes a byte in the middle of the first IDAT's data and leaves its CRC stale.
    flipped[idat + 8 + idatLength / 2] ^= 0x5A;
    damaged.emplace_back("a byte of the image stream changed", flipped);
    // With the CRC made right, only the compressed stream is wrong.
    damaged.emplace_back("... and its checksum made right", withCrcFixed(flipped, idat));
    auto header = good;
    // IHDR data starts at 16 (8 signature bytes, 4 length, 4 type), and its ninth byte is the bit
    // depth.
    header[16 + 8] = 7;  // bit depth
    damaged.emplace_back("bit depth 7, checksum made right", withCrcFixed(header, 8));
    auto crc = good;
    // Flips the lowest bit of the first IDAT's stored CRC.
    crc[idat + 8 + idatLength] ^= 1;
    damaged.emplace_back("an image chunk's checksum wrong", crc);
    auto trailing = good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    damaged.emplace_back("bytes after the end", trailing);
    // The zlib stream's own checksum (the last 4 bytes of the image data).
    size_t lastIdat = idat;
    // Walks every chunk up to IEND and keeps the offset of the last IDAT.
    for (size_t at = idat; std::memcmp(good.data() + at + 4, "IEND", 4) != 0; at += 12 + bigEndian32(good.data() + at))
        if (std::memcmp(good.data() + at + 4, "IDAT", 4) == 0) lastIdat = at;
    auto adler = good;
    // The last data byte of the last IDAT is the last byte of the zlib Adler-32.
    adler[lastIdat + 8 + bigEndian32(good.data() + lastIdat) - 1] ^= 0xFF;
    damaged.emplace_back("stream checksum wrong, chunk checksum right", withCrcFixed(adler, lastIdat));
    // Each damaged copy must meet the same fate in both readers.
    for (const auto& [what, bytes] : damaged) expectSameAsLibpng(bytes, what);

    // Every PNG fixture of the tree, damaged ones included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::fixturePath("")))
        if (entry.path().extension() == ".png")
            expectSameAsLibpng(*platform::readWholeFile(entry.path().string()), entry.path().string());
}

TEST(PngFastRead, UnknownRowFilterIsRefused) {
    std::vector<uint8_t> rows = {5, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    // Filter type 5 is outside PNG's 0 to 4, so unfiltering this one 3-byte row must fail.
    EXPECT_FALSE(png::unfilterRows(rows.data(), 3, 1, 3));
    rows = {1, 1, 2, 3, 4, 5, 6, 99, 98, 97, 96, 95, 94, 93, 92};  // Sub over two pixels; the spare bytes stay
    // From the trace, the arguments read as six bytes per row, one row and three bytes per pixel.
    // Sub adds the byte three back: 4+1=5, 5+2=7, 6+3=9. The first pixel keeps 1, 2, 3 and the
    // filter byte stays 1.
    ASSERT_TRUE(png::unfilterRows(rows.data(), 6, 1, 3));
    EXPECT_EQ(rows, (std::vector<uint8_t>{1, 1, 2, 3, 5, 7, 9, 99, 98, 97, 96, 95, 94, 93, 92}));
}
