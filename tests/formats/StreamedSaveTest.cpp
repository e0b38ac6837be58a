// Encoders writing through a ByteWriter that passes its bytes on as they
// come (to the file being saved): the bytes must be exactly those of an
// encoding held in memory, also where an encoder goes back to patch sizes
// and offsets in bytes already passed on; and a failed save leaves the
// old file and no temporary file behind.

#include <gtest/gtest.h>

#include <dirent.h>

#include "formats/AtomicFileSink.h"
#include "formats/FileFormats.h"
#include "formats/MagickReference.h"
#include "platform/FileIO.h"

namespace pixmara {
namespace {

class MemorySink final : public ByteSink {
public:
    std::vector<uint8_t> data;
    int appends = 0;
    bool append(const uint8_t* bytes, size_t n) override {
        data.insert(data.end(), bytes, bytes + n);
        ++appends;
        return true;
    }
    bool writeAt(uint64_t pos, const uint8_t* bytes, size_t n) override {
        if (pos + n > data.size()) return false;
        std::copy(bytes, bytes + n, data.begin() + ptrdiff_t(pos));
        return true;
    }
    bool readAt(uint64_t pos, uint8_t* bytes, size_t n) override {
        if (pos + n > data.size()) return false;
        std::copy(data.begin() + ptrdiff_t(pos), data.begin() + ptrdiff_t(pos + n), bytes);
        return true;
    }
};

// Noise, so that compressed formats stay larger than what a writer holds.
CodecImage noisePicture(int width, int height) {
    CodecImage image = test::makeTrueColourImage(width, height, false);
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.pixels.Row(y);
        for (int x = 0; x < width * 3; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = uint8_t(state >> 24);
        }
    }
    return image;
}

struct StreamCase {
    const char* name;
    FormatId format;
    int width, height, frames;
};

class StreamedEncodeTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamedEncodeTest, BytesPassedOnEqualTheBytesHeld) {
    const StreamCase& c = GetParam();
    CodecFile file;
    for (int i = 0; i < c.frames; ++i) file.images.push_back(noisePicture(c.width, c.height));
    ByteWriter held;
    ASSERT_TRUE(encodeWithCodec(c.format, file, held));

    MemorySink sink;
    ByteWriter passed(&sink);
    ASSERT_TRUE(encodeWithCodec(c.format, file, passed));
    ASSERT_TRUE(passed.finish());
    EXPECT_GT(sink.appends, 1);  // the writer really passed bytes on before the end
    EXPECT_EQ(sink.data.size(), held.size());
    EXPECT_TRUE(sink.data == held.bytes());
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamedEncodeTest,
                         ::testing::Values(StreamCase{"bmp", FormatId::Bmp, 1500, 1000, 1},
                                           StreamCase{"png", FormatId::Png, 1500, 1000, 1},
                                           StreamCase{"tiff_pages", FormatId::Tiff, 1100, 900, 3},
                                           StreamCase{"tga", FormatId::Tga, 1500, 1000, 1},
                                           StreamCase{"pcx", FormatId::Pcx, 1500, 1000, 1},
                                           StreamCase{"jpeg", FormatId::Jpeg, 3000, 2000, 1},
                                           StreamCase{"ico_many", FormatId::Ico, 255, 255, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

size_t filesIn(const std::string& folder) {
    size_t count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.' || (entry->d_name[1] && entry->d_name[1] != '.')) ++count;
        closedir(dir);
    }
    return count;
}

TEST(StreamedSave, FailureLeavesTheOldFileAndNoTemporaryFile) {
    test::TempFolder temp;
    const std::string path = temp.file("picture.bmp");
    ASSERT_TRUE(platform::writeFileAtomically(path, std::vector<uint8_t>{'o', 'l', 'd'}));
    // An encoder that fails after passing several megabytes on.
    EXPECT_FALSE(writeFileStreamed(path, [](ByteWriter& out) {
        out.fill(7, size_t(9) << 20);
        return false;
    }));
    EXPECT_EQ(*platform::readWholeFile(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(filesIn(temp.path()), 1u);

    // A success replaces it, with every byte and a patch into bytes passed on.
    EXPECT_TRUE(writeFileStreamed(path, [](ByteWriter& out) {
        out.u32(0);
        out.fill(7, size_t(9) << 20);
        out.patchU32(0, 0xA1B2C3D4);
        return true;
    }));
    const auto bytes = *platform::readWholeFile(path);
    ASSERT_EQ(bytes.size(), (size_t(9) << 20) + 4);
    EXPECT_EQ(bytes[0], 0xD4);
    EXPECT_EQ(bytes[3], 0xA1);
    EXPECT_EQ(bytes.back(), 7);
    EXPECT_EQ(filesIn(temp.path()), 1u);
}

}  // namespace
}  // namespace pixmara
