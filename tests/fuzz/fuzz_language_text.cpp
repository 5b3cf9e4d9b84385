// Language files are edited by hand: their texts and lists (coded items and numeric ranges)
// must take anything, a range never expands past its cap, and a text never works as a format.
#include "core/language/IniFile.h"
#include "core/language/ListText.h"
#include "core/store/EditRules.h"
#include "core/util/SafeText.h"
#include "core/util/TextFormat.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckList(const std::string& value) {
    auto entries = zev::ParseListText(value);
    std::size_t most = 0;
    for (const auto& e : entries) {
        int n = e.isRange ? e.range.Count() : 1;
        if (n < 0 || n > zev::MaxRangeItems)
            std::abort();
        most += static_cast<std::size_t>(n);
    }
    if (most > 2 * static_cast<std::size_t>(zev::MaxRangeItems))
        return; // the counts are checked; expanding many full ranges only slows the search
    auto items = zev::ExpandList(entries);
    if (items.size() != most)
        std::abort();
    // Both lookups over the items the list shows, and over a few codes it does not.
    for (std::size_t i = 0; i < items.size() && i < 8; ++i) {
        zev::ListTextOfCode(entries, items[i].code);
        zev::ListCodeOfText(entries, items[i].text);
    }
    for (int code : {-1, 0, 1, 255, 2147483647, -2147483647 - 1})
        zev::ListTextOfCode(entries, code);
    zev::ListCodeOfText(entries, value);
    if (auto range = zev::ParseRangeSpec(value)) {
        for (const char* text : {"0", "-1", "1e9", "99999999999999999999", "12.5", ""})
            zev::RangeEditCommit(text, *range, '.');
        zev::RangeEditCommit(value, *range, ',');
    }
}

void CheckText(const std::string& value) {
    zev::FormatText(value, {1, "x", -5, 4294967295LL});
    std::string shown = zev::EscapeForTerminal(value, true);
    for (char c : shown)
        if (zev::IsControlChar(c) && c != '\n')
            std::abort();
    zev::CutToBuffer(value, 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zev::IniData ini = zev::IniData::Parse(text);
    int budget = 12; // a few values are enough; each is expanded in full
    for (const auto& section : ini.sections) {
        for (const auto& entry : section.entries) {
            if (--budget < 0)
                return 0;
            CheckList(entry.value);
            CheckText(entry.value);
        }
    }
    // A file without a section: the whole input as one list text.
    if (ini.sections.empty())
        CheckList(std::string(text.substr(0, 4096)));
    return 0;
}
