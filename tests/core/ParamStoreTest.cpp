/*
 * Tests CParamStore, which holds a radio image as record lists and fixed blocks. NewConfiguration
 * fills the lists and blocks with defaults that depend on the model and range. Pack writes them
 * into an ImageSize byte buffer, and Unpack rebuilds the lists from a buffer, stopping at end
 * marks and at links outside the channel area. Without a buffer, Pack and Unpack use the store's
 * own Image. Further tests cover how a service level keeps bytes no block owns, the
 * pack/unpack/file round trip, personality link-up, record identities and event broadcast.
 */
#include "ModelEdit.h"
#include "StoreFixture.h"
#include "core/document/ConfigFile.h"
#include "core/features/RadioWideForms.h"
#include "core/store/ToneCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zev;
using zevtest::StoreWorld;

namespace {

using Image = std::array<std::uint8_t, ImageSize>;

// All bytes 0xFF, the value every test treats as an unwritten byte.
Image ErasedImage() {
    Image image;
    image.fill(0xFF);
    return image;
}

// Packs over an erased buffer, so any byte Pack does not write reads back as 0xFF.
Image PackToArray(CParamStore& store) {
    Image image = ErasedImage();
    store.Pack(image.data());
    return image;
}

std::uint16_t U16(const Image& image, int at) {
    return GetU16(image.data() + at);
}

} // namespace

// Defaults of the small blocks, for an ordinary model and for a reduced one.
TEST(ParamStoreDefaults, BlockBytes) {
    // Each row compares the packed bytes from address onward with the listed values, for a fresh
    // configuration of that model and range.
    struct Case {
        const char* model;
        const char* range;
        int address;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"TPX", "400-470", 120, {29, 28, 66, 75, 66, 80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"TP300", "446-446", 120, {29, 28, 66, 0, 66, 80}},
        {"TPX", "400-470", 131, {1, 127, 255, 127, 15, 15, 15, 15, 15, 0xFF}},
        {"TPX", "400-470", 273, {4, 0, 4, 0}},
        {"TPX", "400-470", 279, {0xF7, 15}},
        {"TP310", "446-446", 279, {0xF9, 15}},
        {"TPX", "400-470", 281, {5, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0x35, 0xFF}},
        {"TP300", "446-446", 281, {5, 0xFF, 0xFF, 0xFF, 0xFF, 6, 0x24, 0xFF}},
        {"TPX", "400-470", 295, {0xFF, 0x87}},
        {"TPX", "400-470", 304, {0xFF, 1, 0, 0, 0, 0, 0xC0, 0xFF}},
        {"TP300", "446-446", 304, {0xFF, 1, 60, 0, 0, 0, 0xC0, 0xFF}},
        {"TPX", "400-470", 432, {0x12, 0x34, 0x56, 0x78, 8, 1, 0x3E, 25, 5, 5, 0xFF}},
        {"TPX",
         "400-470",
         528,
         {0xFF, 0xFF, 0xFF, 0xFF, 16, 0xE6, 0xC0, 8, 1, 1, 0xF8, 1, 3, 0x0F, 0xFE, 0xFF, 1, 2, 3}},
        {"TPX", "400-470", 592, {10, 0,  0xF8, 0xE2, 0,  1,  2,    3,  0xFF, 0xFF, 0xFF, 0xFF,
                                 4,  10, 10,   0xF8, 10, 10, 0xFE, 10, 0xFD, 20,   20,   0xFF}},
        {"TPX", "400-470", 1024, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"TPX", "400-470", 825, {8}},
    };
    // A new world per row keeps one model's settings from reaching the next.
    for (const auto& c : cases) {
        StoreWorld w(c.model, c.range);
        w.NewConfiguration();
        Image image = PackToArray(*w.store);
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(image[static_cast<std::size_t>(c.address) + i], c.bytes[i])
                << c.model << " at " << c.address + static_cast<int>(i);
    }
}

// After a pack, the same record's byte in the image (432 + 6) has its top two bits clear, as
// checked below for one written system.
TEST(ParamStoreDefaults, FreshDtmfRecordHasCountBitsSet) {
    StoreWorld w;
    w.NewConfiguration();
    // Before a pack the count bits are still those of the erased record.
    EXPECT_EQ((*w.store->DtmfSystems()[0])[6], 0xFE);
}

// The model name is cut to 12 characters. The word at 24 is stored low byte first: bytes 24 and 27
// hold 0x00 and 0x44 of 0x44600000. The stamp occupies bytes 16 to 23, and only its century and
// year are compared with a stamp of the time taken just before.
TEST(ParamStoreDefaults, RadioInformation) {
    StoreWorld w("TP300", "446-446");
    zevtest::EditModel(*w.lang, [&](zev::ModelIdentity& m) { m.modelName = "A long model name"; });
    zevtest::EditModel(*w.lang, [&](zev::ModelIdentity& m) { m.signal = 2; });
    std::time_t before = std::time(nullptr);
    w.NewConfiguration();
    const CRadioInfoBlock& info = w.store->RadioInfo();
    EXPECT_EQ(info.Text(0, 12), "A long model");
    EXPECT_EQ(info[12], 130);
    EXPECT_EQ(info[13], 0xFF);
    EXPECT_EQ(info[14], 2);
    EXPECT_EQ(info[15], 0);
    EXPECT_EQ(GetU32(info.Buffer() + 24), 0x44600000u);
    EXPECT_EQ(info[24], 0x00);
    EXPECT_EQ(info[26], 0x60);
    EXPECT_EQ(info[27], 0x44);
    EXPECT_EQ(info.Text(56, 16), std::string(16, '-'));
    ProgrammingStamp now = MakeStamp(before);
    EXPECT_EQ(info[16 + 6], now[6]); // century
    EXPECT_EQ(info[16 + 5], now[5]); // year
    EXPECT_EQ(info[23], 0);
    EXPECT_EQ(info[92], 0xFF);
}

// tm_isdst -1 lets mktime decide summer time. The stamp reads seconds 26, minutes 33, hour 3, day
// 7, month 12 (tm_mon 11 plus one), year in century 26, century 20 and a final 0.
TEST(ParamStoreDefaults, StampOfAKnownTime) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 7;
    t.tm_hour = 3;
    t.tm_min = 33;
    t.tm_sec = 26;
    t.tm_isdst = -1;
    EXPECT_EQ(MakeStamp(std::mktime(&t)), (ProgrammingStamp{26, 33, 3, 7, 12, 26, 20, 0}));
}

// Test channels are 10 bytes each: receive word at +0, transmit word at +4 and step byte at +8, so
// channel 4 transmits at offset 44 and channel 9 starts at 90. The word lists at 160 and 180
// follow them.
TEST(ParamStoreDefaults, TestFrequencies400To470) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    const std::uint8_t* b = w.store->TestFreq().Buffer();
    auto mhz = [b](int at) { return FormatFreq(GetU32(b + at), false); };
    EXPECT_EQ(mhz(0), "400.15000");        // test channel 0 receive
    EXPECT_EQ(mhz(4), "400.00000");        // and transmit
    EXPECT_EQ(mhz(10), "408.15000");       // (L+Q1)/2 + 0.15
    EXPECT_EQ(mhz(20), "416.85000");       // Q1 - 0.15
    EXPECT_EQ(mhz(44), "435.00000");       // test channel 4 transmit at M
    EXPECT_EQ(mhz(80), "469.85000");       // test channel 8 receive
    EXPECT_EQ(mhz(160 + 16), "469.85000"); // point 4 transmit
    EXPECT_EQ(mhz(180 + 4), "417.00000");  // point 1 receive at Q1
    EXPECT_EQ(mhz(180 + 12), "452.00000"); // point 3 receive at Q3
    EXPECT_EQ(b[8], Step6k25);
    EXPECT_EQ(GetU32(b + 90), 0u); // test channels 9 to 15: zero, step 0
    EXPECT_EQ(b[98], 0);
    EXPECT_EQ(b[159], 0);
}

// Each row checks one default channel: receive equals transmit, tone type and text, and bit 12 of
// the tone word set. Spacing and power are 0, only position 15 has auto scan, the compandor
// depends on the model, no switch bits outside 0x48 are set, and the record is used.
TEST(ParamStoreChannels, FixedBandDefaults) {
    struct Case {
        const char* model;
        const char* range;
        int position;
        const char* freq;
        int toneType;
        const char* tone; // CTCSS or CDCSS text of the active type
        bool compandor;
    };
    const Case cases[] = {
        {"TP300", "446-446", 0, "446.04375", 0, "", false},
        {"TP300", "446-446", 4, "446.05625", 1, "67.0", false},
        {"TP300", "446-446", 12, "446.01875", 2, "754", false},
        {"TP300", "446-446", 15, "446.05625", 0, "", false},
        {"TP510", "446-446", 9, "446.08125", 1, "67.0", true},
        {"TPX", "433-434", 15, "433.45000", 0, "", true},
        {"TPX", "448-449", 14, "448.92500", 0, "", true},
        {"TPX", "448-449", 15, "449.15000", 0, "", true},
    };
    for (const auto& c : cases) {
        StoreWorld w(c.model, c.range);
        w.NewConfiguration();
        ASSERT_EQ(w.store->Channels().size(), 16u);
        CChannelBlock& ch = *w.store->Channels()[static_cast<std::size_t>(c.position)];
        EXPECT_EQ(FormatFreq(ch.RxWord(), false), c.freq) << c.range << " " << c.position;
        EXPECT_EQ(ch.TxWord(), ch.RxWord());
        std::uint16_t tone = GetU16(ch.Buffer() + ChannelRecord::RxTone);
        EXPECT_EQ(ToneType(tone), c.toneType) << c.position;
        EXPECT_EQ((tone >> 12) & 1, 1);
        if (c.toneType != 0) {
            ToneTextPair t = ToneTexts(tone);
            EXPECT_EQ(c.toneType == 1 ? t.ctcss : t.dcs, c.tone);
        }
        EXPECT_EQ(ch[ChannelRecord::SpacingPower], 0);
        EXPECT_EQ(ch.Bits(ChannelRecord::Switches, ChannelRecord::AutoScanBit, 1),
                  c.position == 15 ? 1 : 0);
        EXPECT_EQ(ch.Bits(ChannelRecord::Switches, ChannelRecord::CompandorBit, 1),
                  c.compandor ? 1 : 0)
            << c.model;
        EXPECT_EQ(ch[ChannelRecord::Switches] & ~0x48, 0);
        EXPECT_EQ(ch.used, 1);
    }
}

// On 400-470, channels step by 0.5 MHz from 400.325, so position 3 is 400.325 + 3 * 0.5 = 401.825.
TEST(ParamStoreChannels, OtherRangesStepAndWrap) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    auto& chans = w.store->Channels();
    EXPECT_EQ(FormatFreq(chans[0]->RxWord(), false), "400.32500");
    EXPECT_EQ(FormatFreq(chans[3]->RxWord(), false), "401.82500");
    std::uint16_t tone = GetU16(chans[3]->Buffer() + ChannelRecord::RxTone);
    EXPECT_EQ(ToneType(tone), ToneCtcss);
    EXPECT_EQ(ToneIndex(tone), 23);
    EXPECT_EQ((*chans[3])[ChannelRecord::SpacingPower], 0x22);
    EXPECT_EQ((*chans[3])[ChannelRecord::Steps], 0x33);

    // A narrow range wraps at the first position past the top; the count stays for the run.
    StoreWorld narrow("TPX", "400-401");
    narrow.NewConfiguration();
    auto& n = narrow.store->Channels();
    EXPECT_EQ(FormatFreq(n[1]->RxWord(), false), "400.82500");
    EXPECT_EQ(FormatFreq(n[2]->RxWord(), false), "400.32500");
    EXPECT_EQ(FormatFreq(n[3]->RxWord(), false), "400.82500");
    narrow.UseModel("TPX", "400-470");
    narrow.NewConfiguration();
    EXPECT_EQ(FormatFreq(narrow.store->Channels()[2]->RxWord(), false), "401.32500");

    // A reduced model starts 6 MHz up and has no tone from position 13 on.
    StoreWorld reduced("TP310", "400-470");
    reduced.NewConfiguration();
    auto& r = reduced.store->Channels();
    EXPECT_EQ(FormatFreq(r[0]->RxWord(), false), "406.32500");
    EXPECT_EQ(ToneType(GetU16(r[12]->Buffer() + ChannelRecord::RxTone)), ToneCtcss);
    EXPECT_EQ(ToneType(GetU16(r[13]->Buffer() + ChannelRecord::RxTone)), ToneNone);
}

// A fully erased image still unpacks to one record in each list; the channel is unused, keeps
// every byte 0xFF and resolves to no personality.
TEST(ParamStoreUnpack, ErasedImage) {
    StoreWorld w;
    w.NewConfiguration();
    Image image = ErasedImage();
    w.store->Unpack(image.data());
    ASSERT_EQ(w.store->Channels().size(), 1u);
    ASSERT_EQ(w.store->Personalities().size(), 1u);
    ASSERT_EQ(w.store->ScanLists().size(), 1u);
    ASSERT_EQ(w.store->DtmfSystems().size(), 1u);
    EXPECT_EQ(w.store->Channels()[0]->used, 0);
    for (std::size_t i = 0; i < ChannelRecordSize; ++i)
        EXPECT_EQ((*w.store->Channels()[0])[i], 0xFF);
    EXPECT_EQ(w.store->Channels()[0]->resolvedPersonality, 0);
}

// channelHead 0 or 0xFFFF lies outside the channel area, and the unpack falls back to one default
// channel, equal to position 0 of the TP300 446-446 defaults.
TEST(ParamStoreUnpack, HeadOutsideTheAreaGivesOneDefaultChannel) {
    for (std::uint16_t head : {std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        StoreWorld w("TP300", "446-446");
        w.NewConfiguration();
        Image image = PackToArray(*w.store);
        w.store->channelHead = head;
        w.store->Unpack(image.data());
        ASSERT_EQ(w.store->Channels().size(), 1u);
        EXPECT_EQ(FormatFreq(w.store->Channels()[0]->RxWord(), false), "446.04375");
    }
}

// Channel records are 20 bytes from 1408, with the next address at +2 and a byte at +18 that the
// rows call the personality byte. The record carrying a stop mark is still counted, and the walk
// ends after it. A next address of exactly 1728, the end of 16 records, is not a stop, while 1729
// and 1400 are.
TEST(ParamStoreUnpack, ChannelListStopRules) {
    struct Case {
        const char* name;
        int record; // 0-based record that carries the stop mark
        int field;  // 0 personality byte, 1 next address
        std::uint16_t value;
        std::size_t channels;
    };
    const Case cases[] = {
        {"fifth record ends the list", 4, 0, 0xFF, 5},    {"next below the area", 2, 1, 1400, 3},
        {"next above the area", 6, 1, 1729, 7},           {"next back to the head", 9, 1, 1408, 10},
        {"next at the top edge goes on", 0, 1, 1728, 16},
    };
    for (const auto& c : cases) {
        StoreWorld w("TPX", "400-470");
        w.NewConfiguration();
        Image image = PackToArray(*w.store);
        // Offset of the record that carries the mark; record 4 starts at 1408 + 80 = 1488.
        int at = 1408 + 20 * c.record;
        if (c.field == 0)
            image[static_cast<std::size_t>(at + 18)] = 0xFF;
        else
            PutU16(image.data() + at + 2, c.value);
        w.store->Unpack(image.data());
        EXPECT_EQ(w.store->Channels().size(), c.channels) << c.name;
    }
}

// Sixteen personalities and two scan lists survive a pack and unpack; then an 0xFF in the second
// record of each list cuts both lists to their first record.
TEST(ParamStoreUnpack, PersonalitiesScanListsAndDtmf) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    for (int i = 0; i < 15; ++i)
        w.store->Personalities().push_back(w.store->NewPersonality());
    w.store->ScanLists().push_back(w.store->NewScanList());
    Image image = PackToArray(*w.store);
    w.store->Unpack(image.data());
    EXPECT_EQ(w.store->Personalities().size(), 16u);
    EXPECT_EQ(w.store->ScanLists().size(), 2u);

    image[312 + 1] = 0xFF; // second personality's byte 1
    image[564] = 0xFF;     // second scan list's entry count
    w.store->Unpack(image.data());
    EXPECT_EQ(w.store->Personalities().size(), 1u);
    EXPECT_EQ(w.store->ScanLists().size(), 1u);
    EXPECT_EQ(w.store->DtmfSystems().size(), 1u);
}

// Each record's first word is the previous record's address and its second the next. One record
// points at itself, and three records form a ring where the first's previous is the last (1448).
// The byte after the last record is left 0xFF.
TEST(ParamStorePack, ChannelRing) {
    struct Case {
        int count;
        std::vector<std::pair<int, int>> links; // previous, next of each record
    };
    const Case cases[] = {
        {1, {{1408, 1408}}},
        {3, {{1448, 1428}, {1408, 1448}, {1428, 1408}}},
    };
    for (const auto& c : cases) {
        StoreWorld w("TPX", "400-470");
        w.NewConfiguration();
        w.store->Channels().resize(static_cast<std::size_t>(c.count));
        Image image = PackToArray(*w.store);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(U16(image, 1408 + 20 * i), c.links[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(U16(image, 1408 + 20 * i + 2), c.links[static_cast<std::size_t>(i)].second);
        }
        EXPECT_EQ(image[static_cast<std::size_t>(1408 + 20 * c.count)], 0xFF);
    }
    // With the default 16 channels the first record's previous is 1708 = 1408 + 15 * 20, and the
    // last record's next returns to 1408.
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    Image image = PackToArray(*w.store);
    EXPECT_EQ(U16(image, 1408), 1708);
    EXPECT_EQ(U16(image, 1708 + 2), 1408);
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(U16(image, 1408 + 20 * i + 2), 1428 + 20 * i);
}

// Lists grow past what the image holds: 17 channels, 3 DTMF systems and 4 scan lists. Only 16
// channels, one DTMF system and two scan lists are written, and the high nibble of byte 17 is
// cleared in both image and block.
TEST(ParamStorePack, PowerNibbleLayoutByteAndLimits) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    // More records than the image holds: only what fits is packed.
    w.store->Channels().push_back(w.store->NewChannel(16));
    w.store->DtmfSystems().push_back(w.store->NewDtmfSystem());
    w.store->DtmfSystems().push_back(w.store->NewDtmfSystem());
    for (int i = 0; i < 3; ++i)
        w.store->ScanLists().push_back(w.store->NewScanList());
    Image image = PackToArray(*w.store);
    EXPECT_EQ(image[825], 8);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(image[static_cast<std::size_t>(1408 + 20 * i + 17)] >> 4, 0) << i;
    EXPECT_EQ((*w.store->Channels()[0])[17] >> 4, 0); // the block too
    EXPECT_EQ(image[1728], 0xFF);                     // no seventeenth record
    EXPECT_EQ(image[432 + 6] >> 6, 0);                // one DTMF system written
    EXPECT_EQ(image[448], 0xFF);
    EXPECT_EQ(image[592], 10); // the emergency area is not overwritten by a third scan list

    // One scan list: the second area stays erased and the unpack finds one.
    StoreWorld one("TPX", "400-470");
    one.NewConfiguration();
    Image single = PackToArray(*one.store);
    EXPECT_EQ(single[564], 0xFF);
}

// The buffer starts at 0x5A instead of 0xFF, so a byte no block owns shows whether Pack left it
// alone. That happens at TuningLevel and FullServiceLevel; at levels 0 and 3 such bytes become
// 0xFF. Byte 825 is 8 at every level.
TEST(ParamStorePack, ServiceLevelKeepsUnownedBytes) {
    struct Case {
        int level;
        bool keeps;
    };
    for (const Case c :
         {Case{0, false}, Case{TuningLevel, true}, Case{FullServiceLevel, true}, Case{3, false}}) {
        StoreWorld w("TPX", "400-470");
        w.SetLevel(c.level);
        w.NewConfiguration();
        Image image;
        image.fill(0x5A);
        w.store->Pack(image.data());
        for (int a : {0, 15, 145, 272, 297, 448, 824, 826, 1168, 1407, 1728, 2047})
            EXPECT_EQ(image[static_cast<std::size_t>(a)], c.keeps ? 0x5A : 0xFF)
                << "level " << c.level << " address " << a;
        EXPECT_EQ(image[825], 8);
    }
}

// At a service level packing keeps the bytes no block owns, but the slots of a list's deleted
// records belong to the list: they are erased, or the records would come back with the next
// load (and a delete could not be told from no change at all).
TEST(ParamStorePack, DeletedRecordsStayDeletedAtEveryLevel) {
    for (int level : {0, TuningLevel, FullServiceLevel}) {
        SCOPED_TRACE(level);
        StoreWorld w("TPX", "400-470");
        w.SetLevel(level);
        w.NewConfiguration();
        for (int i = 0; i < 2; ++i)
            w.store->Personalities().push_back(w.store->NewPersonality());
        w.store->ScanLists().push_back(w.store->NewScanList());
        // The image as a file or a read left it: three personalities, two scan lists.
        w.store->Pack();
        w.store->Unpack();
        ASSERT_EQ(w.store->Personalities().size(), 3u);
        ASSERT_EQ(w.store->ScanLists().size(), 2u);

        w.store->Personalities().pop_back();
        w.store->ScanLists().pop_back();
        Image image;
        std::copy(w.store->Image(), w.store->Image() + ImageSize, image.begin());
        // Packing over a copy of the image that still holds the removed records must erase their
        // slots, so the next unpack finds one record fewer in each list.
        w.store->Pack(image.data());
        EXPECT_EQ(image[304 + 2 * PersonalityRecordSize + PersonalityRecord::TxAdmit], 0xFF);
        EXPECT_EQ(image[528 + ScanListRecordSize + ScanListRecord::EntryCount], 0xFF);
        w.store->Unpack(image.data());
        EXPECT_EQ(w.store->Personalities().size(), 2u);
        EXPECT_EQ(w.store->ScanLists().size(), 1u);
    }
}

// Pack, unpack and pack again must give identical images. The second image is then written through
// CConfigFile with a built header, read back into the store's Image and unpacked, and its pack
// must equal the first.
TEST(ParamStoreRoundTrip, PackUnpackAndFile) {
    const std::pair<const char*, const char*> models[] = {
        {"TP300", "446-446"}, {"TP300", "433-434"}, {"TP310", "446-446"},
        {"TP510", "400-470"}, {"TPX", "136-174"},
    };
    for (const auto& [model, range] : models) {
        StoreWorld w(model, range);
        w.NewConfiguration();
        Image first = PackToArray(*w.store);
        w.store->Unpack(first.data());
        Image second = PackToArray(*w.store);
        EXPECT_EQ(first, second) << model << " " << range;

        CConfigFile file;
        ASSERT_TRUE(file.SetHeader(BuildHeader(model, "Tester", range, 0, 0, ToolVersion)));
        std::string path = w.home.Path("rt.dat");
        ASSERT_TRUE(file.Write(path, nullptr, 0, second.data(), ImageSize, ""));
        ASSERT_TRUE(CConfigFile::ReadImage(path, nullptr, 0, nullptr, w.store->Image(), ImageSize,
                                           nullptr));
        w.store->Unpack();
        Image third = PackToArray(*w.store);
        EXPECT_EQ(first, third) << model << " " << range;
    }
}

// UnpackRadioInfo copies only the block that starts at image offset 16 (image[32] becomes
// RadioInfo()[16]). The 1 at 120, where the key block begins, does not replace keys[0]'s default
// of 29.
TEST(ParamStore, PartialUnpack) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    Image image = ErasedImage();
    image[16] = 'Q';
    image[32] = 7;
    image[120] = 1;
    w.store->UnpackRadioInfo(image.data());
    EXPECT_EQ(w.store->RadioInfo()[0], 'Q');
    EXPECT_EQ(w.store->RadioInfo()[16], 7);
    EXPECT_EQ(w.store->Keys()[0], 29); // other blocks untouched
}

// LinkUp turns the personality index byte into that personality's identity; an index past the
// list, or one naming an unused personality, resolves to 0.
TEST(ParamStore, LinkUpResolvesPersonality) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    w.store->Personalities().push_back(w.store->NewPersonality());
    auto& ch = *w.store->Channels()[0];
    ch[ChannelRecord::Personality] = 1;
    ch.LinkUp(*w.store);
    EXPECT_EQ(ch.resolvedPersonality, w.store->Personalities()[1]->Identity());
    ch[ChannelRecord::Personality] = 2; // beyond the list
    ch.LinkUp(*w.store);
    EXPECT_EQ(ch.resolvedPersonality, 0);
    w.store->Personalities()[0]->used = 0;
    ch[ChannelRecord::Personality] = 0;
    ch.LinkUp(*w.store);
    EXPECT_EQ(ch.resolvedPersonality, 0);
}

// A personality made right after a channel has an identity 200 higher, and channel identities
// leave the same remainder as 65535 when divided by 200.
TEST(ParamStore, IdentitiesBroadcastAndLookups) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    auto a = w.store->NewChannel(0);
    auto b = w.store->NewPersonality();
    EXPECT_EQ(b->Identity() - a->Identity(), 200);
    EXPECT_EQ((a->Identity() - 65535) % 200, 0);

    EXPECT_EQ(w.store->Validate(), 0);

    CKeyBlock& keys = w.store->Keys();
    keys[2] = 75;
    keys[5] = 75;
    // VoxGainEvent with 2 brings keys[3] to 75, and with 0 clears keys 2, 3 and 5 while keys[0]
    // keeps its default 29.
    w.store->Broadcast(VoxGainEvent(nullptr, 2));
    EXPECT_EQ(keys[3], 75);
    w.store->Broadcast(VoxGainEvent(nullptr, 0));
    EXPECT_EQ(keys[2], 0);
    EXPECT_EQ(keys[3], 0);
    EXPECT_EQ(keys[5], 0);
    EXPECT_EQ(keys[0], 29);

    // Kind 3 with index 0 finds the DTMF system, while another kind, an index past the list or an
    // unused record gives nullptr.
    EXPECT_EQ(w.store->SignallingSystem(3, 0), w.store->DtmfSystems()[0].get());
    EXPECT_EQ(w.store->SignallingSystem(2, 0), nullptr);
    EXPECT_EQ(w.store->SignallingSystem(3, 1), nullptr);
    w.store->DtmfSystems()[0]->used = 0;
    EXPECT_EQ(w.store->SignallingSystem(3, 0), nullptr);
}
