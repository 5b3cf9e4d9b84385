/*
 * Answers text lookups from one parsed language file held as immutable IniData. Each key is a
 * prefix plus an id, built by TextKey, in section "Setting" (model flags use the model's own
 * section), and each value is cut to a fixed buffer size. List lookups reread the control text and
 * run it through the ListText parser on every call; nothing is cached. Missing messages fall back
 * to the built-in English texts.
 */
#include "core/language/TextCatalog.h"

#include "core/language/IniFile.h"
#include "core/language/ModelContext.h"

#include "core/util/NumText.h"

namespace zev {

namespace {

constexpr const char* SettingSection = "Setting";
constexpr std::size_t MessageBuffer = 256;
constexpr std::size_t ControlBuffer = 25600;
constexpr std::size_t FamilyBuffer = 256;
constexpr std::size_t HelpFileBuffer = 100;

} // namespace

// The shipped English file as built into the program (generated at build time).
extern const char* const BuiltInEnglishTexts;

namespace {

// The built-in English text of message `id`: what a refusal says when the language file is
// missing, emptied or lacks that message.
std::string BuiltInMessage(int id) {
    // Parsed once, on the first call, as a function-local static.
    static const IniData english = IniData::Parse(BuiltInEnglishTexts);
    const std::string* text = english.Find(SettingSection, TextKey("S01", id));
    return text ? CutToBuffer(*text, MessageBuffer) : std::string();
}

} // namespace

std::string TextKey(const char* prefix, int id) {
    // The id is padded to five digits with leading zeros: TextKey("S03", 310) gives "S0300310".
    return std::string(prefix) + FormatInt(id, 5, true);
}

std::shared_ptr<const CTextCatalog> CTextCatalog::Load(const std::string& path, std::string name,
                                                       int index) {
    return std::make_shared<const CTextCatalog>(path, std::move(name), index, LoadIni(path));
}

CTextCatalog::CTextCatalog(std::string path, std::string name, int index,
                           std::shared_ptr<const IniData> data)
    : m_path(std::move(path)), m_name(std::move(name)), m_index(index),
      m_data(data ? std::move(data) : std::make_shared<const IniData>()) {}

std::string CTextCatalog::Value(std::string_view section, std::string_view key,
                                std::size_t bufferSize) const {
    const std::string* v = m_data->Find(section, key);
    return v ? CutToBuffer(*v, bufferSize) : std::string();
}

bool CTextCatalog::Has(std::string_view section, std::string_view key) const {
    return m_data->Find(section, key) != nullptr;
}

std::string CTextCatalog::MessageText(int id) const {
    std::string text = Value(SettingSection, TextKey("S01", id), MessageBuffer);
    if (text.empty())
        text = BuiltInMessage(id);
    // Only the first "\n" pair is replaced; any later ones stay as written.
    auto at = text.find("\\n");
    if (at != std::string::npos)
        text.replace(at, 2, "\n");
    return text;
}

std::string CTextCatalog::ControlText(int id) const {
    return Value(SettingSection, TextKey("S02", id), ControlBuffer);
}

bool CTextCatalog::TryText(int id, bool control, std::string& text) const {
    std::string t =
        control ? ControlText(id) : Value(SettingSection, TextKey("S01", id), MessageBuffer);
    if (t.empty())
        return false;
    text = std::move(t);
    return true;
}

std::string CTextCatalog::FamilyText(int id) const {
    return Value(SettingSection, TextKey("S03", id), FamilyBuffer);
}

bool CTextCatalog::IsFamily(int id, const std::string& identifier) const {
    std::string family = FamilyText(id);
    // An empty family text never matches, even an empty identifier.
    return !family.empty() && family == identifier;
}

int CTextCatalog::ModelFlag(const std::string& modelId, int id) const {
    // Without a model id, 0 is returned and nothing is looked up.
    if (modelId.empty())
        return 0;
    return AtoI(Value(modelId, TextKey("S00", id), ControlBuffer));
}

std::vector<ListEntry> CTextCatalog::ListEntries(int listId) const {
    return ParseListText(ControlText(listId));
}

std::string CTextCatalog::ListItemText(int listId, int code) const {
    return ListTextOfCode(ListEntries(listId), code);
}

int CTextCatalog::ListItemCode(int listId, std::string_view text) const {
    return ListCodeOfText(ListEntries(listId), text);
}

std::vector<ListItem> CTextCatalog::ListItems(int listId) const {
    return ExpandList(ListEntries(listId));
}

std::vector<ListItem> CTextCatalog::CodedItems(int listId) const {
    std::vector<ListItem> out;
    for (const auto& e : ListEntries(listId))
        if (!e.isRange)
            out.push_back(e.item);
    return out;
}

std::vector<std::string> CTextCatalog::NameList(int id) const {
    std::vector<std::string> out;
    std::string text = ControlText(id);
    if (text.empty())
        return out;
    // Each ';' part is cut at its first ','.
    for (auto& item : SplitList(text, ';')) {
        auto comma = item.find(',');
        out.push_back(comma == std::string::npos ? item : item.substr(0, comma));
    }
    return out;
}

std::optional<RangeSpec> CTextCatalog::EditRange(int id) const {
    std::string text = ControlText(id);
    if (text.empty())
        return std::nullopt;
    return ParseRangeSpec(text);
}

ControlTexts CTextCatalog::TextsFor(int id, ControlKind kind, const ModelContext& model) const {
    ControlTexts t;
    // Any nonzero model flag marks the control disabled, whatever its kind.
    t.disabled = model.Flag(id) != 0;
    switch (kind) {
    case ControlKind::Label: {
        std::string text = ControlText(id);
        // An empty label text leaves `text` at its ControlTexts default.
        if (!text.empty())
            t.text = std::move(text);
        break;
    }
    case ControlKind::ComboBox:
        t.items = ListItems(id);
        break;
    case ControlKind::ListBox:
        t.items = CodedItems(id);
        break;
    case ControlKind::Edit:
        t.range = EditRange(id);
        break;
    case ControlKind::Other:
        break;
    }
    return t;
}

std::string CTextCatalog::TooltipText(int id) const {
    std::string text = ControlText(id);
    // For index 0 the tooltip is the text between the first two '&': "Save &File& now" gives
    // "File". For index 1 it is everything before '('. Any other index gives empty.
    if (m_index == 0) {
        auto first = text.find('&');
        if (first == std::string::npos)
            return {};
        auto second = text.find('&', first + 1);
        return text.substr(first + 1,
                           second == std::string::npos ? std::string::npos : second - first - 1);
    }
    if (m_index == 1)
        return text.substr(0, text.find('('));
    return {};
}

std::string CTextCatalog::StatusPrompt(int id) const {
    // Ids outside 1020..65534 have no prompt. A missing prompt falls back to message 57345, cut at
    // its first '&'.
    if (id < 1020 || id > 65534)
        return {};
    std::string text = Value(SettingSection, TextKey("S01", id), MessageBuffer);
    if (text.empty())
        text = Value(SettingSection, TextKey("S01", 57345), MessageBuffer);
    return text.substr(0, text.find('&'));
}

std::optional<std::string> CTextCatalog::HelpFile() const {
    // Has tells an absent key apart from an empty value, which becomes an empty string rather than
    // nullopt.
    if (!Has(SettingSection, "HelpFile"))
        return std::nullopt;
    return Value(SettingSection, "HelpFile", HelpFileBuffer);
}

} // namespace zev
