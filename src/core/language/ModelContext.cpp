#include "core/language/ModelContext.h"

#include "core/language/IniFile.h"
#include "core/language/TextCatalog.h"

#include "core/util/NumText.h"

#include <algorithm>
#include <cctype>

namespace zev {

namespace {

constexpr std::size_t FamilyBuffer = 256;
constexpr std::size_t FlagBuffer = 25600;

// The id of a key written as TextKey(prefix, id) ("S0300310" -> 310), or -1.
int IdOfKey(std::string_view key, const char* prefix) {
    const std::string_view p(prefix);
    if (key.size() <= p.size() || !EqualsNoCase(key.substr(0, p.size()), p))
        return -1;
    const std::string_view digits = key.substr(p.size());
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int id = AtoI(digits);
    // Only the spelling a lookup makes: five digits with leading zeros, or more without.
    return TextKey("", id) == digits ? id : -1;
}

} // namespace

ModelContext::ModelContext(ModelIdentity identity, const CTextCatalog& texts)
    : m_identity(std::move(identity)) {
    if (m_identity.modelId.empty())
        return;
    // Sections of one name are one section and the first occurrence of a key wins, as for any
    // lookup in the file.
    std::vector<int> seen;
    for (const IniData::Section& s : texts.Data().sections) {
        if (EqualsNoCase(s.name, "Setting")) {
            for (const IniData::Entry& e : s.entries) {
                const int id = IdOfKey(e.key, "S03");
                if (id < 0 || std::find(seen.begin(), seen.end(), id) != seen.end())
                    continue;
                seen.push_back(id);
                if (CutToBuffer(e.value, FamilyBuffer) == m_identity.modelId)
                    m_families.push_back(id);
            }
        }
        if (EqualsNoCase(s.name, m_identity.modelId)) {
            for (const IniData::Entry& e : s.entries) {
                const int id = IdOfKey(e.key, "S00");
                if (id >= 0)
                    m_flags.emplace(id, AtoI(CutToBuffer(e.value, FlagBuffer)));
            }
        }
    }
}

bool ModelContext::IsFamily(int familyId) const {
    return std::find(m_families.begin(), m_families.end(), familyId) != m_families.end();
}

int ModelContext::Flag(int controlId) const {
    auto it = m_flags.find(controlId);
    return it == m_flags.end() ? 0 : it->second;
}

} // namespace zev
