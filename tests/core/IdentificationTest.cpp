// Identification of a radio, the checks against the configuration, and the port search.

#include "core/link/Identification.h"
#include "LinkPeers.h"
#include "ModelEdit.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/PortMap.h"

#include <gtest/gtest.h>

using namespace zev;
using zev::sim::FaultKind;
using zevtest::TestHome;

namespace {

// The language file names QX300, QX310 and QX510 as model families 300, 310 and 510; the
// catalogue lists QX300, QX310 and QX400 (which no family text names), not QX510.
void WriteLanguage(const TestHome& home) {
    home.WriteFile("ZEV_E.lng", "[Setting]\nLanguage=English\nS0300300=QX300\nS0300310=QX310\n"
                                "S0300510=QX510\n");
    // The catalogue list, not the family texts, decides which radio models a read accepts: QX400
    // is accepted though no family text names it, and QX510 is refused though one does (see the
    // RadioCheck rows).
    home.WriteFile("Model.dat", "[Setting]\nModelID=QX300,QX310,QX400\n");
}

} // namespace

// Identify returns 1 on success; every identity field is set away from the sim's defaults so that
// each value checked below can only have come from its own item.
TEST(Identification, ReadsTheFiveItemsInOrder) {
    auto options = zevtest::FastOptions();
    options.identity.modelName = "Twelve Chars";
    options.identity.modelId = "QX300";
    options.identity.version = "1.01.07";
    options.identity.signal = 2;
    // The flags come back unchanged as the first byte of rangeRecord, 0x82 below.
    options.identity.rangeFlags = 0x82;
    zevtest::SimLink peer(options);
    RadioIdentity id;
    ASSERT_EQ(peer.link.Identify(id), 1);
    EXPECT_EQ(id.itemsRead, 5);
    EXPECT_EQ(id.modelName, "Twelve Chars"); // the full width, no terminating zero
    EXPECT_EQ(id.modelId, "QX300");
    EXPECT_EQ(id.version, "1.01.07");
    EXPECT_EQ(id.signal, 2);
    EXPECT_EQ(id.versionCompare, 0);
    // Flags, then 400 and 470 MHz as packed-decimal words, little-endian.
    EXPECT_EQ(id.rangeRecord,
              (std::array<std::uint8_t, 9>{0x82, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47}));
    // Each exchange the sim logged must be an identify request ("Bb"), and its where field holds
    // the item number, so the list fixes both which items are asked for and their order.
    std::vector<long long> items;
    for (const auto& e : peer.sim.Log()) {
        EXPECT_EQ(e.command, "Bb");
        items.push_back(e.where);
    }
    EXPECT_EQ(items, (std::vector<long long>{0x03, 0x05, 0x07, 0x21, 0x22}));
}

// Each fault kind is put on item 0x21, the fourth in the order above, so three items count as read
// whatever the fault; Identify returns 0, the name already read is kept, and version and model id
// stay empty.
TEST(Identification, AFailedItemEndsTheSequenceKeepingWhatWasRead) {
    struct Row {
        const char* name;
        FaultKind kind;
        int itemsRead;
    };
    for (const Row& row :
         {Row{"silent", FaultKind::NoAnswer, 3}, Row{"bad checksum", FaultKind::BadChecksum, 3},
          Row{"short", FaultKind::ShortReply, 3}}) {
        SCOPED_TRACE(row.name);
        auto options = zevtest::FastOptions();
        options.faults.push_back({row.kind, "Bb", 0x21});
        zevtest::SimLink peer(options);
        RadioIdentity id;
        EXPECT_EQ(peer.link.Identify(id), 0);
        EXPECT_EQ(id.itemsRead, row.itemsRead);
        EXPECT_EQ(id.modelName, "QX Demo");
        EXPECT_EQ(id.version, "");
        EXPECT_EQ(id.modelId, "");
    }
}

// One case for CheckRadio: the model and version the sim reports, the purpose, the model named in
// the settings (empty for none), and the expected result and message id, where a message of 0 goes
// with acceptance.
struct CheckRow {
    const char* name;
    std::string radioModel;
    std::string radioVersion;
    int purpose;
    std::string settingsModel;
    int result;
    int message;
};

// Lets gtest print a failing row by its name instead of as raw bytes.
void PrintTo(const CheckRow& r, std::ostream* os) {
    *os << r.name;
}

class RadioCheck : public testing::TestWithParam<CheckRow> {};

TEST_P(RadioCheck, AcceptsOrNamesTheMessage) {
    const CheckRow& row = GetParam();
    TestHome home(false);
    WriteLanguage(home);
    CLanguage settings(home.Dir(), '.');

    auto options = zevtest::FastOptions();
    options.identity.modelId = row.radioModel;
    options.identity.version = row.radioVersion;
    zevtest::SimLink peer(options);
    RadioIdentity id;
    ASSERT_EQ(peer.link.Identify(id), 1);
    FreqRangeEntry range;
    // Starts at -1, so a CheckRadio that never sets the message cannot pass for the 0 of an
    // accepted row.
    int message = -1;
    EXPECT_EQ(CheckRadio(settings, row.settingsModel, row.purpose, id, range, message), row.result);
    EXPECT_EQ(message, row.message);
    // On acceptance the range is filled from the identity the sim reports with FastOptions (400 to
    // 470 MHz, flags 0x80); on any refusal it must still equal a default-constructed entry.
    if (row.result == RadioAccepted) {
        EXPECT_EQ(range.lowMHz, 400);
        EXPECT_EQ(range.highMHz, 470);
        EXPECT_EQ(range.flags, 0x80);
    } else {
        EXPECT_EQ(range, FreqRangeEntry{}); // untouched
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadioCheck,
    testing::Values(
        CheckRow{"ReadOfTheFamily", "QX300", "1.01.02", PurposeRead, "", RadioAccepted, 0},
        CheckRow{"VersionWithMoreDigits", "QX300", "1.01.09", PurposeRead, "QX310", RadioAccepted,
                 0},
        CheckRow{"NewerGeneration", "QX300", "1.02", PurposeRead, "", RadioWrongGeneration,
                 msg::VersionNewer},
        CheckRow{"OlderGeneration", "QX300", "1.00", PurposeRead, "", RadioWrongGeneration,
                 msg::VersionOlder},
        CheckRow{"ShortVersionIsOlder", "QX300", "1.0", PurposeRead, "", RadioWrongGeneration,
                 msg::VersionOlder},
        CheckRow{"ReadOfAnotherListedModel", "QX310", "1.01", PurposeRead, "QX300", RadioAccepted,
                 0},
        CheckRow{"ReadOfAListedModelWithoutFamilyText", "QX400", "1.01", PurposeRead, "QX300",
                 RadioAccepted, 0},
        CheckRow{"ReadOfAModelTheCatalogueDoesNotList", "QX500", "1.01", PurposeRead, "QX300",
                 RadioWrongModel, msg::ModelMismatch},
        CheckRow{"ReadOfAFamilyTextTheCatalogueDoesNotList", "QX510", "1.01", PurposeRead, "",
                 RadioWrongModel, msg::ModelMismatch},
        CheckRow{"WriteOfTheSameModel", "QX310", "1.01", PurposeWrite, "QX310", RadioAccepted, 0},
        CheckRow{"WriteOfAnotherModelOfFamily300", "QX300", "1.01", PurposeWrite, "QX310",
                 RadioWrongModel, msg::ModelMismatch},
        CheckRow{"ModelIsCheckedBeforeVersion", "QX500", "1.02", PurposeRead, "", RadioWrongModel,
                 msg::ModelMismatch}),
    [](const testing::TestParamInfo<CheckRow>& row) { return std::string(row.param.name); });

// Only the low limit counts: "400-480" matches a radio of 400-470 and "403-470" does not. An empty
// text never matches, and a bare "400" matches as a low limit alone.
TEST(Identification, RangeMatchesComparesTheLowLimitsOnly) {
    FreqRangeEntry radio{400, 470, 400, 470, 0x80};
    struct Row {
        const char* freqRange;
        bool matches;
    };
    for (const Row& row : {Row{"400-480", true}, Row{"400-470", true}, Row{"403-470", false},
                           Row{"", false}, Row{"400", true}}) {
        EXPECT_EQ(RangeMatches(row.freqRange, radio), row.matches) << row.freqRange;
    }
}

// The edit sets 136-174 first, so the test can show that a radio read moves the old range into
// PreviousFreqRange. The new freqRange is built from the entry, 400 and 470 giving "400-470".
TEST(Identification, ARadioReadTakesTheRadiosIdentity) {
    TestHome home(false);
    CLanguage settings(home.Dir(), '.');
    zevtest::EditModel(settings, [&](zev::ModelIdentity& m) { m.freqRange = "136-174"; });
    RadioIdentity id;
    id.modelId = "QX300";
    id.modelName = "QX Demo";
    id.signal = 1;
    id.version = "1.01.05";
    settings.ChangeModel(RadioModel(id, FreqRangeEntry{400, 470, 400, 470, 0x80}),
                         ModelSource::RadioRead);
    EXPECT_EQ(settings.Model().modelId, "QX300");
    EXPECT_EQ(settings.Model().modelName, "QX Demo");
    EXPECT_EQ(settings.Model().signal, 1);
    EXPECT_EQ(settings.Model().radioVersion, "1.01.05");
    EXPECT_EQ(settings.PreviousFreqRange(), "136-174");
    EXPECT_EQ(settings.Model().freqRange, "400-470");
}

// ---- Port map and port search ----

TEST(PortMap, FixedDefaultsSettingsAndDirectPaths) {
    // Without settings, COM1..4 map to ttyUSB0..3, COM5..8 to ttyACM0..3 and COM9..15 to ttyS0..6.
    // A [Ports] key replaces its number whatever its case (com16), and 0 and 17 give an empty
    // path.
    TestHome home(false);
    home.WriteFile("Settings.ini", "[Ports]\nCOM2=/dev/ttyUSB7\ncom16=/tmp/radio\n");
    CPortMap map(home.Path("Settings.ini"));
    EXPECT_EQ(map.DevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(map.DevicePath(2), "/dev/ttyUSB7");
    EXPECT_EQ(map.DevicePath(4), "/dev/ttyUSB3");
    EXPECT_EQ(map.DevicePath(5), "/dev/ttyACM0");
    EXPECT_EQ(map.DevicePath(8), "/dev/ttyACM3");
    EXPECT_EQ(map.DevicePath(9), "/dev/ttyS0");
    EXPECT_EQ(map.DevicePath(15), "/dev/ttyS6");
    EXPECT_EQ(map.DevicePath(16), "/tmp/radio");
    EXPECT_EQ(map.DevicePath(0), "");
    EXPECT_EQ(map.DevicePath(17), "");
    // Resolve passes a path through as it is and maps "com2" or a bare "9" like DevicePath. A name
    // it cannot map, such as COM17 or a device name without its directory, gives an empty string.
    EXPECT_EQ(map.Resolve("/dev/pts/9"), "/dev/pts/9");
    EXPECT_EQ(map.Resolve("com2"), "/dev/ttyUSB7");
    EXPECT_EQ(map.Resolve("9"), "/dev/ttyS0");
    EXPECT_EQ(map.Resolve("COM17"), "");
    EXPECT_EQ(map.Resolve("ttyS0"), "");
    // PortOf is the reverse lookup: it gives 0 for ttyUSB1 because the settings moved COM2, its
    // default owner, to ttyUSB7.
    EXPECT_EQ(map.PortOf("/tmp/radio"), 16);
    EXPECT_EQ(map.PortOf("/dev/ttyUSB1"), 0); // COM2 points elsewhere
}
