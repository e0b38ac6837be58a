// Reading whole files and the atomic save: what is not a readable regular
// file fails at once and cleanly; a save never replaces a file the user
// could not write, writes through symbolic links and keeps the mode.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/FileIO.h"
#include "support/TestFiles.h"

namespace pixmara {
namespace {

using platform::ReadFault;

std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string contentOf(const std::string& path) {
    const auto bytes = platform::readWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

// Files that must not be read: each is made in a fresh folder.
struct Unreadable {
    const char* name;
    std::string (*make)(const test::TempFolder& temp);
    ReadFault fault;
};

const Unreadable kUnreadable[] = {
    {"Folder", [](const test::TempFolder& t) { return t.path(); }, ReadFault::NotAFile},
    {"FolderNamedLikeAPicture",
     [](const test::TempFolder& t) {
         ::mkdir(t.file("photo.png").c_str(), 0755);
         return t.file("photo.png");
     },
     ReadFault::NotAFile},
    // Reading a FIFO would wait for a writer for ever.
    {"Fifo",
     [](const test::TempFolder& t) {
         ::mkfifo(t.file("pipe.bmp").c_str(), 0644);
         return t.file("pipe.bmp");
     },
     ReadFault::NotAFile},
    // A sparse file that claims 2^40 bytes: refused before any allocation.
    {"HugeFile",
     [](const test::TempFolder& t) {
         const int fd = ::open(t.file("huge.bmp").c_str(), O_CREAT | O_WRONLY, 0644);
         EXPECT_EQ(::ftruncate(fd, off_t(1) << 40), 0);
         ::close(fd);
         return t.file("huge.bmp");
     },
     ReadFault::TooLarge},
    {"Missing", [](const test::TempFolder& t) { return t.file("gone.png"); }, ReadFault::NotFound},
};

TEST(ReadWholeFile, RefusesWhatIsNotAReadableRegularFile) {
    for (const Unreadable& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        test::TempFolder temp;
        const std::string path = c.make(temp);
        ReadFault fault = ReadFault::None;
        EXPECT_FALSE(platform::readWholeFile(path, &fault));
        EXPECT_EQ(fault, c.fault);
    }
}

TEST(ReadWholeFile, ReadsARegularFileUpToTheLimit) {
    test::TempFolder temp;
    ASSERT_TRUE(platform::writeFileAtomically(temp.file("a.txt"), bytesOf("12345")));
    ReadFault fault = ReadFault::TooLarge;
    const auto bytes = platform::readWholeFile(temp.file("a.txt"), &fault);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "12345");
    EXPECT_EQ(fault, ReadFault::None);
    EXPECT_TRUE(platform::readWholeFile(temp.file("a.txt"), nullptr, 5));
    EXPECT_FALSE(platform::readWholeFile(temp.file("a.txt"), &fault, 4));
    EXPECT_EQ(fault, ReadFault::TooLarge);
}

TEST(AtomicSave, RefusesAFileTheUserCouldNotWriteAndKeepsIt) {
    test::TempFolder temp;
    const std::string path = temp.file("locked.png");
    ASSERT_TRUE(platform::writeFileAtomically(path, bytesOf("old")));
    std::string asked;
    {
        platform::ScopedWriteAccessCheck readOnly([&](const std::string& p) {
            asked = p;
            return false;
        });
        EXPECT_FALSE(platform::writeFileAtomically(path, bytesOf("new")));
    }
    EXPECT_EQ(asked, path);
    EXPECT_EQ(contentOf(path), "old");
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) entries += entry.exists();
    EXPECT_EQ(entries, 1);
    // The check is back to the real one; a new file needs no check at all.
    EXPECT_TRUE(platform::writeFileAtomically(path, bytesOf("new")));
    EXPECT_EQ(contentOf(path), "new");
    {
        platform::ScopedWriteAccessCheck readOnly([](const std::string&) { return false; });
        EXPECT_TRUE(platform::writeFileAtomically(temp.file("fresh.png"), bytesOf("x")));
    }
}

TEST(AtomicSave, WritesThroughSymbolicLinksAndKeepsTheMode) {
    test::TempFolder temp;
    const std::string real = temp.file("real.bmp");
    ASSERT_TRUE(platform::writeFileAtomically(real, bytesOf("old")));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.bmp", temp.file("link.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("link.bmp", temp.file("chain.bmp").c_str()), 0);

    std::string asked;
    platform::ScopedWriteAccessCheck recording([&](const std::string& p) {
        asked = p;
        return true;
    });
    ASSERT_TRUE(platform::writeFileAtomically(temp.file("chain.bmp"), bytesOf("new")));
    EXPECT_EQ(asked, real);  // the access check is made on the file itself
    struct stat st {};
    ASSERT_EQ(::lstat(temp.file("link.bmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat(temp.file("chain.bmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat(real.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(contentOf(real), "new");

    // A link to a file that does not exist yet creates that file.
    ASSERT_EQ(::symlink("later.bmp", temp.file("dangling.bmp").c_str()), 0);
    ASSERT_TRUE(platform::writeFileAtomically(temp.file("dangling.bmp"), bytesOf("made")));
    EXPECT_EQ(contentOf(temp.file("later.bmp")), "made");
    ASSERT_EQ(::lstat(temp.file("dangling.bmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(AtomicSave, NeverReplacesAFolder) {
    test::TempFolder temp;
    ASSERT_EQ(::mkdir(temp.file("pictures.png").c_str(), 0755), 0);
    EXPECT_FALSE(platform::writeFileAtomically(temp.file("pictures.png"), bytesOf("x")));
    EXPECT_TRUE(platform::folderExists(temp.file("pictures.png")));
}

TEST(MakeFolders, CreatesEveryMissingLevel) {
    test::TempFolder temp;
    const std::string deep = temp.file("a/b/c");
    EXPECT_TRUE(platform::makeFolders(deep));
    EXPECT_TRUE(platform::folderExists(deep));
    EXPECT_TRUE(platform::makeFolders(deep));  // already there
    ASSERT_TRUE(platform::writeFileAtomically(temp.file("file"), bytesOf("x")));
    EXPECT_FALSE(platform::makeFolders(temp.file("file/below")));  // a file is in the way
}

}  // namespace
}  // namespace pixmara
