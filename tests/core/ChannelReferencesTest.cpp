// Channel references (scan lists, the emergency revert channel) follow their channels through
// deletes and imports, and survive pack and unpack.

#include "core/features/ChannelReferences.h"
#include "StoreFixture.h"
#include "core/channels/ChannelCsv.h"
#include "core/shell/RecordNav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

using namespace zev;
using zevtest::StoreWorld;

namespace {

using S = ScanListRecord;
using Kind = ReferenceChange::Kind;

// The byte the tests use for "no channel" in scan-list slots and scan-list settings. The revert
// channel uses 0 for none instead, as Check shows.
constexpr int None = 255;

// Writes the whole store into a memory image and reads it straight back. Assertions made after
// this see what the bytes hold, not only the in-memory links.
void PackUnpack(CParamStore& store) {
    MemoryImage image{};
    store.Pack(image.data());
    store.Unpack(image.data());
}

// The scan-list bytes in a test-friendly form. By default all 16 entries are counted and the three
// single settings each name channel 1.
struct ScanBytes {
    int count = 16;
    std::vector<int> entries; // the 16 slots
    int designated = 1, priority1 = 1, priority2 = 1;
};

// Writes the raw bytes of one scan list and then calls LinkUp, so the list's links match the new
// bytes before any delete or import moves channels. entries must hold at least EntrySlots values.
void SetScan(CParamStore& store, int list, const ScanBytes& b) {
    CScanListBlock& s = *store.ScanLists()[static_cast<std::size_t>(list)];
    s[S::EntryCount] = static_cast<std::uint8_t>(b.count);
    for (int i = 0; i < S::EntrySlots; ++i)
        s[S::Entries + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(b.entries[static_cast<std::size_t>(i)]);
    s[S::Designated] = static_cast<std::uint8_t>(b.designated);
    s[S::Priority1] = static_cast<std::uint8_t>(b.priority1);
    s[S::Priority2] = static_cast<std::uint8_t>(b.priority2);
    s.LinkUp(store);
}

// Reads back every slot, including slots past the count, so tests can check that unlisted slots
// are kept too.
ScanBytes GetScan(CParamStore& store, int list) {
    const CScanListBlock& s = *store.ScanLists()[static_cast<std::size_t>(list)];
    ScanBytes b;
    b.count = s[S::EntryCount];
    for (int i = 0; i < S::EntrySlots; ++i)
        b.entries.push_back(s[S::Entries + static_cast<std::size_t>(i)]);
    b.designated = s[S::Designated];
    b.priority1 = s[S::Priority1];
    b.priority2 = s[S::Priority2];
    return b;
}

// Takes a 0-based index. It returns 1 only when the navigation reports a removal, and passes
// changes on so the caller gets the reported reference changes.
int DeleteChannel(CParamStore& store, int index, std::vector<ReferenceChange>* changes = nullptr) {
    int current = index;
    NavResult r =
        ApplyNavigation(store, RecordList::Channels, current, action::Delete, 0, nullptr, changes);
    return r.change == NavResult::Change::Remove ? 1 : 0;
}

} // namespace

// One delete, the bytes it leaves and what it reports: numbers behind the deleted channel move
// up, an entry of the deleted channel leaves its list, single references become none.
TEST(ChannelReferences, DeleteTable) {
    // One delete on scan list 1 and the revert channel: the bytes before, the bytes expected after
    // the delete, and the ReferenceChange list the delete must report.
    struct Case {
        const char* name;
        int deleteNumber; // 1-based
        ScanBytes before;
        int revertBefore;
        ScanBytes want;
        int revertWant;
        std::vector<ReferenceChange> changes;
    };
    const std::vector<int> tail(10, None);
    // Pads the given entries to 16 slots with None.
    auto slots = [&](std::vector<int> first) {
        first.resize(16, None);
        return first;
    };
    // In the second case channel 5 is deleted. Its entry leaves, 6 moves up to 5, the count goes
    // from 3 to 2, and the designated and revert settings that named 5 become none. The report
    // lists scan list 1, entry 1, channel 5, now 2 entries. A channel that only moves up is not
    // reported.
    const Case cases[] = {
        {"the issue's case: entries 5 and 6, channel 1 deleted",
         1,
         {2, slots({5, 6}), 3, 4, None},
         7,
         {2, slots({4, 5}), 2, 3, None},
         6,
         {}},
        {"an entry of the deleted channel leaves; the ones behind move up",
         5,
         {3, slots({5, 6, 2, 5}), 5, 6, 4},
         5,
         {2, slots({5, 2, None}), None, 5, 4},
         0,
         {{Kind::ScanEntryLeft, 1, 1, 5, 2},
          {Kind::Designated, 1, 0, 5, 0},
          {Kind::Revert, 0, 0, 5, 0}}},
        {"the only entry names none",
         2,
         {1, slots({2, 3}), 1, 2, 2},
         2,
         {1, slots({None, 2}), 1, None, None},
         0,
         {{Kind::ScanEntryNone, 1, 1, 2, 1},
          {Kind::Priority1, 1, 0, 2, 0},
          {Kind::Priority2, 1, 0, 2, 0},
          {Kind::Revert, 0, 0, 2, 0}}},
        {"none and numbers past the list stay; the last channel",
         16,
         {16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, None, 20, 16},
         0,
         {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, None}, None, 20, None},
         0,
         {{Kind::ScanEntryLeft, 1, 16, 16, 15}, {Kind::Priority2, 1, 0, 16, 0}}},
        {"entries past the count follow silently",
         3,
         {2, slots({1, 2, 3, 4}), 1, 1, 1},
         16,
         {2, slots({1, 2, None, 3}), 1, 1, 1},
         15,
         {}},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh TP510 store, so the default scan list and emergency settings do
        // not carry over from one case to the next.
        StoreWorld w("TP510", "400-470");
        w.NewConfiguration();
        CParamStore& store = *w.store;
        SetScan(store, 0, c.before);
        store.Emergency()[EmergencyRecord::RevertChannel] =
            static_cast<std::uint8_t>(c.revertBefore);
        // LinkUp after writing the revert byte, so the emergency record follows the channel when
        // it is deleted.
        store.Emergency().LinkUp(store);
        std::vector<ReferenceChange> changes;
        // deleteNumber is 1-based, as the device shows it, and the navigation takes a 0-based
        // index.
        ASSERT_EQ(DeleteChannel(store, c.deleteNumber - 1, &changes), 1) << c.name;
        // The expected values must hold after a pack and unpack, not just in the live links.
        PackUnpack(store);
        ScanBytes got = GetScan(store, 0);
        EXPECT_EQ(got.count, c.want.count) << c.name;
        EXPECT_EQ(got.entries, c.want.entries) << c.name;
        EXPECT_EQ(got.designated, c.want.designated) << c.name;
        EXPECT_EQ(got.priority1, c.want.priority1) << c.name;
        EXPECT_EQ(got.priority2, c.want.priority2) << c.name;
        EXPECT_EQ(store.Emergency()[EmergencyRecord::RevertChannel], c.revertWant) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
    }
}

// The lines say which setting lost which channel.
TEST(ChannelReferences, ChangeTexts) {
    // Loads the language files from the test home, so the texts checked below are the shipped
    // wording.
    zevtest::TestHome home; // the shipped language files
    CLanguage shipped(home.Dir(), '.');
    // The fields are the kind, the scan list, the entry position, the removed channel and the
    // entries left. The entry position does not appear in this text.
    EXPECT_EQ(ReferenceChangeText({Kind::ScanEntryLeft, 1, 3, 9, 8}, shipped),
              "Scan list 1: channel 9 was removed, so it left the list (8 entries now).");
    EXPECT_EQ(ReferenceChangeText({Kind::Designated, 2, 0, 4, 0}, shipped),
              "Scan list 2, Designated Channel No.: channel 4 was removed, so the setting names "
              "no channel now.");
    EXPECT_EQ(ReferenceChangeText({Kind::Revert, 0, 0, 7, 0}, shipped),
              "Emergency, Revert Channel: channel 7 was removed, so the setting names no channel "
              "now.");
}

// The import of fewer channels removes the rest as a delete does: the scan list keeps only
// channels that exist, and the import says so.
TEST(ChannelReferences, ImportOfFewerChannels) {
    StoreWorld w("TP510", "400-470");
    w.NewConfiguration();
    CParamStore& store = *w.store;
    // Revert channel 12 lies beyond the eight channels imported below, so it must be cleared and
    // reported.
    store.Emergency()[EmergencyRecord::RevertChannel] = 12;
    store.Emergency().LinkUp(store);
    CsvTable t;
    t.header = {"Frequency"};
    for (const char* f : {"401", "402", "403", "404", "405", "406", "407", "408"})
        t.rows.push_back({f});
    // Each row holds a whole-MHz frequency, and all eight rows are chosen.
    ChannelImport plan = PlanChannelImport(t, {0, 1, 2, 3, 4, 5, 6, 7}, store.Defaults());
    ASSERT_TRUE(plan.Ok());
    ChannelImportChanges changes =
        ApplyChannelImport(store, plan.records, [&store](int p) { return store.NewChannel(p); });
    // The store held 16 channels before the import, so channels 9 through 16 are removed.
    EXPECT_EQ(changes.firstRemoved, 9);
    EXPECT_EQ(changes.lastRemoved, 16);
    // The default scan list names channels 9-16, which gives eight entry changes. The revert
    // channel adds one more, and it comes last.
    ASSERT_EQ(changes.references.size(), 9u); // entries 9-16 and the revert channel
    EXPECT_EQ(changes.references.back(), (ReferenceChange{Kind::Revert, 0, 0, 12, 0}));
    // The import leaves no invalid references behind for validation to report.
    EXPECT_EQ(store.Validate(), 0);
    PackUnpack(store);
    ScanBytes got = GetScan(store, 0);
    EXPECT_EQ(got.count, 8);
    EXPECT_EQ(got.entries, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, None, None, None, None, None,
                                             None, None, None}));
    EXPECT_EQ(store.Emergency()[EmergencyRecord::RevertChannel], 0);

    // An import of as many channels or more removes nothing.
    plan = PlanChannelImport(t, {0, 1, 2, 3, 4, 5, 6, 7}, store.Defaults());
    changes =
        ApplyChannelImport(store, plan.records, [&store](int p) { return store.NewChannel(p); });
    EXPECT_EQ(changes.firstRemoved, 0);
    EXPECT_TRUE(changes.references.empty());
}

namespace {

// The model of the test: every channel and personality carries a tag that never changes; the
// references are kept as tags (0 = none). After each step, pack and unpack, the bytes must
// name exactly the tags the model says.
struct Model {
    // Tags start at 1 and are never reused, so tag 0 can mean none.
    std::vector<int> channels;           // tags in list order
    std::vector<int> personalities;      // tags in list order
    // This is set to -1 for a channel whose personality the model has not followed yet. Check
    // skips such channels until RunSequence adopts the stored byte for them.
    std::vector<int> channelPersonality; // per channel: the personality tag, -1 = not checked
    struct Scan {
        // Only the counted entries are listed. A list that lost all of them holds a single 0.
        std::vector<int> entries; // the listed entries (count of them)
        int designated = 0, priority1 = 0, priority2 = 0;
    };
    std::vector<Scan> scans;
    int revert = 0;
    int nextTag = 1;
};

// Maps a 1-based channel number to its tag. 0, None (255) and any number past the list all give
// tag 0.
int TagOf(const Model& m, int number) {
    if (number >= 1 && number <= static_cast<int>(m.channels.size()))
        return m.channels[static_cast<std::size_t>(number - 1)];
    return 0;
}

// Maps a tag to its 1-based number. A tag not in the list, including 0, gives the caller's none
// value: None for scan lists and 0 for the revert channel.
int NumberOf(const Model& m, int tag, int none) {
    for (std::size_t i = 0; i < m.channels.size(); ++i)
        if (m.channels[i] == tag)
            return static_cast<int>(i) + 1;
    return none;
}

// The model's side of a removal: the rule stated on tags.
std::size_t RemoveTags(Model& m, const std::vector<int>& gone) {
    // Tag 0 is never gone, so a setting that already names none is not counted again.
    auto isGone = [&](int tag) {
        return tag != 0 && std::find(gone.begin(), gone.end(), tag) != gone.end();
    };
    // Counts one change per entry that leaves and one per single setting that is cleared. This is
    // the number of ReferenceChange records the store must report.
    std::size_t cleared = 0;
    for (auto& s : m.scans) {
        std::vector<int> kept;
        for (int tag : s.entries)
            if (!isGone(tag))
                kept.push_back(tag);
        cleared += s.entries.size() - kept.size();
        // This mirrors the store rule that the only entry names none. The count stays at 1, and
        // the placeholder is not counted as a change.
        if (kept.empty())
            kept.push_back(0);
        s.entries = kept;
        for (int* r : {&s.designated, &s.priority1, &s.priority2})
            if (isGone(*r)) {
                *r = 0;
                ++cleared;
            }
    }
    if (isGone(m.revert)) {
        m.revert = 0;
        ++cleared;
    }
    return cleared;
}

// Collects every mismatch between the store and the model into one text. An empty result means
// they agree.
std::string Check(CParamStore& store, const Model& m) {
    std::ostringstream out;
    if (store.Channels().size() != m.channels.size())
        out << "channels " << store.Channels().size() << " != " << m.channels.size() << "; ";
    for (std::size_t l = 0; l < m.scans.size(); ++l) {
        ScanBytes b = GetScan(store, static_cast<int>(l));
        const auto& s = m.scans[l];
        if (b.count != static_cast<int>(s.entries.size()))
            out << "scan " << l + 1 << " count " << b.count << " != " << s.entries.size() << "; ";
        // Only the counted entries are compared. Slots past the count are not part of the model.
        for (std::size_t i = 0; i < s.entries.size() && i < 16; ++i)
            if (b.entries[i] != NumberOf(m, s.entries[i], None))
                out << "scan " << l + 1 << " entry " << i + 1 << " = " << b.entries[i] << "; ";
        if (b.designated != NumberOf(m, s.designated, None))
            out << "scan " << l + 1 << " designated " << b.designated << "; ";
        if (b.priority1 != NumberOf(m, s.priority1, None))
            out << "scan " << l + 1 << " priority 1 " << b.priority1 << "; ";
        if (b.priority2 != NumberOf(m, s.priority2, None))
            out << "scan " << l + 1 << " priority 2 " << b.priority2 << "; ";
    }
    if (store.Emergency()[EmergencyRecord::RevertChannel] != NumberOf(m, m.revert, 0))
        out << "revert " << int{store.Emergency()[EmergencyRecord::RevertChannel]} << "; ";
    // A channel with want -1 is skipped. A byte pointing past the personality list is reported as
    // a mismatch.
    for (std::size_t i = 0; i < store.Channels().size() && i < m.channelPersonality.size(); ++i) {
        const int want = m.channelPersonality[i];
        const int byte = (*store.Channels()[i])[ChannelRecord::Personality];
        if (want >= 0 && (byte >= static_cast<int>(m.personalities.size()) ||
                          m.personalities[static_cast<std::size_t>(byte)] != want))
            out << "channel " << i + 1 << " personality byte " << byte << "; ";
    }
    return out.str();
}

// One seeded run: a random start, then random adds, deletes and imports of channels and
// personalities, each followed by pack and unpack.
std::string RunSequence(unsigned seed, int steps) {
    // A seeded generator makes each run repeatable, so a failing seed can be replayed.
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    StoreWorld w("TP510", "400-470");
    w.NewConfiguration();
    CParamStore& store = *w.store;
    Model m;
    {
        int current = 0;
        // The scan list added here, together with the existing one, provides the two lists set up
        // below.
        ApplyNavigation(store, RecordList::ScanLists, current, action::Add);
        for (int i = pick(0, 3); i > 0; --i)
            ApplyNavigation(store, RecordList::Personalities, current, action::Add);
        // Between 2 and 16 channels.
        for (int i = pick(0, 14); i > 0; --i) {
            current = 0;
            ApplyNavigation(store, RecordList::Channels, current, action::Delete);
        }
    }
    for (std::size_t i = 0; i < store.Channels().size(); ++i)
        m.channels.push_back(m.nextTag++);
    for (std::size_t i = 0; i < store.Personalities().size(); ++i)
        m.personalities.push_back(m.nextTag++);
    const int n = static_cast<int>(m.channels.size());
    // One reference in five names none. The rest name a channel that exists.
    auto randomRef = [&] { return pick(0, 4) == 0 ? None : pick(1, n); };
    for (int l = 0; l < 2; ++l) {
        ScanBytes b;
        // All 16 slots are written, but the model keeps only the first count of them, the same as
        // Check compares.
        b.count = pick(1, 16);
        for (int i = 0; i < 16; ++i)
            b.entries.push_back(randomRef());
        b.designated = randomRef();
        b.priority1 = randomRef();
        b.priority2 = randomRef();
        SetScan(store, l, b);
        Model::Scan s;
        for (int i = 0; i < b.count; ++i)
            s.entries.push_back(TagOf(m, b.entries[static_cast<std::size_t>(i)]));
        s.designated = TagOf(m, b.designated);
        s.priority1 = TagOf(m, b.priority1);
        s.priority2 = TagOf(m, b.priority2);
        m.scans.push_back(s);
    }
    // 0 here means no revert channel, matching the revert byte's own none value.
    const int revert = pick(0, n);
    store.Emergency()[EmergencyRecord::RevertChannel] = static_cast<std::uint8_t>(revert);
    store.Emergency().LinkUp(store);
    m.revert = TagOf(m, revert);
    for (auto& c : store.Channels()) {
        const int p = pick(0, static_cast<int>(m.personalities.size()) - 1);
        (*c)[ChannelRecord::Personality] = static_cast<std::uint8_t>(p);
        c->LinkUp(store);
        m.channelPersonality.push_back(m.personalities[static_cast<std::size_t>(p)]);
    }
    PackUnpack(store);
    std::string bad = Check(store, m);
    if (!bad.empty())
        return "start: " + bad;

    for (int step = 0; step < steps; ++step) {
        const int op = pick(0, 5);
        std::ostringstream what;
        std::size_t reported = 0, expected = 0;
        int current = 0;
        const int count = static_cast<int>(m.channels.size());
        // Deletes get two of the six operation values, so they come up twice as often as each
        // other operation.
        if (op == 0 || op == 1) { // delete a channel
            const int index = pick(0, count - 1);
            what << "delete channel " << index + 1;
            current = index;
            std::vector<ReferenceChange> changes;
            ApplyNavigation(store, RecordList::Channels, current, action::Delete, 0, nullptr,
                            &changes);
            // A delete with one channel left changes nothing in the model. The store must then
            // report no changes, because expected stays 0.
            if (count >= 2) {
                const int tag = m.channels[static_cast<std::size_t>(index)];
                m.channels.erase(m.channels.begin() + index);
                m.channelPersonality.erase(m.channelPersonality.begin() + index);
                expected = RemoveTags(m, {tag});
            }
            reported = changes.size();
        } else if (op == 2) { // add a channel
            what << "add channel";
            // With current on the last channel, the new channel is expected at the end, where the
            // model appends its tag.
            current = count - 1;
            NavResult r = ApplyNavigation(store, RecordList::Channels, current, action::Add);
            if (!r.refused) {
                m.channels.push_back(m.nextTag++);
                m.channelPersonality.push_back(-1); // the new channel's own default
            }
        } else if (op == 3) { // import 1-16 channels
            const int rows = pick(1, 16);
            what << "import " << rows;
            CsvTable t;
            t.header = {"Frequency"};
            std::vector<int> chosen;
            for (int i = 0; i < rows; ++i) {
                // Each row has a whole-MHz frequency from 401 to 461, inside the world's band.
                t.rows.push_back({std::to_string(401 + pick(0, 60))});
                chosen.push_back(i);
            }
            ChannelImport plan = PlanChannelImport(t, chosen, store.Defaults());
            if (!plan.Ok())
                return "import plan refused";
            ChannelImportChanges changes = ApplyChannelImport(
                store, plan.records, [&store](int p) { return store.NewChannel(p); });
            reported = changes.references.size();
            std::vector<int> gone;
            // An import keeps the first rows' channels and their tags, removes the channels past
            // the row count from the end, and adds new tags when it brings in more rows than there
            // were channels.
            while (static_cast<int>(m.channels.size()) > rows) {
                gone.push_back(m.channels.back());
                m.channels.pop_back();
            }
            while (static_cast<int>(m.channels.size()) < rows)
                m.channels.push_back(m.nextTag++);
            expected = RemoveTags(m, gone);
            // The records carry their own personality byte.
            m.channelPersonality.assign(m.channels.size(), -1);
        } else if (op == 4) { // add a personality
            what << "add personality";
            current = 0;
            if (!ApplyNavigation(store, RecordList::Personalities, current, action::Add).refused)
                m.personalities.push_back(m.nextTag++);
        } else { // delete a personality
            const int np = static_cast<int>(m.personalities.size());
            const int index = pick(0, np - 1);
            what << "delete personality " << index + 1;
            current = index;
            // Whether the delete happened comes from the navigation result, because the store may
            // refuse it.
            NavResult r =
                ApplyNavigation(store, RecordList::Personalities, current, action::Delete);
            if (r.change == NavResult::Change::Remove) {
                const int tag = m.personalities[static_cast<std::size_t>(index)];
                m.personalities.erase(m.personalities.begin() + index);
                // A channel whose personality went is the validation's to report.
                for (int& p : m.channelPersonality)
                    if (p == tag)
                        p = -1;
            }
        }
        // The number of reported changes must match the model before the bytes are checked, so a
        // silent or extra report fails the step.
        if (reported != expected)
            return "step " + std::to_string(step) + " (" + what.str() + "): reported " +
                   std::to_string(reported) + " changes, expected " + std::to_string(expected);
        PackUnpack(store);
        bad = Check(store, m);
        if (!bad.empty())
            return "step " + std::to_string(step) + " (" + what.str() + "): " + bad;
        // Channels whose personality the model did not follow take the one they now name.
        for (std::size_t i = 0; i < m.channelPersonality.size(); ++i) {
            const std::size_t byte = (*store.Channels()[i])[ChannelRecord::Personality];
            if (m.channelPersonality[i] < 0 && byte < m.personalities.size())
                m.channelPersonality[i] = m.personalities[byte];
        }
    }
    return {};
}

} // namespace

// A fixed long run; a seed of the random runs that ever fails is added to this list.
TEST(ChannelReferences, ModelBasedKeptSeeds) {
    // Seed 1 runs longer than the random seeds, at 60 steps instead of 40.
    for (unsigned seed : {1u}) {
        std::string fault = RunSequence(seed, 60);
        EXPECT_TRUE(fault.empty()) << "seed " << seed << ": " << fault;
    }
}

TEST(ChannelReferences, ModelBasedRandomSeeds) {
    // Stops at the first failing seed, so one fault does not flood the output with the same
    // failure under many seeds.
    for (unsigned seed = 100; seed < 300; ++seed) {
        std::string fault = RunSequence(seed, 40);
        EXPECT_TRUE(fault.empty()) << "seed " << seed << ": " << fault;
        if (!fault.empty())
            break;
    }
}
