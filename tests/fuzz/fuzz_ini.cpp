// The INI syntax of Settings.ini, Model.dat and the language files, and the writer that sets
// one key: whatever the file and whatever the names and value (they may come from a file or a
// radio), setting a key adds at most that key and its section, and reads back as written.
//
// Input: section, key and value separated by zero bytes, then the file's content.
#include "core/language/IniFile.h"
#include "core/util/SafeText.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::size_t EntryCount(const zev::IniData& ini) {
    std::size_t n = 0;
    for (const auto& s : ini.sections)
        n += s.entries.size();
    return n;
}

std::string_view Field(std::string_view& rest) {
    auto zero = rest.find('\0');
    std::string_view field = rest.substr(0, zero);
    rest.remove_prefix(zero == std::string_view::npos ? rest.size() : zero + 1);
    return field;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view section = Field(rest);
    std::string_view key = Field(rest);
    std::string_view value = Field(rest);
    std::string_view content = rest;

    zev::IniData before = zev::IniData::Parse(content);
    std::string out;
    if (!zev::IniWithKey(content, section, key, value, out))
        return 0;
    zev::IniData after = zev::IniData::Parse(out);
    if (after.sections.size() > before.sections.size() + 1 ||
        EntryCount(after) > EntryCount(before) + 1)
        std::abort(); // the value wrote more than its own key
    // The key reads back with the value as a key line of it reads.
    std::string cutSection(zev::CutAtControl(section));
    std::string cutKey(zev::CutAtControl(key));
    zev::IniData alone =
        zev::IniData::Parse("[s]\nk=" + std::string(zev::CutAtControl(value)) + "\n");
    const std::string* expected = alone.Find("s", "k");
    const std::string* got = after.Find(cutSection, cutKey);
    if (!expected || !got || *expected != *got)
        std::abort();
    return 0;
}
