#pragma once
// The main frame's tables and rules, without widgets: the view registry, the navigation table
// that builds both the tree and the Edit menu, the model- and level-dependent removals, the
// record branches of the tree and the record-bar synchronisation of a form window.

#include "core/shell/RecordNav.h"

#include <set>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

// Form view classes of the registry.
enum class ViewClass {
    None,
    Radio,
    BtnKey,
    Mis,
    Volume,
    Vox,
    Mode,
    Channel,
    ChannelList,
    Personality,
    DtmfSystem,
    Scan,
    Emergency,
    Embedded,
    TestFreq,
    DataWatch,
};

struct ViewRegistryRow {
    int command;
    ViewClass view;
    int formTemplate;
    int largestCount; // 0: a single form without records
};
const std::vector<ViewRegistryRow>& ViewRegistry();
// The row of a command; nullptr when the command opens no view.
const ViewRegistryRow* FindViewRow(int command);
const ViewRegistryRow* FindViewRow(ViewClass view);

// One row of the navigation table.
enum class MenuKind { Item = 0, Submenu = 1, Separator = -1 };
struct NavRow {
    int treeCommand; // 0: no tree node
    int depth;
    int menuCommand; // 0: no menu entry
    MenuKind kind;
};
const std::vector<NavRow>& NavigationTable();

// What the current level and model take away from the menus and the tree.
struct FrameRemovals {
    std::set<int> tree;
    std::set<int> editMenu;    // the data watch leaves with the separator before it
    std::set<int> programMenu; // each but BaseBand leaves with the separator before it
};
FrameRemovals RemovalsFor(int userLevel, bool serviceLevel, bool reducedModel);
FrameRemovals RemovalsFor(const CLanguage& lang);

// The Program menu: commands in order, 0 for a separator.
std::vector<int> ProgramMenuLayout();
// A menu layout with the removed commands taken out; a removed command takes the separator
// before it unless it is listed in `keepSeparator`.
std::vector<int> RemoveFromLayout(const std::vector<int>& layout, const std::set<int>& removed,
                                  const std::set<int>& keepSeparator = {});

// The Edit menu built from the navigation table: plain items, submenus (their items follow
// in `children`) and separators, rows without a menu command skipped, no two separators in a
// row, nothing removed by `removed`.
struct MenuEntry {
    int command = 0; // 0: separator
    std::vector<MenuEntry> children;
    bool IsSeparator() const { return command == 0; }
    bool IsSubmenu() const { return !children.empty(); }
};
std::vector<MenuEntry> EditMenuEntries(const std::set<int>& removed);

// The tree: one node per navigation row with a tree command (removed ones left out), under
// the root. `parent` is the index of the parent node, -1 for the root.
struct TreeNode {
    int command;
    std::string text;
    int parent;
};
std::vector<TreeNode> TreeNodes(const CLanguage& lang, const std::set<int>& removed);

// "Channel 12" -> "Channel " and 12; a text without a trailing number gives -1.
int SplitTrailingNumber(const std::string& text, std::string& prefix);

// The children texts of a record branch with `count` records: prefix + "%d", from 1.
std::vector<std::string> RecordBranchTexts(const std::string& firstNodeText, int count);

// The command a menu item opens and the title of its window: the group nodes of channels and
// personalities open their first record; backslashes are taken out of the title.
int MenuOpenCommand(int command);
std::string ViewTitle(const std::string& commandText);

// The command whose window decides a menu item's check mark.
int FormCommandOf(int command);

// The record bar after a view was opened or navigated (messages 1127, 1130 and 1126); the
// state codes and their buttons are RecordNav's RecordBarStateFor and RecordButtonsOf.
struct RecordSync {
    bool shown = false;
    int state = 0;
    bool numbered = false; // 1130 and 1126 (d, 6) follow
    int number = 0;
    int count = 0;
    bool listButton = false; // the channel view also gets 1127 (1, 9)
    bool operator==(const RecordSync&) const = default;
};
RecordSync RecordSyncFor(ViewClass view, const std::string& title, int branchCount);
// The frame's answer to a record button (message 1126 from a form window): the record shown
// afterwards and the branch count. Add at the limit and delete of the only record change
// nothing.
struct BranchMove {
    int number = 0;
    int count = 0;
    bool changed = false;
    bool operator==(const BranchMove&) const = default;
};
BranchMove MoveInBranch(int number, int count, int largest, int action);

} // namespace zev
