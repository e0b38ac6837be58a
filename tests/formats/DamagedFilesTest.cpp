// Damaged files fail cleanly: every reader, given a fixture cut short,
// with bytes changed or with a header claiming a huge picture, returns
// nothing or a sane image, never crashes or reads out of bounds.

#include <gtest/gtest.h>

#include "formats/MagickReference.h"
#include "formats/FileFormats.h"
#include "formats/codecs/Codecs.h"

namespace pixmara {
namespace {

struct DamageCase {
    FormatId format;
    const char* fixture;
    // GIF: a file cut between frames gives the frames before the cut.
    bool wholeFramesKept = false;
    // TIFF: the last bytes may be tag values nothing needs.
    bool tailMatters = true;
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

bool sane(const Decoded<CodecFile>& file) {
    if (!file) return true;
    for (const CodecImage& image : file->images)
        if (!imageSizeAllowed(image.width(), image.height())) return false;
    return !file->images.empty();
}

TEST_P(DamagedFileTest, CutShortFails) {
    const auto& c = GetParam();
    const auto bytes = test::readFixture(c.fixture);
    ASSERT_TRUE(decodeWithCodec(c.format, bytes)) << "the intact file reads";
    const size_t intactFrames = decodeWithCodec(c.format, bytes)->images.size();
    std::vector<size_t> cuts = {0, 5, bytes.size() / 4, bytes.size() / 2};
    if (c.tailMatters) cuts.push_back(bytes.size() - 30);
    for (size_t keep : cuts) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::min(keep, bytes.size()));
        const auto file = decodeWithCodec(c.format, cut);
        if (c.wholeFramesKept && file) {
            EXPECT_LT(file->images.size(), intactFrames) << "kept " << keep;
        } else {
            EXPECT_FALSE(file) << "kept " << keep << " of " << bytes.size();
        }
    }
}

TEST_P(DamagedFileTest, ChangedBytesNeverCrash) {
    const auto& c = GetParam();
    const auto bytes = test::readFixture(c.fixture);
    uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        auto damaged = bytes;
        for (int k = 0; k < 4; ++k) {
            state = state * 1103515245u + 12345u;
            damaged[(state >> 8) % damaged.size()] ^= uint8_t(state >> 24 | 1);
        }
        EXPECT_TRUE(sane(decodeWithCodec(c.format, damaged)));
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedFileTest,
                         ::testing::Values(DamageCase{FormatId::Png, "png/rgba.png"},
                                           DamageCase{FormatId::Png, "png/palette_trns.png"},
                                           DamageCase{FormatId::Jpeg, "jpeg/baseline.jpg"},
                                           DamageCase{FormatId::Jpeg, "jpeg/progressive.jpg"},
                                           DamageCase{FormatId::Gif, "gif/anim_local.gif", true},
                                           DamageCase{FormatId::Tiff, "tiff/multipage.tif", false, false},
                                           DamageCase{FormatId::Tiff, "tiff/rgba_deflate.tif", false, false},
                                           DamageCase{FormatId::Ico, "ico/multi.ico"},
                                           DamageCase{FormatId::Ico, "ico/palette_masked.ico"}),
                         [](const auto& info) {
                             std::string name = info.param.fixture;
                             name = name.substr(name.find('/') + 1);
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

// Headers that claim pictures far larger than the data could hold are
// refused before anything that size is allocated.
TEST(DamagedFiles, HugeClaimedSizesAreRefused) {
    {
        auto png = test::readFixture("png/grey8.png");
        // IHDR width and height at bytes 16..23; the CRC no longer matches
        // either, which libpng also reports.
        const uint8_t huge[8] = {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF};
        std::copy(huge, huge + 8, png.begin() + 16);
        EXPECT_FALSE(decodePng(png));
    }
    {
        // A GIF whose one frame claims 65535 x 65535 pixels in a few bytes.
        std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0,
                                    0, 0, 0, 255, 255, 255, 0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0,
                                    2, 2, 0x4C, 0x01, 0, 0x3B};
        EXPECT_FALSE(decodeGif(gif));
    }
    {
        // An icon entry claiming 60000 x 60000 pixels.
        std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 40, 0, 0, 0, 22, 0, 0, 0};
        ByteWriter body;
        body.u32(40), body.i32(60000), body.i32(120000), body.u16(1), body.u16(32);
        body.fill(0, 24);
        ico.insert(ico.end(), body.bytes().begin(), body.bytes().end());
        EXPECT_FALSE(decodeIco(ico));
    }
}

}  // namespace
}  // namespace pixmara
