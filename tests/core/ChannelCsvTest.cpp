// Channels as CSV: the CSV reader, export -> import -> export over every default set and test
// image, files as other tools write them imported byte for byte, each kind of bad row refused
// with its issue, the row selection and the import into the channel list.

#include "core/channels/ChannelCsv.h"
#include "StoreFixture.h"
#include "core/document/ConfigFile.h"
#include "core/store/FreqRange.h"
#include "core/store/InvalidLog.h"
#include "core/store/ToneCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace zev;
using zevtest::StoreWorld;

namespace {

// Header row in the column order that other tools write, ending in CR LF; its 21 columns fix the
// indices used by cell() below: 3 Duplex, 4 Offset, 5 Tone, 6 rToneFreq, 7 cToneFreq, 9
// DtcsPolarity, 11 CrossMode, 12 Mode, 16 Comment.
const std::string kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                            "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                            "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// Parses text into a table. A refusal by ReadCsv adds a non-fatal failure that shows the whole
// text, and the partly built table is still returned. The bad-line count is dropped.
CsvTable Table(const std::string& text) {
    CsvTable t;
    int bad = 0;
    EXPECT_TRUE(ReadCsv(text, t, bad)) << text;
    return t;
}

// Gives the 0-based index of every data row, in order. The header is not a row, so a header-only
// or empty table gives an empty selection.
std::vector<int> AllRows(const CsvTable& t) {
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(t.rows.size()); ++i)
        rows.push_back(i);
    return rows;
}

// Saved and opened (pack, unpack), exported, every row imported into the same store, saved and
// opened again, exported again.
void ExpectRoundTrip(CParamStore& store, const std::string& name) {
    // The store is packed and unpacked before the first export, so that export already shows only
    // what an image can hold. Otherwise it could differ from the second export for reasons
    // unrelated to CSV.
    MemoryImage image{};
    store.Pack(image.data());
    store.Unpack(image.data());
    const std::string first = ExportChannelsCsv(store);
    CsvTable t = Table(first);
    // CheckCsvHeader returns 0 when the header names a Frequency column, and a message code
    // otherwise.
    ASSERT_EQ(CheckCsvHeader(t), 0) << name;
    std::vector<int> rows;
    // DefaultRowSelection takes every row only when there are at most sixteen. An export with more
    // rows than that stops the round trip here.
    ASSERT_TRUE(DefaultRowSelection(static_cast<int>(t.rows.size()), rows)) << name;
    ChannelImport plan = PlanChannelImport(t, rows, store.Defaults());
    // Every planned error is reported with its row, column, value and reason before the assert
    // below stops the test, so one failing set names all of its bad cells.
    for (const CsvIssue& e : plan.errors)
        ADD_FAILURE() << name << ": row " << e.row << " " << e.column << " '" << e.value
                      << "' reason " << e.reason;
    ASSERT_TRUE(plan.Ok()) << name;
    // Existing channels take the records in place. The factory builds a new channel for position p
    // only when there are more records than channels.
    ApplyChannelImport(store, plan.records, [&store](int p) { return store.NewChannel(p); });
    // A second pack and unpack, so the comparison below covers what survives the image and not
    // just the in-memory import.
    store.Pack(image.data());
    store.Unpack(image.data());
    // The two exports must match as text, byte for byte, so any field the import loses or rewrites
    // shows up as a difference.
    EXPECT_EQ(ExportChannelsCsv(store), first) << name;
}

} // namespace

// The reader is checked case by case against the expected header and rows, then against one
// unterminated quote.
TEST(ChannelCsv, ReaderTable) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> rows;
    };
    // These cases cover LF and CR LF endings, a missing final line end, a skipped UTF-8 byte-order
    // mark, a quoted comma, a doubled quote and a line break inside quotes. A blank line is
    // dropped, but a line holding only a comma is a row of two empty fields. Empty text gives an
    // empty header and no rows.
    const Case cases[] = {
        {"plain LF", "A,B\n1,2\n", {"A", "B"}, {{"1", "2"}}},
        {"CR LF and no last line end", "A,B\r\n1,2\r\n3,4", {"A", "B"}, {{"1", "2"}, {"3", "4"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "A,B\n1,2\n",
         {"A", "B"},
         {{"1", "2"}}},
        {"quoted comma, quote and line break",
         "A,B\n\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\n",
         {"A", "B"},
         {{"x, y", "say \"hi\""}, {"two\nlines", "z"}}},
        {"blank lines dropped, empty fields kept",
         "A,B\n\n,\n\r\n5,\n",
         {"A", "B"},
         {{"", ""}, {"5", ""}}},
        {"empty text", "", {}, {}},
    };
    for (const Case& c : cases) {
        CsvTable t;
        int bad = 0;
        ASSERT_TRUE(ReadCsv(c.text, t, bad)) << c.name;
        EXPECT_EQ(t.header, c.header) << c.name;
        EXPECT_EQ(t.rows, c.rows) << c.name;
    }
    CsvTable t;
    int bad = 0;
    EXPECT_FALSE(ReadCsv("A,B\n1,2\n3,\"open\n4,5\n", t, bad));
    EXPECT_EQ(bad, 3);
}

TEST(ChannelCsv, WriterQuotesWhereNeeded) {
    // Only fields holding a comma or a quote are quoted; a space alone is not. Inner quotes are
    // doubled, an empty last field leaves a trailing comma, and no line end is appended.
    EXPECT_EQ(CsvLine({"a", "b c", "x,y", "say \"hi\"", ""}), "a,b c,\"x,y\",\"say \"\"hi\"\"\",");
    // Writer output read back by the reader gives the original field texts, so the two agree on
    // quoting.
    CsvTable t = Table(CsvLine({"x,y", "say \"hi\""}) + "\n1,2\n");
    EXPECT_EQ(t.header, (std::vector<std::string>{"x,y", "say \"hi\""}));
}

// Every default set the fixture's models make, and the test images (on a 400-470 model).
TEST(ChannelCsv, RoundTripOverDefaultsAndTestImages) {
    // Model and range pairs whose default sets are rebuilt. The TP300 pairs are band-table models,
    // and the others use frequency ranges.
    const std::pair<const char*, const char*> models[] = {
        {"TP300", "446-446"}, {"TP300", "433-434"}, {"TP300", "448-449"},
        {"TP310", "446-446"}, {"TP510", "400-470"}, {"TPX", "136-174"},
    };
    for (auto [model, range] : models) {
        // Each pair gets a fresh store world, so one model's channels never carry over into the
        // next.
        StoreWorld w(model, range);
        w.NewConfiguration();
        // Sixteen channels: the band tables and the wrap of the other ranges.
        while (w.store->Channels().size() < MaxChannels)
            w.store->Channels().push_back(
                w.store->NewChannel(static_cast<int>(w.store->Channels().size())));
        // The model and range name the case in every failure message.
        ExpectRoundTrip(*w.store, std::string(model) + " " + range);
    }
    // Every .bin image in the test data directory is loaded on a TPX 400-470 store. Other files in
    // that directory are skipped.
    const std::string dir = std::string(ZEV_TEST_SOURCE_DIR) + "/tests/data";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".bin")
            continue;
        StoreWorld w("TPX", "400-470");
        MemoryImage image{};
        std::ifstream in(e.path(), std::ios::binary);
        // ImageSize bytes are read straight into the image and unpacked, with no defaults laid
        // down first.
        in.read(reinterpret_cast<char*>(image.data()), ImageSize);
        w.store->Unpack(image.data());
        ExpectRoundTrip(*w.store, e.path().filename().string());
    }
}

// The shipped default sets, each opened for its own model.
TEST(ChannelCsv, RoundTripOverShippedDefaultSets) {
    // The test home holds the shipped files, and the store opens them with that home's language
    // and model catalogue.
    zevtest::TestHome home;
    CLanguage lang(home.Dir(), '.');
    CModelCatalog catalog(lang);
    CParamStore store(lang, catalog);
    int sets = 0;
    for (const auto& e : std::filesystem::directory_iterator(home.Dir())) {
        const std::string path = e.path().string();
        // The length test comes first, because substr with a start beyond the string would throw
        // for paths shorter than the 14 characters of "DefaultSet.dat".
        if (path.size() < 14 || path.substr(path.size() - 14) != "DefaultSet.dat")
            continue;
        ConfigHeader h;
        MemoryImage image{};
        ASSERT_TRUE(CConfigFile::ReadHeader(path, h)) << path;
        ASSERT_TRUE(
            CConfigFile::ReadImage(path, nullptr, 0, nullptr, image.data(), ImageSize, nullptr));
        // Before unpacking, the store's model identity is set from the file's header, so each set
        // is read as its own model with that model's range.
        zevtest::EditModel(lang, [&](ModelIdentity& m) {
            m.modelId = h.ModelIdText();
            m.modelName = h.ModelNameText();
            m.freqRange = RangeText(h.Low(), h.High());
        });
        store.Unpack(image.data());
        ExpectRoundTrip(store, e.path().filename().string());
        ++sets;
    }
    // At least four sets must be found, so a missing or renamed directory fails instead of passing
    // with no sets checked.
    EXPECT_GT(sets, 3);
}

// A file as other tools write it: the right frequencies, tone words, step codes and spacing.
TEST(ChannelCsv, ImportsOtherToolsFileByteForByte) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    // Seven rows, each exercising one duplex, tone or mode form as other tools write it. The TSQL
    // row carries different rToneFreq and cToneFreq values, to show which of the two is taken.
    const std::string file =
        kHeader +
        // simplex, no tone, narrow
        "0,Simplex,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,High,,,,,\r\n"
        // repeater: + 5 MHz, CTCSS on transmit only
        "1,Rpt,440.000000,+,5.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,Low,,,,,\r\n"
        // tone squelch both ways (the squelch tone is cToneFreq), split transmit
        "2,Split,450.5,split,460.250000,TSQL,88.5,103.5,023,NN,023,Tone->Tone,FM,5.00,,,,,,,\r\n"
        // DCS both ways, transmit normal, receive inverted, minus 0.6 MHz
        "3,Dcs,441.000000,-,0.600000,DTCS,88.5,88.5,23,NR,023,Tone->Tone,NFM,12.50,,,,,,,\r\n"
        // cross: DCS on transmit, CTCSS on receive
        "4,Cross,445.012500,,0.000000,Cross,88.5,71.9,754,RN,023,DTCS->Tone,FM,12.50,,,,,,,\r\n"
        // receive only, receive DCS inverted
        "5,RxOnly,430.000000,off,0.000000,Cross,88.5,88.5,023,NR,411,->DTCS,FM,12.50,,,,,,,\r\n"
        // 20 kHz: FM with the marker
        "6,Wide20,410.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,"
        "\"note, [20 kHz]\",,,,\r\n";
    CsvTable t = Table(file);
    ChannelImport plan = PlanChannelImport(t, AllRows(t), w.store->Defaults());
    // When any issue exists, the text of the first one is shown, since a message list alone would
    // be hard to read.
    ASSERT_TRUE(plan.errors.empty()) << IssueText(plan.errors.front(), *w.lang);
    ASSERT_EQ(plan.records.size(), 7u);

    // Frequencies hold one decimal digit per nibble in 10 Hz units: 446.006250 becomes 0x44600625
    // and 450.5 becomes 0x45050000. A receive-only transmit word is 0xFFFFFFFF. Spacing is 0 for
    // NFM and 2 for FM, and becomes 1 when FM comes with the "[20 kHz]" comment.
    struct Expect {
        std::uint32_t rx, tx;
        std::uint16_t rxTone, txTone; // type << 14 | bit 12 (kept from the default) | index
        int spacing;
    };
    // CTCSS 67.0 = index 2, 71.9 = 4, 88.5 = 10, 103.5 = 15; DCS 023 = 2, 411 = 67, 754 = 107.
    const Expect expect[] = {
        {0x44600625, 0x44600625, 0x1000 | 20, 0x1000 | 20, 0},
        {0x44000000, 0x44500000, 0x1000 | 21, 0x5002, 2},
        {0x45050000, 0x46025000, 0x500F, 0x500F, 2},
        {0x44100000, 0x44040000, 0xD002, 0x9002, 0},
        {0x44501250, 0x44501250, 0x5004, 0xD06B, 2},
        {0x43000000, 0xFFFFFFFF, 0xD043, 0x1000 | 25, 2},
        {0x41000000, 0x41000000, 0x1000 | 26, 0x1000 | 26, 1},
    };
    // Row by row: 0x500F is 0x4000 (CTCSS) | 0x1000 | 15, which is 103.5 taken from cToneFreq both
    // ways. 0xD002 and 0x9002 are DCS 023 inverted and normal. The first letter of the polarity is
    // transmit, so "NR" inverts receive and "RN" inverts transmit. A type of 0 keeps the default
    // index, here 20, 21, 25 or 26.
    for (std::size_t i = 0; i < std::size(expect); ++i) {
        const std::uint8_t* r = plan.records[i].data();
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(GetU32(r + ChannelRecord::RxFreq), expect[i].rx);
        EXPECT_EQ(GetU32(r + ChannelRecord::TxFreq), expect[i].tx);
        EXPECT_EQ(GetU16(r + ChannelRecord::RxTone), expect[i].rxTone);
        EXPECT_EQ(GetU16(r + ChannelRecord::TxTone), expect[i].txTone);
        EXPECT_EQ(r[ChannelRecord::SpacingPower] & 0xF, expect[i].spacing);
    }
    // Step codes follow the frequencies by the model's step rule...
    EXPECT_EQ(plan.records[0][ChannelRecord::Steps], Step6k25 | Step6k25 << 4);
    // ... and a receive-only channel's transmit code is the empty one.
    EXPECT_EQ(plan.records[5][ChannelRecord::Steps] >> 4, StepNone & 0xF);
    // Power by name: High and Low.
    EXPECT_EQ(plan.records[0][ChannelRecord::SpacingPower] >> 4, 2);
    // Power is the high nibble of the SpacingPower byte: High gives 2 and Low gives 0.
    EXPECT_EQ(plan.records[1][ChannelRecord::SpacingPower] >> 4, 0);

    // And export writes them back in the same words.
    ApplyChannelImport(*w.store, plan.records, [&w](int p) { return w.store->NewChannel(p); });
    // The imported channels are exported again, to check that each form is written back in the
    // other tools' words.
    CsvTable back = Table(ExportChannelsCsv(*w.store));
    ASSERT_EQ(back.rows.size(), 7u);
    // Row and column are 0-based indices into the data rows and the kHeader columns.
    auto cell = [&back](int row, int column) {
        return back.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    EXPECT_EQ(cell(1, 3), "+");
    EXPECT_EQ(cell(1, 4), "5.000000");
    // The TSQL row was read with 88.5 in rToneFreq, but it is written with the squelch tone in
    // both columns, because the record keeps only one tone.
    EXPECT_EQ(cell(2, 5), "TSQL"); // the same tone both ways, in both tone columns
    EXPECT_EQ(cell(2, 6), "103.5");
    EXPECT_EQ(cell(2, 7), "103.5");
    EXPECT_EQ(cell(3, 5), "DTCS");
    EXPECT_EQ(cell(3, 9), "NR");
    EXPECT_EQ(cell(4, 11), "DTCS->Tone");
    // The receive-only row's empty transmit word is written as Duplex "off".
    EXPECT_EQ(cell(5, 3), "off");
    EXPECT_EQ(cell(5, 11), "->DTCS");
    EXPECT_EQ(cell(6, 12), "FM");
    // The comment cell is written as the bare marker. The "note, " text of the import is not
    // carried in the record.
    EXPECT_EQ(cell(6, 16), "[20 kHz]");
}

// Columns the file does not name take the values of the default channel for the same position. The
// unknown "Other" column is ignored.
TEST(ChannelCsv, MissingColumnsTakeTheChannelDefaults) {
    StoreWorld w("TP300", "446-446");
    // Only a frequency: tones, spacing and switches of the band table's positions.
    CsvTable t = Table("Frequency,Other\r\n446.09375,x\r\n446.01875,y\r\n");
    ChannelImport plan = PlanChannelImport(t, AllRows(t), w.store->Defaults());
    ASSERT_TRUE(plan.Ok());
    for (int p = 0; p < 2; ++p) {
        // The default channel for position p is the reference, because band-table defaults differ
        // from one position to the next.
        auto d = w.store->NewChannel(p);
        const std::uint8_t* r = plan.records[static_cast<std::size_t>(p)].data();
        EXPECT_EQ(GetU16(r + ChannelRecord::RxTone), GetU16(d->Buffer() + ChannelRecord::RxTone));
        EXPECT_EQ(r[ChannelRecord::SpacingPower], (*d)[ChannelRecord::SpacingPower]);
        EXPECT_EQ(r[ChannelRecord::Switches], (*d)[ChannelRecord::Switches]);
        // Without Duplex or Offset columns, transmit equals receive.
        EXPECT_EQ(GetU32(r + ChannelRecord::TxFreq), GetU32(r + ChannelRecord::RxFreq));
    }
}

// Each bad cell is checked for the exact column, value and reason it is reported with.
TEST(ChannelCsv, BadRowsAreRefusedWithTheirIssue) {
    struct Case {
        const char* model;
        const char* range;
        std::string row; // Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,
                         // DtcsPolarity,RxDtcsCode,CrossMode,Mode
        const char* column;
        const char* value;
        int reason;
    };
    // Examples: 440.0012 is off raster here, while the grid editor would lower it instead. 44O.5
    // contains the letter O, and a sign is not a number. 469 + 5 leaves the range, and the Offset
    // column is blamed. 67.05 is not an exact table tone. "0023" and "2.3" are refused as numbers.
    // Reverse tone modes, a cross mode naming DV, and the AM and DV modes are refused.
    const Case cases[] = {
        {"TPX", "400-470", "7,470.100000,,,,,,,,,,FM", "Frequency", "470.100000",
         msg::CsvOutOfRange},
        {"TPX", "400-470", "7,399.99,,,,,,,,,,FM", "Frequency", "399.99", msg::CsvOutOfRange},
        {"TPX", "400-470", "7,440.0012,,,,,,,,,,FM", "Frequency", "440.0012", msg::CsvOffRaster},
        {"TPX", "400-470", "7,440.000001,,,,,,,,,,FM", "Frequency", "440.000001",
         msg::CsvOffRaster},
        {"TPX", "400-470", "7,44O.5,,,,,,,,,,FM", "Frequency", "44O.5", msg::CsvNotNumber},
        {"TPX", "400-470", "7,-440,,,,,,,,,,FM", "Frequency", "-440", msg::CsvNotNumber},
        {"TP300", "446-446", "7,446.01000,,,,,,,,,,NFM", "Frequency", "446.01000",
         msg::CsvNotBandChannel},
        {"TP300", "446-446", "7,446.00625,split,446.2,,,,,,,,NFM", "Offset", "446.2",
         msg::CsvNotBandChannel},
        {"TPX", "400-470", "7,469.000000,+,5.000000,,,,,,,,FM", "Offset", "5.000000",
         msg::CsvOutOfRange},
        {"TPX", "400-470", "7,440.000000,+,,,,,,,,,FM", "Offset", "", msg::CsvValueMissing},
        {"TPX", "400-470", "7,440.000000,x,0,,,,,,,,FM", "Duplex", "x", msg::CsvBadDuplex},
        {"TPX", "400-470", "7,440.000000,,,Tone,60.0,,,,,,FM", "rToneFreq", "60.0",
         msg::CsvNoSuchCtcss},
        {"TPX", "400-470", "7,440.000000,,,Tone,67.05,,,,,,FM", "rToneFreq", "67.05",
         msg::CsvNoSuchCtcss},
        {"TPX", "400-470", "7,440.000000,,,Tone,,,,,,,FM", "rToneFreq", "", msg::CsvValueMissing},
        {"TPX", "400-470", "7,440.000000,,,TSQL,abc,abc,,,,,FM", "cToneFreq", "abc",
         msg::CsvNotNumber},
        {"TPX", "400-470", "7,440.000000,,,DTCS,,,028,NN,,,FM", "DtcsCode", "028",
         msg::CsvNoSuchDcs},
        {"TPX", "400-470", "7,440.000000,,,DTCS,,,0023,NN,,,FM", "DtcsCode", "0023",
         msg::CsvNotNumber},
        {"TPX", "400-470", "7,440.000000,,,DTCS,,,2.3,NN,,,FM", "DtcsCode", "2.3",
         msg::CsvNotNumber},
        {"TPX", "400-470", "7,440.000000,,,DTCS,,,,NN,,,FM", "DtcsCode", "", msg::CsvValueMissing},
        {"TPX", "400-470", "7,440.000000,,,DTCS,,,023,NX,,,FM", "DtcsPolarity", "NX",
         msg::CsvBadPolarity},
        {"TPX", "400-470", "7,440.000000,,,TSQL-R,67.0,67.0,,,,,FM", "Tone", "TSQL-R",
         msg::CsvNoSuchToneMode},
        {"TPX", "400-470", "7,440.000000,,,DTCS-R,,,023,NN,,,FM", "Tone", "DTCS-R",
         msg::CsvNoSuchToneMode},
        {"TPX", "400-470", "7,440.000000,,,Cross,67.0,67.0,,,,Tone->DV,FM", "CrossMode", "Tone->DV",
         msg::CsvNoSuchCrossMode},
        {"TPX", "400-470", "7,440.000000,,,Cross,,67.0,,NN,999,->DTCS,FM", "RxDtcsCode", "999",
         msg::CsvNoSuchDcs},
        {"TPX", "400-470", "7,440.000000,,,,,,,,,,AM", "Mode", "AM", msg::CsvNoSuchMode},
        {"TPX", "400-470", "7,440.000000,,,,,,,,,,DV", "Mode", "DV", msg::CsvNoSuchMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        StoreWorld w(c.model, c.range);
        const std::string head = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                 "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode\n";
        // A good row first: one bad row refuses the whole import.
        const std::string good = std::string(c.model) == "TP300" ? "1,446.00625\n" : "1,440\n";
        CsvTable t = Table(head + good + c.row + "\n");
        ChannelImport plan = PlanChannelImport(t, AllRows(t), w.store->Defaults());
        // One bad row empties the whole plan, so a good row's record is dropped as well.
        EXPECT_FALSE(plan.Ok());
        EXPECT_TRUE(plan.records.empty());
        ASSERT_EQ(plan.errors.size(), 1u);
        const CsvIssue& e = plan.errors.front();
        // Rows are counted from 1 with the header excluded, so the bad row is row 2. The location
        // comes from that row's Location cell.
        EXPECT_EQ(e.row, 2);
        EXPECT_EQ(e.location, "7");
        EXPECT_EQ(e.column, c.column);
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.reason, c.reason);
    }
}

TEST(ChannelCsv, EveryBadCellOfEveryChosenRowIsListed) {
    StoreWorld w("TPX", "400-470");
    // Row 1 is out of range. Row 2 has both an unknown tone and an unknown mode. Row 3 is out of
    // range with an empty mode.
    CsvTable t = Table("Frequency,Tone,rToneFreq,Mode\n500,,,FM\n440,Tone,1.0,AM\n480,,,\n");
    // Rows 1 and 2 chosen: three issues; row 3 is bad too but not chosen.
    ChannelImport plan = PlanChannelImport(t, {0, 1}, w.store->Defaults());
    ASSERT_EQ(plan.errors.size(), 3u);
    EXPECT_EQ(plan.errors[0].row, 1);
    EXPECT_EQ(plan.errors[1].column, "rToneFreq");
    EXPECT_EQ(plan.errors[2].column, "Mode");
    // The file has no Location column, so the issue carries no location.
    EXPECT_TRUE(plan.errors[0].location.empty());
    EXPECT_EQ(PlanChannelImport(t, {0}, w.store->Defaults()).errors.size(), 1u);
    // CsvRowUsable takes a 0-based index, so 2 is the unchosen third row.
    EXPECT_FALSE(CsvRowUsable(t, 2, w.store->Defaults()));
}

TEST(ChannelCsv, TheDialogTicksTheFirstSixteenUsableRows) {
    StoreWorld w("TPX", "400-470");
    // Eighteen rows; the third is out of range, so the ticks go to rows 1-2 and 4-17.
    std::string text = "Frequency,Mode\n";
    for (int r = 1; r <= 18; ++r)
        text += (r == 3 ? std::string("500") : "44" + std::to_string(r % 10)) + ",FM\n";
    const std::vector<CsvRowVerdict> v = CsvRowVerdicts(Table(text), w.store->Defaults());
    ASSERT_EQ(v.size(), 18u);
    int ticked = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        EXPECT_EQ(v[r].usable, r != 2) << r;
        // Ticks go to usable rows in order until sixteen are given, so the last usable row, index
        // 17, is usable but not ticked.
        EXPECT_EQ(v[r].ticked, r != 2 && r != 17) << r;
        ticked += v[r].ticked ? 1 : 0;
    }
    EXPECT_EQ(ticked, 16);
    // firstIssue holds at most one issue, and it is empty for a usable row.
    ASSERT_EQ(v[2].firstIssue.size(), 1u);
    EXPECT_EQ(v[2].firstIssue[0].column, "Frequency");
    EXPECT_TRUE(v[0].firstIssue.empty());
}

TEST(ChannelCsv, PowerByNameOrWatts) {
    struct Case {
        const char* power;
        int level; // -1: unknown, a warning and the default
    };
    // Power names are matched in any case. Watt values map to levels: up to 1.0 W gives 0, 2.5 W
    // gives 1, and 4 W or more gives 2. A space before the W and a bare number are both accepted,
    // but "W" alone is not.
    const Case cases[] = {{"Low", 0},   {"MID", 1},  {"Middle", 1}, {"high", 2},
                          {"0.5W", 0},  {"1.0W", 0}, {"2.5W", 1},   {"4", 2},
                          {"5.0 W", 2}, {"50W", 2},  {"Turbo", -1}, {"W", -1}};
    StoreWorld w("TPX", "400-470");
    // The default channel's power level is the high nibble of SpacingPower, which an unknown power
    // falls back to.
    const int defaultLevel = (*w.store->NewChannel(0))[ChannelRecord::SpacingPower] >> 4;
    for (const Case& c : cases) {
        CsvTable t = Table(std::string("Frequency,Power\n440,\"") + c.power + "\"\n");
        ChannelImport plan = PlanChannelImport(t, {0}, w.store->Defaults());
        // An unknown power is a warning and not an error, so the plan stays usable and the record
        // still gets built.
        ASSERT_TRUE(plan.Ok()) << c.power;
        EXPECT_EQ(plan.records[0][ChannelRecord::SpacingPower] >> 4,
                  c.level < 0 ? defaultLevel : c.level)
            << c.power;
        EXPECT_EQ(plan.warnings.size(), c.level < 0 ? 1u : 0u) << c.power;
        if (c.level < 0) {
            EXPECT_EQ(plan.warnings[0].reason, msg::CsvUnknownPower);
        }
    }
}

TEST(ChannelCsv, LooseNumberForms) {
    StoreWorld w("TPX", "400-470");
    // The same frequency and tones are written in loose forms: extra or leading zeros, "67" for
    // 67.0, and "23" for DCS 023. The Cross rows use "DTCS->" with an empty receive side.
    CsvTable t = Table("Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,CrossMode\n"
                       "446.00625,Tone,67,,,\n"
                       "446.006250,Tone,67.0,,,\n"
                       "0446.0062500,Tone,67.00,,,\n"
                       "446.00625,Cross,,,23,DTCS->\n"
                       "446.00625,Cross,,,023,DTCS->\n");
    ChannelImport plan = PlanChannelImport(t, AllRows(t), w.store->Defaults());
    ASSERT_TRUE(plan.Ok());
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(GetU32(plan.records[i].data() + ChannelRecord::RxFreq), 0x44600625u);
    // The 0xC0FF mask keeps the type bits and the index and drops bit 12. So 0x4002 is CTCSS index
    // 2 (67.0), and 0x8002 below is normal DCS index 2 (023).
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(GetU16(plan.records[i].data() + ChannelRecord::TxTone) & 0xC0FF, 0x4002);
    for (std::size_t i = 3; i < 5; ++i)
        EXPECT_EQ(GetU16(plan.records[i].data() + ChannelRecord::TxTone) & 0xC0FF, 0x8002);
}

TEST(ChannelCsv, RowSelection) {
    struct Case {
        const char* text;
        int rowCount;
        std::vector<int> rows; // 0-based; empty: refused
    };
    // Row numbers in the text start at 1, and the result is 0-based. The typed order is kept,
    // spaces are allowed, and repeats keep their first place. A zero, a reversed range, a row
    // beyond the count, an empty item, letters, empty text and an open range are each refused.
    const Case cases[] = {
        {"1-16", 40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"1,17,33", 40, {0, 16, 32}},
        {" 3 - 4 , 2", 5, {2, 3, 1}},
        {"2,2,1-2", 5, {1, 0}},
        {"0-3", 5, {}},
        {"4-2", 5, {}},
        {"6", 5, {}},
        {"1,,2", 5, {}},
        {"a", 5, {}},
        {"", 5, {}},
        {"1-", 5, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> rows;
        EXPECT_EQ(ParseRowList(c.text, c.rowCount, rows), !c.rows.empty()) << c.text;
        if (!c.rows.empty()) {
            EXPECT_EQ(rows, c.rows) << c.text;
        }
    }
    std::vector<int> rows;
    // DefaultRowSelection takes every row when there are at most sixteen. For seventeen rows it
    // refuses, and it also clears the sixteen rows left from the call before.
    EXPECT_TRUE(DefaultRowSelection(16, rows));
    EXPECT_EQ(rows.size(), 16u);
    EXPECT_FALSE(DefaultRowSelection(17, rows));
    EXPECT_TRUE(rows.empty());
}

TEST(ChannelCsv, HeaderMustNameFrequency) {
    // Without a Frequency column the header is refused, and text with no header at all gets the
    // same code.
    EXPECT_EQ(CheckCsvHeader(Table("Location,Name\n1,x\n")), msg::CsvNoFrequencyColumn);
    EXPECT_EQ(CheckCsvHeader(Table("")), msg::CsvNoFrequencyColumn);
    // The column name is matched in any case and with the spaces around it trimmed.
    EXPECT_EQ(CheckCsvHeader(Table(" frequency ,Name\n")), 0);
}

// The channels already there take the new records in place; the rest are added or removed.
TEST(ChannelCsv, ApplyKeepsIdentitiesAndTrims) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    auto& chans = w.store->Channels();
    // The list is filled to four channels, so that the two-row import below has to trim two of
    // them.
    while (chans.size() < 4)
        chans.push_back(w.store->NewChannel(static_cast<int>(chans.size())));
    const int firstId = chans[0]->Identity();
    // An invalid entry is logged under the last channel's key, to check that trimming also removes
    // the log entry.
    const int lastKey = chans[3]->LogKey();
    InvalidEntry e;
    e.key = lastKey;
    w.store->InvalidLog().ReportInvalid(e);

    CsvTable two = Table("Frequency\n401\n402\n");
    ChannelImport plan = PlanChannelImport(two, AllRows(two), w.store->Defaults());
    // Two records against four channels: the first two channels are rewritten in place and the
    // other two are removed. 402 MHz is stored as 0x40200000.
    ApplyChannelImport(*w.store, plan.records, [&w](int p) { return w.store->NewChannel(p); });
    ASSERT_EQ(chans.size(), 2u);
    EXPECT_EQ(chans[0]->Identity(), firstId);
    EXPECT_EQ(chans[1]->RxWord(), 0x40200000u);
    EXPECT_FALSE(w.store->InvalidLog().Contains(lastKey));

    // The middle row has no frequency. That is not an issue, and the row becomes a channel that is
    // not in use.
    CsvTable three = Table("Frequency,Name\n403,a\n,b\n405,c\n");
    plan = PlanChannelImport(three, AllRows(three), w.store->Defaults());
    ASSERT_TRUE(plan.Ok());
    // Three records against two channels, so the factory adds the third channel.
    ApplyChannelImport(*w.store, plan.records, [&w](int p) { return w.store->NewChannel(p); });
    ASSERT_EQ(chans.size(), 3u);
    EXPECT_EQ(chans[0]->Identity(), firstId);
    EXPECT_EQ(chans[1]->used, 0); // an empty frequency is a channel not in use
    EXPECT_EQ(chans[2]->RxWord(), 0x40500000u);
}

TEST(ChannelCsv, IssueTextsFromTheLanguageFile) {
    zevtest::TestHome home;
    CLanguage lang(home.Dir(), '.');
    CsvIssue e;
    e.row = 3;
    e.column = "Frequency";
    e.value = "470.1";
    e.reason = msg::CsvOutOfRange;
    e.reasonArg = "400-470";
    // The text reads row, column and quoted value, then the reason, with reasonArg put into the
    // reason's message.
    EXPECT_EQ(IssueText(e, lang), "Row 3, column Frequency, value \"470.1\": outside the range "
                                  "of this model (400-470 MHz)");
    // A location is shown in brackets only when it is not empty. The unchanged reasonArg is not
    // used by the DCS message.
    e.location = "2";
    e.reason = msg::CsvNoSuchDcs;
    EXPECT_EQ(IssueText(e, lang), "Row 3 (Location 2), column Frequency, value \"470.1\": not a "
                                  "DCS code of this radio");
}

// The import dialog shows each usable row as the channel list will show the channel: the
// tones each way (only the cells the tone type uses) and the power. "PMR1" and "PMR1 TSQL 67"
// differ in their tone cells, not only in a column of the file's own words.
TEST(ChannelCsv, PreviewShowsTheTonesAndPowerTheChannelWillCarry) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    // Rows 1 to 5 are usable and differ in tone type and power. Row 6, at 480 MHz, lies outside
    // 400-470.
    const std::string file =
        kHeader + "1,PMR1,446.006250,,0,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,High,,,,,\r\n" +
        "2,PMR1 TSQL "
        "67,446.006250,,0,TSQL,88.5,67.0,023,NN,023,Tone->Tone,NFM,12.50,,Low,,,,,\r\n" +
        "3,Rpt,440.000000,+,5.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,Low,,,,,\r\n" +
        "4,Dcs,441.000000,-,0.600000,DTCS,88.5,88.5,23,NR,023,Tone->Tone,NFM,12.50,,High,,,,,\r\n" +
        "5,Cross,445.012500,,0,Cross,88.5,71.9,754,RN,023,DTCS->Tone,FM,12.50,,,,,,,\r\n" +
        "6,Far,480.000000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,,,,,,\r\n";
    const CsvTable t = Table(file);
    const std::vector<CsvRowVerdict> v = CsvRowVerdicts(t, w.store->Defaults());
    ASSERT_EQ(v.size(), 6u);
    const GridContext grid = GridContextOf(*w.lang);
    struct Expect {
        const char* rxCtcss;
        const char* rxDcs;
        const char* txCtcss;
        const char* txDcs;
        bool lowPower;
    };
    const Expect expect[] = {
        {"", "", "", "", false},        // no tone either way
        {"67.0", "", "67.0", "", true}, // tone squelch: the squelch tone both ways
        {"", "", "67.0", "", true},     // a tone on transmit only
        {"", "023", "", "023", false},  // DCS both ways
        {"71.9", "", "", "754", false}, // DCS out, CTCSS in
    };
    // These hold the power cell text of a High row and of a Low row, to show that the preview
    // tells the two levels apart.
    std::string highText, lowText;
    for (std::size_t r = 0; r < std::size(expect); ++r) {
        SCOPED_TRACE(r + 1);
        ASSERT_TRUE(v[r].usable);
        const GridRow row = ImportPreviewRow(v[r].record, grid);
        // A planned record is exactly what the import writes: the same row of a whole plan.
        const ChannelImport whole =
            PlanChannelImport(t, {static_cast<int>(r)}, w.store->Defaults());
        ASSERT_TRUE(whole.Ok());
        EXPECT_EQ(whole.records.front(), v[r].record);
        // Only the start of each tone cell is compared with the expected tone, and the emptiness
        // check that follows covers cells meant to be blank.
        EXPECT_EQ(row.cells[gridcol::RxCtcss].substr(0, std::strlen(expect[r].rxCtcss)),
                  expect[r].rxCtcss);
        EXPECT_EQ(row.cells[gridcol::RxCtcss].empty(), *expect[r].rxCtcss == 0);
        EXPECT_EQ(row.cells[gridcol::RxDcs].substr(0, std::strlen(expect[r].rxDcs)),
                  expect[r].rxDcs);
        EXPECT_EQ(row.cells[gridcol::RxDcs].empty(), *expect[r].rxDcs == 0);
        EXPECT_EQ(row.cells[gridcol::TxCtcss].substr(0, std::strlen(expect[r].txCtcss)),
                  expect[r].txCtcss);
        EXPECT_EQ(row.cells[gridcol::TxCtcss].empty(), *expect[r].txCtcss == 0);
        EXPECT_EQ(row.cells[gridcol::TxDcs].substr(0, std::strlen(expect[r].txDcs)),
                  expect[r].txDcs);
        EXPECT_EQ(row.cells[gridcol::TxDcs].empty(), *expect[r].txDcs == 0);
        ASSERT_FALSE(row.cells[gridcol::Power].empty());
        (expect[r].lowPower ? lowText : highText) = row.cells[gridcol::Power];
    }
    EXPECT_NE(lowText, highText);
    // The row the radio cannot take has no record to show.
    EXPECT_FALSE(v[5].usable);
    // An unusable row's verdict carries a default-constructed record, not a half-built one.
    EXPECT_EQ(v[5].record, ChannelRecordBytes{});
}
