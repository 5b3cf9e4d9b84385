// The data watch's texts beyond the grid: the owner each entry names (place and fields, from
// the field tables and the channel record), and the password's bytes never shown.

#include "TestHome.h"
#include "core/features/RadioWideForms.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/DataWatch.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::TestHome;

namespace {

// Bundles the shipped language files with a language built on them. Members are built in
// declaration order, so home must stay above lang, which reads home.Dir() when it is constructed.
struct ShippedLanguage {
    TestHome home; // the shipped language files
    CLanguage lang{home.Dir(), '.'};
};

// The channel area starts at 1408 and its records are numbered from 0, so record 2 is the third.
// Channel3 + 17 is 0x5B9, the address the entry checks below expect.
constexpr int Channel3 = 1408 + 2 * ChannelRecordSize; // the third record of the channel area

} // namespace

// Each row gives a byte, the mask of its changed bits, and the owner text. The mask selects
// fields: names of several fields are joined with ", ", and bits no field covers leave only the
// place. A zero mask still names the record, and an address no area claims is "unowned".
TEST(DataWatchOwner, NamesThePlaceAndTheFieldsWhoseBitsChanged) {
    ShippedLanguage s;
    const CLanguage& lang = s.lang;
    struct Row {
        int address;
        std::uint8_t changed;
        std::string owner;
    };
    // Read from the language, so the expected text follows the shipped label rather than a copy of
    // it.
    const std::string keyLabel = lang.ControlText(KeyFields[0].label);
    const Row rows[] = {
        {Channel3 + 17, 0x10, "Channel 3: Power Level"},
        {Channel3 + 17, 0x02, "Channel 3: Channel Spacing"},
        {Channel3 + 17, 0x22, "Channel 3: Channel Spacing, Power Level"},
        {Channel3 + 5, 0x01, "Channel 3: Receive Frequency [MHz]"}, // inside the word
        {Channel3 + 15, 0x80, "Channel 3: TX Type"},
        {Channel3 + 19, 1 << 4, "Channel 3: Scramble"},
        {Channel3 + 19, 0x01, "Channel 3"}, // a bit no page shows
        {1408 + 15 * ChannelRecordSize + 18, 0x01, "Channel 16: Personality"},
        {area::Keys.first + static_cast<int>(KeyFields[0].byte), 0x01,
         "Programmable Keys: " + keyLabel},
        {area::Keys.first + 7, 0x01, "Programmable Keys"}, // a byte no field has
        {area::Personalities.first + PersonalityRecordSize + 0, 0x00, "Personality 2"},
        {area::ScanLists.first + ScanListRecordSize, 0x00, "Scan 2"},
        {0x05, 0xFF, "unowned"},
        {area::TuneData.first, 0x01, "tune data"},
        // The base band: its switch, a field of one page, the side of a field both pages show.
        {area::TuneData.first + 169, 0x01, "Base Band: Allow Base Band Tune"},
        {area::TuneData.first + 173, 0x07, "Base Band: TX Gain"},
        {area::TuneData.first + 172, 0x05, "Base Band: Pre-emphasis 1, De-emphasis 1"},
        {area::TuneData.first + 181, 0x70, "Base Band: Narrow AAF Gain"},
        {area::TuneData.first + 176, 0x03, "Base Band: TX Audio Filter"},
        {area::TuneData.first + 185, 0xE0, "Base Band: RX Compandor Control"},
        {area::TuneData.first + 183, 0x01, "Base Band: RX Audio Level"},
        {area::TuneData.first + 177, 0x01, "tune data"}, // between the base band's ranges
        {1024 + 32, 0x01, "Embedded Messages"},          // message 2
        {1024 + 3, 0x41, "Embedded Messages: ********"},
    };
    // Streaming the address tells which row failed, since the loop gives no other trace.
    for (const Row& r : rows)
        EXPECT_EQ(ByteOwnerText(r.address, r.changed, lang), r.owner) << r.address;
}

// The image starts zeroed before Open so that exactly the four bytes written below differ. The
// password bytes 1024 and 1031 are its first and last; 1032 starts the next field.
TEST(DataWatchOwner, EntriesNameTheOwnerAndHideThePassword) {
    ShippedLanguage s;
    MemoryImage image;
    image.fill(0);
    CDataWatch watch;
    watch.Open(image.data());
    image[Channel3 + 17] = 0x10; // power level 1
    image[1024] = 'p';           // the password
    image[1031] = 'w';
    image[1032] = 'S'; // the second field is no secret
    // Update returns how many bytes changed, here four. The entries come in address order: 0x400,
    // 0x407, 0x408, 0x5B9.
    ASSERT_EQ(watch.Update(image.data(), s.lang), 4);
    const auto& e = watch.Entries();
    EXPECT_EQ(e[0].line, "$E.0x400:**->**");
    EXPECT_EQ(e[0].decimalText, "$E.0x400:**->**");
    EXPECT_EQ(e[0].bitText, "$E.0x400:********\r\n->********");
    EXPECT_EQ(e[0].owner, "Embedded Messages: ********");
    EXPECT_EQ(e[1].line, "$E.0x407:**->**");
    // The hidden value must not leak in any of the detail's forms: the character itself, its hex,
    // its decimal or its bit pattern.
    for (int i : {0, 1}) {
        const std::string detail = e[static_cast<std::size_t>(i)].DetailText();
        EXPECT_EQ(detail.find('p'), std::string::npos);
        EXPECT_EQ(detail.find("70"), std::string::npos);  // 'p' as hex
        EXPECT_EQ(detail.find("112"), std::string::npos); // 'p' as a number
        EXPECT_EQ(detail.find("01110000"), std::string::npos);
    }
    EXPECT_EQ(e[2].line, "$E.0x408:00->53");
    EXPECT_EQ(e[3].line, "$E.0x5B9:00->10");
    // The detail joins the decimal line, the bit text and the owner with CRLF, so 0x10 shows as
    // 16.
    EXPECT_EQ(e[3].DetailText(),
              "$E.0x5B9:00->16\r\n$E.0x5B9:00000000\r\n->00010000\r\nChannel 3: Power Level");

    // Masking depends only on the address, so any value at 1024 or 1031 prints as "**".
    EXPECT_EQ(CDataWatch::CellTextAt(1024, 'p'), "**");
    EXPECT_EQ(CDataWatch::CellTextAt(1031, 'w'), "**");
    EXPECT_EQ(CDataWatch::CellTextAt(1032, 'S'), "53");
    EXPECT_EQ(CDataWatch::CellTextAt(1023, 0xAB), "AB");
    EXPECT_TRUE(IsSecretByte(1024));
    EXPECT_FALSE(IsSecretByte(1032));
    EXPECT_FALSE(IsSecretByte(1023));

    // Without a language the entries are as before: the texts of the grid alone.
    CDataWatch plain;
    // The image still holds 0x10 at the power byte from the first watch. Changing it to 0x20 is
    // therefore the only difference, shown as 16->32.
    plain.Open(image.data());
    image[Channel3 + 17] = 0x20;
    // Without a language, Update gives no owner, and the detail ends after the bit text with no
    // owner line.
    ASSERT_EQ(plain.Update(image.data()), 1);
    EXPECT_EQ(plain.Entries()[0].owner, "");
    EXPECT_EQ(plain.Entries()[0].DetailText(),
              "$E.0x5B9:16->32\r\n$E.0x5B9:00010000\r\n->00100000");
}

// The grid has 16 bytes per row, and rows and columns count from 1. For example, 0x5B9 is 1465:
// 1465 / 16 = 91, giving row 92, and 1465 % 16 = 9, giving column 10. Decimal values below 10 keep
// two digits, as in "00->01". Addresses print in hex without padding, as in "0x0".
TEST(DataWatchTexts, EntryAndGridTextsAsATable) {
    struct Row {
        int address;
        std::uint8_t oldValue, newValue;
        const char* line;
        const char* decimal;
        const char* bits;
        GridCell cell;
        const char* cellText; // the grid cell after the change
    };
    const Row rows[] = {
        {0x000,
         0x00,
         0xFF,
         "$E.0x0:00->FF",
         "$E.0x0:00->255",
         "$E.0x0:00000000\r\n->11111111",
         {1, 1},
         "FF"},
        {0x010,
         0xFF,
         0x00,
         "$E.0x10:FF->00",
         "$E.0x10:255->00",
         "$E.0x10:11111111\r\n->00000000",
         {2, 1},
         "00"},
        {0x5B9,
         0x00,
         0x01,
         "$E.0x5B9:00->01",
         "$E.0x5B9:00->01",
         "$E.0x5B9:00000000\r\n->00000001",
         {92, 10},
         "01"},
        {0x7FF,
         0x0A,
         0xA0,
         "$E.0x7FF:0A->A0",
         "$E.0x7FF:10->160",
         "$E.0x7FF:00001010\r\n->10100000",
         {128, 16},
         "A0"},
        // The password's bytes: that they changed, never what they hold.
        {0x400,
         0x20,
         0x41,
         "$E.0x400:**->**",
         "$E.0x400:**->**",
         "$E.0x400:********\r\n->********",
         {65, 1},
         "**"},
        {0x407,
         0x00,
         0x7A,
         "$E.0x407:**->**",
         "$E.0x407:**->**",
         "$E.0x407:********\r\n->********",
         {65, 8},
         "**"},
        {0x408,
         0x00,
         0x7A,
         "$E.0x408:00->7A",
         "$E.0x408:00->122",
         "$E.0x408:00000000\r\n->01111010",
         {65, 9},
         "7A"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        // MakeEntry takes no language, so the entry has no owner. Its detail is then only the
        // decimal line and the bit text, as the last check expects.
        const ChangeEntry e = CDataWatch::MakeEntry(r.address, r.oldValue, r.newValue);
        EXPECT_EQ(e.line, r.line);
        EXPECT_EQ(e.decimalText, r.decimal);
        EXPECT_EQ(e.bitText, r.bits);
        EXPECT_EQ(e.cell, r.cell);
        EXPECT_EQ(CDataWatch::CellOf(r.address), r.cell);
        EXPECT_EQ(CDataWatch::CellTextAt(r.address, r.newValue), r.cellText);
        EXPECT_EQ(e.DetailText(), std::string(r.decimal) + "\r\n" + r.bits);
    }
}
