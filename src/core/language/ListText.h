#pragma once
// The list syntax of the language files: items separated by ';', each a coded item
// "code.text" or a numeric range "start:step:end:divisor:firstCode:codeStep:decimals".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

struct ListItem {
    int code = 0;
    std::string text;
    bool operator==(const ListItem&) const = default;
};

// The most items one range item may describe. The radios' longest list has 256 values; a
// range beyond this cap is damaged (or hostile: one line would fill a combo box with billions
// of items) and describes no item at all.
constexpr int MaxRangeItems = 1000;

struct RangeSpec {
    int start = 0, step = 1, end = 0, divisor = 1, firstCode = 0, codeStep = 1, decimals = 0;
    bool operator==(const RangeSpec&) const = default;

    // Number of values start, start+step, ... up to end; 0 for an item that describes none,
    // and for one of more than MaxRangeItems values or whose last code does not fit an int.
    int Count() const;
    // Text of a value as a list item shows it: value / divisor, with `decimals` decimals
    // (integer division when decimals is 0).
    std::string ItemText(int value) const;
};

struct ListEntry {
    bool isRange = false;
    ListItem item;   // coded item
    RangeSpec range; // range item
};

// Seven integers separated by ':'; nullopt unless all seven can be read and each fits an int.
std::optional<RangeSpec> ParseRangeSpec(std::string_view text);

std::vector<ListEntry> ParseListText(std::string_view text);

// Every (code, text) pair, ranges expanded, in order.
std::vector<ListItem> ExpandList(const std::vector<ListEntry>& entries);

// ListItemText / ListItemCode over parsed entries (the lookup rules of the settings object).
std::string ListTextOfCode(const std::vector<ListEntry>& entries, int code);
int ListCodeOfText(const std::vector<ListEntry>& entries, std::string_view text);

// The parts of `text` between the separators (an empty text gives one empty part).
std::vector<std::string> SplitList(std::string_view text, char sep);

} // namespace zev
