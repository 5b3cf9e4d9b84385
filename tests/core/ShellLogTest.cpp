#include "StoreFixture.h"
#include "core/shell/DataWatch.h"

#include <gtest/gtest.h>

using namespace zev;
using zevtest::StoreWorld;

TEST(InvalidLog, RowsKeysFlagsAndObservers) {
    StoreWorld w("TP510", "400-470"); // control 3703 is disabled for this model
    CInvalidLog& log = w.store->InvalidLog();
    std::vector<InvalidLogChange> seen;
    int token = log.AddObserver([&](const InvalidLogChange& c) { seen.push_back(c); });

    EXPECT_EQ(log.ReportInvalid({10, 3850, "a", "b"}), 0);
    EXPECT_EQ(log.ReportInvalid({11, 3850, "c", "d"}), 1);
    EXPECT_EQ(log.ReportInvalid({10, 3850, "again", "b"}), 0); // same key: listed once
    EXPECT_EQ(log.ReportInvalid({12, 3703, "flagged", ""}), 0);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(log.Rows()[0].label, "a");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].row, 1);

    log.ClearInvalid(10);
    log.ClearInvalid(99); // unknown: nothing happens
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].kind, InvalidLogChange::Kind::Removed);
    EXPECT_EQ(seen[2].row, 0);
    EXPECT_TRUE(log.HasInvalid());
    log.RemoveObserver(token);
    log.ClearAllInvalid();
    EXPECT_FALSE(log.HasInvalid());
    EXPECT_EQ(seen.size(), 3u);
}

// The validation pass: committed focus first, the log emptied, the broadcast in the store's
// order (channels, scan lists, DTMF systems, emergency), the pane shown when rows were found.
TEST(Validation, PassOrderAndHooks) {
    struct Hooks : IValidationHooks {
        std::vector<std::string> calls;
        void CommitFocus() override { calls.push_back("commit"); }
        void ShowInvalidLog() override { calls.push_back("show"); }
    } hooks;
    StoreWorld w("TPX", "400-470");
    w.SetLevel(FullServiceLevel); // the emergency form is offered: its revert channel is listed
    w.NewConfiguration();
    CParamStore& s = *w.store;
    EXPECT_EQ(s.Validate(&hooks), 0);
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"commit"});

    s.InvalidLog().ReportInvalid({1, 1, "stale", ""});
    s.Personalities()[0]->used = 0;
    s.Channels().resize(2);
    s.Channels()[1]->LinkUp(s);
    s.Emergency()[EmergencyRecord::RevertChannel] = 2;
    s.Emergency().LinkUp(s);
    s.Channels()[1]->SetUsed(false);
    s.ScanLists()[0]->LinkUp(s);
    hooks.calls.clear();
    int n = s.Validate(&hooks);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"commit", "show"}));
    ASSERT_GE(n, 4);
    const auto& rows = s.InvalidLog().Rows();
    EXPECT_FALSE(s.InvalidLog().Contains(1));
    EXPECT_EQ(rows[0].controlId, 3703);
    EXPECT_EQ(rows[1].controlId, 3703);
    EXPECT_GE(rows[2].controlId, 3873); // scan list entries
    EXPECT_EQ(rows.back().key, 0x11C8D);
}

TEST(DataWatch, EntriesCellsAndAccumulation) {
    std::array<std::uint8_t, ImageSize> image;
    image.fill(0xFF);
    CDataWatch watch;
    watch.Open(image.data());
    EXPECT_EQ(watch.Update(image.data()), 0);

    image[0x10] = 0x00;
    image[1409] = 0x2A;
    ASSERT_EQ(watch.Update(image.data()), 2);
    const ChangeEntry& e = watch.Entries()[0];
    EXPECT_EQ(e.line, "$E.0x10:FF->00");
    EXPECT_EQ(e.decimalText, "$E.0x10:255->00");
    EXPECT_EQ(e.bitText, "$E.0x10:11111111\r\n->00000000");
    EXPECT_EQ(e.DetailText(), e.decimalText + "\r\n" + e.bitText);
    EXPECT_EQ(e.cell, (GridCell{2, 1}));
    EXPECT_EQ(watch.Entries()[1].line, "$E.0x581:FF->2A");
    EXPECT_EQ(watch.Entries()[1].cell, (GridCell{89, 2}));
    EXPECT_EQ(watch.EntryAt({89, 2}), 1);
    EXPECT_EQ(watch.EntryAt({89, 3}), -1);

    EXPECT_EQ(watch.Update(image.data()), 0); // nothing new
    image[0x10] = 0x01;                       // the same byte again: a further entry
    EXPECT_EQ(watch.Update(image.data()), 1);
    EXPECT_EQ(watch.Entries().size(), 3u);
    EXPECT_EQ(watch.Entries()[2].line, "$E.0x10:00->01");
    EXPECT_EQ(watch.EntryAt({2, 1}), 0);
    watch.Clear();
    EXPECT_TRUE(watch.Entries().empty());
    EXPECT_EQ(watch.SnapshotByte(0x10), 0x01);

    EXPECT_EQ(CDataWatch::RowHeader(1), "F:000_");
    EXPECT_EQ(CDataWatch::RowHeader(128), "F:07F_");
    EXPECT_EQ(CDataWatch::ColumnHeader(16), "_F");
    EXPECT_EQ(CDataWatch::CellText(0x0A), "0A");
}

// A setting in one image byte changed through its form logs exactly one entry after a pack.
TEST(DataWatch, OneSettingOneEntry) {
    StoreWorld w("TPX", "400-470");
    w.NewConfiguration();
    CParamStore& s = *w.store;
    s.Pack();
    CDataWatch watch;
    watch.Open(s.Image());
    s.Mode().SetBits(1, 3, 1, 1); // panel test mode
    s.Pack();
    ASSERT_EQ(watch.Update(s.Image()), 1);
    EXPECT_EQ(watch.Entries()[0].address, 296);
    s.Pack();
    EXPECT_EQ(watch.Update(s.Image()), 0);
}
