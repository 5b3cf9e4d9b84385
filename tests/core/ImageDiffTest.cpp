// The owners of differing bytes as `zev diff` and the verify name them, in the shipped texts.

#include "core/shell/ImageDiff.h"
#include "TestHome.h"
#include "core/channels/ChannelBlock.h"
#include "core/language/Language.h"
#include "core/shell/DataWatch.h"

#include <gtest/gtest.h>

using namespace zev;

namespace {
// Builds the catalogue from the shipped files; lang is initialised from home's directory, so home
// must stay declared before it.
struct Shipped {
    zevtest::TestHome home; // the shipped language files
    CLanguage lang{home.Dir(), '.'};
};
} // namespace

TEST(ImageDiff, NamesStampPackSetBytesAndFields) {
    Shipped s;
    const CLanguage& lang = s.lang;
    // Start of the third channel record: the first record begins at area::Channels.first, so the
    // third lies two record sizes further on.
    const int channel3 = area::Channels.first + 2 * ChannelRecordSize;
    struct Row {
        int address;
        std::uint8_t changed;
        ByteKind kind;
        std::string owner;
    };
    // Stamp bytes are named by their address whatever bit changed. The last two Field rows take
    // their expected text from ByteOwnerText itself, so they check that a field byte's owner uses
    // the data watch's wording rather than a fixed string.
    const Row rows[] = {
        {32, 0x01, ByteKind::Stamp, "Programming stamp (set by every write)"},
        {39, 0xFF, ByteKind::Stamp, "Programming stamp (set by every write)"},
        {LayoutByte, 0x08, ByteKind::PackSet, "Layout byte (set by every save)"},
        {channel3, 0x10, ByteKind::PackSet, "Channel 3: Record links (set by every save)"},
        {channel3 + 3, 0x01, ByteKind::PackSet, "Channel 3: Record links (set by every save)"},
        {200, 0x01, ByteKind::PackSet, "Unused (no form edits it; saving sets it)"},
        {2000, 0x01, ByteKind::PackSet, "Unused (no form edits it; saving sets it)"},
        {5, 0x01, ByteKind::PackSet, "Unused (no form edits it; saving sets it)"},
        // Every other byte by the data watch's owner: its place and the field's label.
        {channel3 + 17, 0x02, ByteKind::Field, "Channel 3: Channel Spacing"},
        {channel3 + 4, 0x01, ByteKind::Field, "Channel 3: Receive Frequency [MHz]"},
        {area::Misc.first + 6, 0x10, ByteKind::Field,
         ByteOwnerText(area::Misc.first + 6, 0x10, lang)},
        {40, 0x01, ByteKind::Field, ByteOwnerText(40, 0x01, lang)},
    };
    // SCOPED_TRACE adds the address of the failing row to each failure message.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.address);
        EXPECT_EQ(KindOfByte(r.address), r.kind);
        EXPECT_EQ(DifferenceOwnerText(r.address, r.changed, lang), r.owner);
    }
    // A field names itself by its label, never by its control number.
    EXPECT_EQ(DifferenceOwnerText(area::Misc.first + 6, 0x10, lang).find("1415"),
              std::string::npos);
}

// Two images differ only at five addresses, one of them the layout byte. The result lists them in
// the order of the expected vector, each entry with its owner, its kind and the byte from each
// image.
TEST(ImageDiff, ListsEveryDifferenceAndCanLeaveOutTheStamp) {
    Shipped s;
    MemoryImage a{};
    a.fill(0xFF);
    MemoryImage b = a;
    for (int address : {33, 38, 130, LayoutByte, 1505})
        b[static_cast<std::size_t>(address)] = 0x01;
    auto addresses = [](const std::vector<ByteDifference>& d) {
        std::vector<int> out;
        for (const ByteDifference& x : d)
            out.push_back(x.address);
        return out;
    };
    const auto all = DiffImages(a, b, s.lang);
    EXPECT_EQ(addresses(all), (std::vector<int>{33, 38, 130, LayoutByte, 1505}));
    EXPECT_EQ(all[0].kind, ByteKind::Stamp);
    EXPECT_EQ(all[3].owner, "Layout byte (set by every save)");
    // all[4] is address 1505: a still holds the fill 0xFF and b the written 0x01.
    EXPECT_EQ(all[4].a, 0xFF);
    EXPECT_EQ(all[4].b, 0x01);
    // Passing true leaves out the stamp bytes 33 and 38 and keeps the other differences in their
    // places.
    EXPECT_EQ(addresses(DiffImages(a, b, s.lang, true)), (std::vector<int>{130, LayoutByte, 1505}));
    EXPECT_TRUE(DiffImages(a, a, s.lang).empty());
}
