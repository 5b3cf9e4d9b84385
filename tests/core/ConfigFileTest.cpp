/*
 * Tests the configuration file on disk. The file is a 3-byte magic, a fixed-size header, then
 * tagged, length-prefixed blocks for the comment, the extra data and the image. CConfigFile::Write
 * builds the whole file through a temporary that must replace the target by rename, and separate
 * static calls read the header, the comment and the image. ReadConfigFile reads the file once, up
 * to MaxConfigRead, and flags which parts it found. The tests write files, damage them byte by
 * byte and check each reader's verdict, including that a refused image never touches the caller's
 * buffer.
 */
#include "core/document/ConfigFile.h"
#include "TestHome.h"
#include "core/store/FreqCodec.h"
#include "core/store/MemoryMap.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>

using namespace zev;
using zevtest::TestHome;

namespace {

// Each byte is i*7+3 modulo 256, so bytes 0, 1 and 37 hold 3, 10 and 6, and neighbouring bytes
// differ. A shifted, truncated or partly copied image therefore fails the comparison.
std::array<std::uint8_t, ImageSize> PatternImage() {
    std::array<std::uint8_t, ImageSize> image{};
    for (int i = 0; i < ImageSize; ++i)
        image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

CConfigFile FileWithHeader() {
    CConfigFile file;
    EXPECT_TRUE(file.SetHeader(BuildHeader("TP300", "Tester 300", "446-446", 130, 1, "1.01.05")));
    return file;
}

// Builds the four bytes of v low byte first, the order in which the file stores its tags and
// lengths, so tests can splice blocks by hand.
std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

} // namespace

TEST(ConfigFile, WriteAndReadBack) {
    TestHome home(false);
    CConfigFile file = FileWithHeader();
    auto image = PatternImage();
    const std::string path = home.Path("a.dat");
    ASSERT_TRUE(file.Write(path, nullptr, 0, image.data(), ImageSize, "my comment"));
    // 2191 bytes is the size with an empty comment, and the comment text adds its own length, here
    // 10.
    EXPECT_EQ(std::filesystem::file_size(path), 2191u + 10u);

    ConfigHeader h;
    ASSERT_TRUE(CConfigFile::ReadHeader(path, h));
    EXPECT_EQ(h.ModelIdText(), "TP300");
    EXPECT_EQ(h.ModelNameText(), "Tester 300");
    EXPECT_EQ(h.Low(), 446);
    EXPECT_EQ(h.High(), 446);
    EXPECT_EQ(h.RadioVersionText(), "1.01.05");
    EXPECT_EQ(h.Text(ConfigHeader::ToolVersionText, 12), "1.01.02.001");
    EXPECT_EQ(h.Flags(), 130);
    EXPECT_EQ(h.SignalType(), 1);
    // The 32-bit word just past ConfigHeader::Size in the header bytes reads 116, the same header
    // length HostileFiles counts after the magic.
    EXPECT_EQ(GetU32(h.bytes.data() + ConfigHeader::Size), 116u);

    std::string comment;
    ASSERT_TRUE(CConfigFile::ReadComment(path, comment));
    EXPECT_EQ(comment, "my comment");

    std::array<std::uint8_t, ImageSize> back{};
    std::uint32_t length = 0;
    // Null extra buffer and length mean no extra block is wanted; the image length comes back
    // through the last pointer.
    ASSERT_TRUE(CConfigFile::ReadImage(path, nullptr, 0, nullptr, back.data(), ImageSize, &length));
    EXPECT_EQ(length, static_cast<std::uint32_t>(ImageSize));
    EXPECT_EQ(back, image);
}

TEST(ConfigFile, EmptyCommentKeepsTheOldOne) {
    TestHome home(false);
    CConfigFile file = FileWithHeader();
    auto image = PatternImage();
    const std::string path = home.Path("b.dat");
    ASSERT_TRUE(file.Write(path, nullptr, 0, image.data(), ImageSize, "kept"));
    image[100] = 0x42;
    // Writing an empty comment over an existing file keeps the comment already there, so only the
    // image changes.
    ASSERT_TRUE(file.Write(path, nullptr, 0, image.data(), ImageSize, ""));
    std::string comment;
    ASSERT_TRUE(CConfigFile::ReadComment(path, comment));
    EXPECT_EQ(comment, "kept");

    const std::string fresh = home.Path("c.dat");
    ASSERT_TRUE(file.Write(fresh, nullptr, 0, image.data(), ImageSize, ""));
    EXPECT_EQ(std::filesystem::file_size(fresh), 2191u);
    comment = "unchanged";
    // A zero-length comment counts as none: ReadComment fails and leaves its output as it was,
    // while the image still reads.
    EXPECT_FALSE(CConfigFile::ReadComment(fresh, comment)); // a comment of length 0
    EXPECT_EQ(comment, "unchanged");
    std::array<std::uint8_t, ImageSize> back{};
    EXPECT_TRUE(
        CConfigFile::ReadImage(fresh, nullptr, 0, nullptr, back.data(), ImageSize, nullptr));
    EXPECT_EQ(back[100], 0x42);
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(home.Dir()))
        ++files;
    // Only b.dat and c.dat may exist, so every write's temporary file was either renamed or
    // removed.
    EXPECT_EQ(files, 2);
}

TEST(ConfigFile, FailedWriteLeavesOldFile) {
    TestHome home(false);
    CConfigFile file = FileWithHeader();
    auto image = PatternImage();
    // An empty path and a path under missing directories both fail before anything is written.
    EXPECT_FALSE(file.Write("", nullptr, 0, image.data(), ImageSize, "x"));
    EXPECT_FALSE(
        file.Write(home.Path("missing/dir/file.dat"), nullptr, 0, image.data(), ImageSize, "x"));
    // A directory in the way: the rename fails, nothing is replaced or left behind.
    std::filesystem::create_directory(home.Path("dir.dat"));
    EXPECT_FALSE(file.Write(home.Path("dir.dat"), nullptr, 0, image.data(), ImageSize, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(home.Path("dir.dat")));
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(home.Dir()))
        ++files;
    // The directory is the only entry left, so the failed rename also removed its temporary file.
    EXPECT_EQ(files, 1);

    CConfigFile noHeader;
    ConfigHeader bad = BuildHeader("A", "B", "1-2", 0, 0, "1.01");
    // Header byte 3 is a tag checked by SetHeader; with 0x11 there, the header is refused.
    bad.bytes[3] = 0x11; // 'X' 'H' 0x10 0x11
    EXPECT_FALSE(noHeader.SetHeader(bad));
}

// Damaged files: each row builds a file from a good one and says which readers accept it.
TEST(ConfigFile, HostileFiles) {
    TestHome home(false);
    CConfigFile file = FileWithHeader();
    auto image = PatternImage();
    const std::string goodPath = home.Path("good.dat");
    ASSERT_TRUE(file.Write(goodPath, nullptr, 0, image.data(), ImageSize, "hello"));
    const std::string good = home.ReadFile("good.dat");
    // Offset of the image tag: 3 bytes of magic, 116 of header, the comment block's 8-byte tag and
    // length plus the 5 bytes of hello, then the 8-byte empty extra block.
    const std::size_t imageHead = 3 + 116 + 8 + 5 + 8;

    struct Case {
        const char* name;
        std::string content;
        bool header, comment, image;
    };
    std::string wrongMagic = good;
    wrongMagic[0] = 'Y';
    std::string wrongTag = good;
    // Offset 6 is header byte 3. A bad tag fails only the header reader, because the comment and
    // the image are still found after it.
    wrongTag[3 + 3] = 0x11;
    std::string bigImage =
        good.substr(0, imageHead) + Le32(TagImage) + Le32(4096) + std::string(4096, '\x55');
    std::string extraData = good.substr(0, 3 + 116 + 8 + 5) + Le32(TagExtra) + Le32(4) + "abcd" +
                            good.substr(imageHead);
    std::string wrongImageTag = good;
    wrongImageTag[imageHead + 1] = 'Q';
    // The comment length claims nearly 4 GiB, far past the end of the file. The comment must be
    // refused, and the image that would follow it is lost too.
    std::string hugeComment = good.substr(0, 119) + Le32(TagComment) + Le32(0xFFFFFFF0u) + "x";
    const Case cases[] = {
        {"wrong magic", wrongMagic, false, false, false},
        {"wrong header tag", wrongTag, false, true, true},
        {"ends after the header", good.substr(0, 119), true, false, false},
        {"ends inside the image", good.substr(0, good.size() - 1), true, true, false},
        {"image block of 4096 bytes", bigImage, true, true, false},
        {"extra block without a buffer", extraData, true, true, false},
        {"wrong image tag", wrongImageTag, true, true, false},
        {"comment longer than the file", hugeComment, true, false, false},
        {"empty file", "", false, false, false},
    };
    for (const auto& c : cases) {
        home.WriteFile("bad.dat", c.content);
        const std::string path = home.Path("bad.dat");
        ConfigHeader h;
        EXPECT_EQ(CConfigFile::ReadHeader(path, h), c.header) << c.name;
        std::string comment;
        EXPECT_EQ(CConfigFile::ReadComment(path, comment), c.comment) << c.name;
        std::array<std::uint8_t, ImageSize> target;
        target.fill(0xA5);
        EXPECT_EQ(
            CConfigFile::ReadImage(path, nullptr, 0, nullptr, target.data(), ImageSize, nullptr),
            c.image)
            << c.name;
        // A refused image read must not write any byte of the target, so the 0xA5 fill has to
        // survive intact.
        if (!c.image) {
            for (auto b : target)
                ASSERT_EQ(b, 0xA5) << c.name << ": a failed read changed the image";
        }
        // The one-read form takes the same verdicts from the same bytes.
        ConfigFileParts parts;
        // ReadConfigFile succeeds for every file it can open, even an empty one. Its flags must
        // match the separate readers, and so must each part it found.
        ASSERT_TRUE(ReadConfigFile(path, parts)) << c.name;
        EXPECT_EQ(parts.hasHeader, c.header) << c.name;
        EXPECT_EQ(parts.hasComment, c.comment) << c.name;
        EXPECT_EQ(parts.hasImage, c.image) << c.name;
        if (c.header) {
            EXPECT_EQ(parts.header.bytes, h.bytes) << c.name;
        }
        if (c.comment) {
            EXPECT_EQ(parts.comment, comment) << c.name;
        }
        if (c.image) {
            EXPECT_EQ(parts.image, target) << c.name;
        }
    }

    // With a buffer for it, the extra block is read.
    home.WriteFile("extra.dat", extraData);
    std::array<std::uint8_t, 8> extra{};
    std::uint32_t extraLength = 0;
    std::array<std::uint8_t, ImageSize> target{};
    // Given an 8-byte buffer, the 4-byte extra block is copied into it and its length reported,
    // and the image after it still reads intact.
    ASSERT_TRUE(CConfigFile::ReadImage(home.Path("extra.dat"), extra.data(), extra.size(),
                                       &extraLength, target.data(), ImageSize, nullptr));
    EXPECT_EQ(extraLength, 4u);
    EXPECT_EQ(extra[0], 'a');
    EXPECT_EQ(target, image);
}

TEST(ConfigFile, ReadConfigFileTakesAllPartsFromOneRead) {
    TestHome home(false);
    CConfigFile file = FileWithHeader();
    const auto image = PatternImage();

    // The longest comment and bytes after the image: the file is longer than the read, and
    // every part is still in it.
    const std::string longComment(MaxCommentSize, 'c');
    const std::string path = home.Path("long.dat");
    ASSERT_TRUE(file.Write(path, nullptr, 0, image.data(), ImageSize, longComment));
    home.WriteFile("long.dat", home.ReadFile("long.dat") + std::string(5000, 'z'));
    ASSERT_GT(std::filesystem::file_size(path), MaxConfigRead);
    ConfigFileParts parts;
    ASSERT_TRUE(ReadConfigFile(path, parts));
    ASSERT_TRUE(parts.hasHeader && parts.hasComment && parts.hasImage);
    EXPECT_EQ(parts.header.bytes, file.Header().bytes);
    EXPECT_EQ(parts.comment, longComment);
    EXPECT_EQ(parts.image, image);

    // Not opened: a folder is no regular file, a missing file is missing; errno says which.
    const struct {
        const char* name;
        std::string path;
        int error;
    } refused[] = {{"folder", home.Path(""), EINVAL}, {"missing", home.Path("none.dat"), ENOENT}};
    // hasHeader is preset to true so the test can see that a refused read clears it; a folder is
    // refused with EINVAL and a missing file with ENOENT.
    for (const auto& r : refused) {
        parts.hasHeader = true;
        errno = 0;
        EXPECT_FALSE(ReadConfigFile(r.path, parts)) << r.name;
        EXPECT_EQ(errno, r.error) << r.name;
        EXPECT_FALSE(parts.hasHeader) << r.name;
    }
}
