// The table of formats: every row is found by each of its extensions, the
// Save As rows sit in the dialog's order with their button ids, and a row
// that Save As offers can be checked and (but for AVI) written.

#include <gtest/gtest.h>

#include "formats/DocumentLoad.h"
#include "formats/FileFormats.h"
#include "formats/SaveAsRules.h"

namespace pixmara {
namespace {

TEST(FileFormats, EveryExtensionLeadsBackToItsRowInAnyCase) {
    for (const FileFormat& format : fileFormats()) {
        for (const char* extension : format.extensions) {
            if (!extension) continue;
            SCOPED_TRACE(extension);
            EXPECT_EQ(formatForExtension(extension), &format);
            std::string upper = std::string(".") + extension;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(formatForExtension(upper), &format);
            EXPECT_EQ(formatForPath(std::string("/a.b/Picture.") + extension), &format);
        }
    }
    EXPECT_EQ(formatForExtension("xyz"), nullptr);
    EXPECT_EQ(formatForPath("/pictures.png/noextension"), nullptr);
}

TEST(FileFormats, SaveAsChoicesFollowTheDialog) {
    struct Choice {
        const char* name;
        int controlId;
    };
    const Choice dialog[] = {{"PMX", 1800}, {"BMP", 1801}, {"JPG", 1802}, {"GIF", 1803}, {"TGA", 1054}, {"TIF", 1053},
                             {"PNG", 1804}, {"ICO", 1058}, {"CUR", 1835}, {"PCX", 1052}, {"WBMP", 1055}, {"AVI", 1056}};
    ASSERT_EQ(std::size(dialog), size_t(kSaveFormatCount));
    for (int choice = 0; choice < kSaveFormatCount; ++choice) {
        const FileFormat& format = saveFormatInfo(choice);
        SCOPED_TRACE(format.name);
        EXPECT_STREQ(format.name, dialog[choice].name);
        EXPECT_EQ(format.saveAsControlId, dialog[choice].controlId);
        EXPECT_EQ(format.saveAsChoice(), choice);
        EXPECT_TRUE(format.checkSaveAs);
        EXPECT_TRUE(format.writable() || format.id == FormatId::Avi);
    }
    // TIM2 is read, never offered.
    EXPECT_EQ(fileFormat(FormatId::Tim2).saveAsChoice(), -1);
    EXPECT_TRUE(isLoadableExtension("tm2"));
    EXPECT_FALSE(isOpenableExtension("tm2"));
}

TEST(FileFormats, OpenAcceptsTheExtensionsOfTheOpenCommand) {
    for (const char* extension :
         {"bmp", "jpg", "pmx", "jpeg", "gif", "ico", "cur", "png", "tga", "wbmp", "avi", "tif", "tiff", "pcx"})
        EXPECT_TRUE(isOpenableExtension(extension)) << extension;
    EXPECT_FALSE(isOpenableExtension("pal"));
}

}  // namespace
}  // namespace pixmara
