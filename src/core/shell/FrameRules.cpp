/*
 * Holds the frame's fixed tables and the pure rules built on them. The view registry maps each
 * command to a form class, template and record limit. The navigation table drives both `TreeNodes`
 * and `EditMenuEntries`, after `RemovalsFor` has chosen what the user level and model take out.
 * The record helpers (`SplitTrailingNumber`, `RecordBranchTexts`, `RecordSyncFor`, `MoveInBranch`)
 * turn a window title such as "Channel 3" into record-bar state and into the branch's next record
 * and count.
 */
#include "core/shell/FrameRules.h"

#include "core/features/EmergencyRules.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"

#include <algorithm>
#include <cctype>

namespace zev {

// Built once on first call; `FindViewRow` scans these rows in order, so the first row with a given
// command or class wins.
const std::vector<ViewRegistryRow>& ViewRegistry() {
    static const std::vector<ViewRegistryRow> rows = {
        {cmd::RadioInfo, ViewClass::Radio, 1109, 0},
        {cmd::Keys, ViewClass::BtnKey, 6601, 0},
        {cmd::Misc, ViewClass::Mis, 1400, 0},
        {cmd::Volume, ViewClass::Volume, 4900, 0},
        {cmd::Vox, ViewClass::Vox, 4420, 0},
        {cmd::Mode, ViewClass::Mode, 4650, 0},
        {cmd::Channel, ViewClass::Channel, 3655, 16},
        // The channel pages' switch button opens the list; it has no tree node or menu item.
        {cmd::ChannelList, ViewClass::ChannelList, 3770, 16},
        {cmd::Personality, ViewClass::Personality, 2310, 16},
        {cmd::DtmfSystem, ViewClass::DtmfSystem, 5300, 1},
        {cmd::Scan, ViewClass::Scan, 3801, 2},
        {cmd::Emergency, ViewClass::Emergency, 7301, 0},
        {cmd::Embedded, ViewClass::Embedded, 4701, 0},
        {cmd::TestFreq, ViewClass::TestFreq, 4000, 0},
        {cmd::DataWatch, ViewClass::DataWatch, 3509, 0},
    };
    return rows;
}

// A linear scan of the registry; returns a pointer into the static table, which stays valid for
// the program's life.
const ViewRegistryRow* FindViewRow(int command) {
    for (const auto& r : ViewRegistry())
        if (r.command == command)
            return &r;
    return nullptr;
}

const ViewRegistryRow* FindViewRow(ViewClass view) {
    for (const auto& r : ViewRegistry())
        if (r.view == view)
            return &r;
    return nullptr;
}

// Each row gives a tree command, a depth and a menu command, so one table yields both the tree and
// the Edit menu. The Channel and Personality rows have menu command 0: they appear only as tree
// nodes under their group. Separator rows carry 0 in both places, so the tree skips them.
const std::vector<NavRow>& NavigationTable() {
    using K = MenuKind;
    static const std::vector<NavRow> rows = {
        {cmd::RadioInfo, 0, cmd::RadioInfo, K::Item},
        {0, 0, 0, K::Separator},
        {cmd::RadioSettings, 0, cmd::RadioSettings, K::Submenu},
        {cmd::Keys, 1, cmd::Keys, K::Item},
        {cmd::Misc, 1, cmd::Misc, K::Item},
        {cmd::Volume, 1, cmd::Volume, K::Item},
        {cmd::Vox, 1, cmd::Vox, K::Item},
        {cmd::Mode, 1, cmd::Mode, K::Item},
        {0, 0, 0, K::Separator},
        {cmd::Channels, 0, cmd::Channels, K::Item},
        {cmd::Channel, 1, 0, K::Item},
        {cmd::Personalities, 0, cmd::Personalities, K::Item},
        {cmd::Personality, 1, 0, K::Item},
        {0, 0, 0, K::Separator},
        {cmd::DtmfSystem, 0, cmd::DtmfSystem, K::Item},
        // The emergency form: reachable at the full service level only (RemovalsFor).
        {cmd::Emergency, 0, cmd::Emergency, K::Item},
        {cmd::Scan, 0, cmd::Scan, K::Item},
        {0, 0, 0, K::Separator},
        {cmd::Embedded, 0, cmd::Embedded, K::Item},
        {0, 0, 0, K::Separator},
        {cmd::TestFreq, 0, cmd::TestFreq, K::Item},
        {0, 0, 0, K::Separator},
        {cmd::DataWatch, 0, cmd::DataWatch, K::Item},
    };
    return rows;
}

// The four conditions are independent, so their removals add up. A reduced model below full
// service loses the data watch, the DTMF system and, if `EmergencyFormOffered` says so, the
// emergency form.
FrameRemovals RemovalsFor(int userLevel, bool serviceLevel, bool reducedModel) {
    FrameRemovals r;
    if (userLevel != FullServiceLevel) {
        r.editMenu.insert(cmd::DataWatch);
        r.tree.insert(cmd::DataWatch);
        r.programMenu.insert(cmd::MemoryUpdate);
        r.programMenu.insert(cmd::BaseBand);
    }
    if (!EmergencyFormOffered(userLevel, reducedModel)) {
        r.editMenu.insert(cmd::Emergency);
        r.tree.insert(cmd::Emergency);
    }
    if (!serviceLevel) {
        r.programMenu.insert(cmd::WriteTuneData);
        r.programMenu.insert(cmd::FactoryMode);
    }
    if (reducedModel) {
        r.editMenu.insert(cmd::DtmfSystem);
        r.tree.insert(cmd::DtmfSystem);
    }
    return r;
}

// Reads the three inputs from the language object; the rules are the same as the explicit
// overload.
FrameRemovals RemovalsFor(const CLanguage& lang) {
    return RemovalsFor(lang.UserLevel(), lang.IsServiceLevel(), lang.IsReducedModel());
}

std::vector<int> ProgramMenuLayout() {
    return {cmd::CommPort, 0, cmd::ReadRadio,   cmd::WriteRadio,    0, cmd::Adjustment,
            cmd::BaseBand, 0, cmd::FactoryMode, cmd::WriteTuneData, 0, cmd::MemoryUpdate};
}

// Separators (0) are never removed themselves; a removed command only pops a separator that is the
// last thing already kept. Example with the Program layout and removed {FactoryMode,
// WriteTuneData}: FactoryMode pops the 0 after BaseBand, WriteTuneData finds BaseBand last and
// pops nothing, giving …Adjustment, BaseBand, 0, MemoryUpdate.
std::vector<int> RemoveFromLayout(const std::vector<int>& layout, const std::set<int>& removed,
                                  const std::set<int>& keepSeparator) {
    std::vector<int> out;
    for (int c : layout) {
        if (c != 0 && removed.count(c)) {
            if (!keepSeparator.count(c) && !out.empty() && out.back() == 0)
                out.pop_back();
            continue;
        }
        out.push_back(c);
    }
    return out;
}

namespace {
void AppendSeparator(std::vector<MenuEntry>& list) {
    // Skips a separator at the very top and a second one in a row, so empty groups leave no
    // doubled lines.
    if (!list.empty() && !list.back().IsSeparator())
        list.push_back(MenuEntry{});
}
} // namespace

// `submenu` points into `top` and is only used while nothing is pushed to `top`. Every push to
// `top` is preceded by a reset or followed by a reassignment, so the pointer never outlives a
// reallocation.
std::vector<MenuEntry> EditMenuEntries(const std::set<int>& removed) {
    std::vector<MenuEntry> top;
    MenuEntry* submenu = nullptr;
    for (const NavRow& row : NavigationTable()) {
        if (row.kind == MenuKind::Separator) {
            // A separator closes any open submenu, so later depth-1 rows go to the top level.
            submenu = nullptr;
            AppendSeparator(top);
            continue;
        }
        // Rows that only make tree nodes, such as the single Channel and Personality records,
        // never reach the menu.
        if (row.menuCommand == 0)
            continue;
        if (removed.count(row.menuCommand)) {
            // The data watch sits alone in its group: its separator goes with it.
            if (row.menuCommand == cmd::DataWatch && !top.empty() && top.back().IsSeparator())
                top.pop_back();
            continue;
        }
        MenuEntry e;
        e.command = row.menuCommand;
        // A depth-1 row with no open submenu (its submenu row removed or absent) is added at the
        // top level instead.
        if (row.depth > 0 && submenu) {
            submenu->children.push_back(e);
            continue;
        }
        top.push_back(e);
        submenu = row.kind == MenuKind::Submenu ? &top.back() : nullptr;
    }
    // Removals can leave separators at the end, for example when DataWatch and its group are gone;
    // they are trimmed here.
    while (!top.empty() && top.back().IsSeparator())
        top.pop_back();
    return top;
}

std::vector<TreeNode> TreeNodes(const CLanguage& lang, const std::set<int>& removed) {
    std::vector<TreeNode> nodes;
    // `depthStack[k]` holds the index of the last node placed at depth k. This works because each
    // parent row comes before its children in the table.
    std::vector<int> depthStack; // node index at each depth along the last inserted path
    for (const NavRow& row : NavigationTable()) {
        if (row.treeCommand == 0 || removed.count(row.treeCommand))
            continue;
        // A depth more than one below the current path is clamped to sit under the last node. For
        // example, Keys (depth 1) with an empty stack becomes a root node.
        int depth = std::max(0, row.depth);
        if (depth > static_cast<int>(depthStack.size()))
            depth = static_cast<int>(depthStack.size()); // deeper than one step: under the last
        // If a parent row was removed, its children hang under whichever node last sat one level
        // up. For example, without RadioSettings, Keys would go under RadioInfo.
        int parent = depth == 0 ? -1 : depthStack[static_cast<std::size_t>(depth - 1)];
        nodes.push_back({row.treeCommand, lang.ControlText(row.treeCommand), parent});
        // Cutting the stack to `depth` forgets deeper paths before this node becomes the current
        // node at its own depth.
        depthStack.resize(static_cast<std::size_t>(depth));
        depthStack.push_back(static_cast<int>(nodes.size() - 1));
    }
    return nodes;
}

// `prefix` is set even when no number is found. "Channel 12" gives "Channel " and 12; "Channel"
// gives "Channel" and -1.
int SplitTrailingNumber(const std::string& text, std::string& prefix) {
    std::size_t end = text.size();
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1])))
        --begin;
    prefix = text.substr(0, begin);
    // More than nine digits returns -1 rather than calling `stoi`, which keeps the parse within
    // int range.
    if (begin == end || end - begin > 9)
        return -1;
    return std::stoi(text.substr(begin));
}

// The first node's number is dropped and records are renumbered from 1. "Channel 1" with count 3
// gives "Channel 1", "Channel 2", "Channel 3". A text with no trailing number keeps its whole text
// as the prefix, so "Channel" gives "Channel1".
std::vector<std::string> RecordBranchTexts(const std::string& firstNodeText, int count) {
    std::string prefix;
    SplitTrailingNumber(firstNodeText, prefix);
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// The group nodes open their first record's form; every other command opens itself.
int MenuOpenCommand(int command) {
    if (command == cmd::Channels)
        return cmd::Channel;
    if (command == cmd::Personalities)
        return cmd::Personality;
    return command;
}

// Only leading backslashes are stripped; any later in the text stay.
std::string ViewTitle(const std::string& commandText) {
    std::string t = commandText;
    std::size_t n = 0;
    while (n < t.size() && t[n] == '\\')
        ++n;
    return t.substr(n);
}

// Each id in these ranges, and each of the two single ids, answers with the id one above it (32819
// gives 32820). Any other id answers with itself.
int FormCommandOf(int command) {
    auto in = [command](int a, int b) { return command >= a && command <= b; };
    if (in(32819, 32853) || in(32855, 32857) || in(32859, 32863) || in(32865, 32883) ||
        command == 32890 || command == 32892)
        return command + 1;
    return command;
}

// The title's trailing number is tested before the registry limit. So an unnumbered title gets a
// plain state code even for a view that has records.
RecordSync RecordSyncFor(ViewClass view, const std::string& title, int branchCount) {
    RecordSync s;
    std::string prefix;
    int d = SplitTrailingNumber(title, prefix);
    const ViewRegistryRow* row = FindViewRow(view);
    int largest = row ? row->largestCount : 0;
    if (d < 0) {
        // Without a record number, Embedded gets state 1, DataWatch state 2 and every other view
        // state 0, and the bar stays hidden.
        s.state = view == ViewClass::Embedded ? 1 : view == ViewClass::DataWatch ? 2 : 0;
        return s;
    }
    // A view without records (largest count 0) keeps the default: bar hidden, state 0.
    if (largest == 0)
        return s;
    // The DTMF system row (largest count 1) shows the bar with fixed state 7 and no number or
    // count.
    if (largest == 1) {
        s.shown = true;
        s.state = 7;
        return s;
    }
    s.shown = true;
    // Example: "Channel 3" with 5 channels gives number 3, count 5 and the state of
    // `RecordBarStateFor(3, 5, 16)`. The list button is added because the view is Channel.
    s.state = RecordBarStateFor(d, branchCount, largest).state;
    s.numbered = true;
    s.number = d;
    s.count = branchCount;
    s.listButton = view == ViewClass::Channel;
    return s;
}

// Action codes: 0 first, 1 previous, 2 next, 3 last, 4 add, 5 delete; any other code changes
// nothing.
BranchMove MoveInBranch(int number, int count, int largest, int act) {
    BranchMove m{number, count, false};
    switch (act) {
    case 0:
        m.number = 1;
        break;
    case 1:
        // Previous stops at record 1 and next stops at the last record, so at either end the move
        // reports no change.
        m.number = std::max(1, number - 1);
        break;
    case 2:
        m.number = std::min(count, number + 1);
        break;
    case 3:
        m.number = count;
        break;
    case 4:
        // Add appends a record and shows it. At count 5 under limit 16, the result is count 6,
        // number 6; at the limit it does nothing.
        if (count < largest) {
            m.count = count + 1;
            m.number = m.count;
        }
        break;
    case 5:
        // Delete keeps the number unless it falls off the end. Deleting at record 5 of 5 gives
        // count 4, number 4; the only record is never deleted.
        if (count > 1) {
            m.count = count - 1;
            m.number = std::min(number, m.count);
        }
        break;
    default:
        break;
    }
    // `changed` compares the result with the inputs, so a clamped move that lands where it started
    // reports false.
    m.changed = m.number != number || m.count != count;
    return m;
}

} // namespace zev
