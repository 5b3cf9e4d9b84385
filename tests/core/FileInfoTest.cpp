// The file dialogs' information fields and the file-type filter.

#include "core/document/FileInfo.h"
#include "TestHome.h"
#include "core/store/MemoryMap.h"

#include <gtest/gtest.h>

#include <array>

using namespace zev;

namespace {

// Write takes the comment "site B" as its own argument, apart from the header built by
// BuildHeader.
TEST(FileInfo, FieldsOfAWrittenFileAndOfNone) {
    zevtest::TestHome home(false);
    CConfigFile file;
    ASSERT_TRUE(
        file.SetHeader(BuildHeader("ZX446A", "Zevra P4  ", "400-470", 4, 0, "1.01.00.123   ")));
    std::array<std::uint8_t, ImageSize> image{};
    ASSERT_TRUE(file.Write(home.Path("a.zev"), nullptr, 0, image.data(), ImageSize, "site B"));

    EXPECT_EQ(FileInfo(home.Path("a.zev")),
              (FileInfoTexts{"400 - 470MHz", "Zevra P4", "1.01.00", "site B"}));
    // A missing file and a file that is not a configuration both give all-empty texts rather than
    // an error.
    EXPECT_EQ(FileInfo(home.Path("missing.zev")), FileInfoTexts{});
    home.WriteFile("junk.zev", "not a configuration");
    EXPECT_EQ(FileInfo(home.Path("junk.zev")), FileInfoTexts{});
    // The header alone yields no comment: "site B" shows only through FileInfo of the written
    // file.
    EXPECT_EQ(HeaderInfo(file.Header()).comment, "");
}

TEST(FileInfo, FilterPairsEndAtTheDoubleBar) {
    using P = std::vector<std::pair<std::string, std::string>>;
    // The double bar ends the list, so no empty pair follows "*.*".
    EXPECT_EQ(FileFilterPairs("Configuration files (*.zev)|*.zev|All files (*.*)|*.*||"),
              (P{{"Configuration files (*.zev)", "*.zev"}, {"All files (*.*)", "*.*"}}));
    EXPECT_EQ(FileFilterPairs("Images|*.zev;*.dat"), (P{{"Images", "*.zev;*.dat"}}));
    EXPECT_TRUE(FileFilterPairs("").empty());
    // A text with no bar has no pattern to pair with, so it gives no pair at all.
    EXPECT_TRUE(FileFilterPairs("lonely").empty());
}

} // namespace
