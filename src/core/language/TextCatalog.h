#pragma once
// CTextCatalog: the texts of one language file (message, control and family texts, lists,
// ranges, model flags, tooltips, status prompts). The file is parsed once when the catalogue is
// made; every lookup answers from memory, so a catalogue is immutable and may be read from any
// thread. A language change makes a new catalogue.

#include "core/language/ListText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zev {

struct IniData;
class ModelContext;

// What applying the language texts gives one control of a dialog or form.
enum class ControlKind { Label, ComboBox, ListBox, Edit, Other }; // Label: buttons and statics
struct ControlTexts {
    bool disabled = false;           // the model flag of the control is set
    std::optional<std::string> text; // labels: the new text (absent: keep the template's)
    std::vector<ListItem> items;     // combo boxes: every item; list boxes: coded items
    std::optional<RangeSpec> range;  // edits: the numeric range
};

class CTextCatalog {
public:
    // Reads the language file at `path` (a missing or unreadable file reads as empty).
    static std::shared_ptr<const CTextCatalog> Load(const std::string& path, std::string name,
                                                    int index);
    // Over a file already parsed.
    CTextCatalog(std::string path, std::string name, int index,
                 std::shared_ptr<const IniData> data);

    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; } // "English", "Spanish"
    int Index() const { return m_index; }              // the position in the language list
    const IniData& Data() const { return *m_data; }
    std::shared_ptr<const IniData> SharedData() const { return m_data; }

    // A key of any section, cut to the buffer as the INI layer cuts it; empty when absent.
    std::string Value(std::string_view section, std::string_view key, std::size_t bufferSize) const;
    bool Has(std::string_view section, std::string_view key) const;

    std::string MessageText(int id) const; // S01; the first "\n" pair becomes a line feed
    std::string ControlText(int id) const; // S02
    bool TryText(int id, bool control, std::string& text) const;
    std::string FamilyText(int id) const; // S03
    bool IsFamily(int id, const std::string& identifier) const;
    // S00 of the model's section: a set flag disables the control for that model.
    int ModelFlag(const std::string& modelId, int id) const;

    std::vector<ListEntry> ListEntries(int listId) const;
    std::string ListItemText(int listId, int code) const;
    int ListItemCode(int listId, std::string_view text) const;
    std::vector<ListItem> ListItems(int listId) const;
    std::vector<ListItem> CodedItems(int listId) const; // list boxes take coded items only
    std::vector<std::string> NameList(int id) const;
    std::optional<RangeSpec> EditRange(int id) const;

    // The texts, items or range a control with this id gets when its dialog opens; the model's
    // flag of the control disables it.
    ControlTexts TextsFor(int id, ControlKind kind, const ModelContext& model) const;

    std::string TooltipText(int id) const;
    std::string StatusPrompt(int id) const;
    // `HelpFile` of the file, when it names one.
    std::optional<std::string> HelpFile() const;

private:
    std::string m_path;
    std::string m_name;
    int m_index = 0;
    std::shared_ptr<const IniData> m_data;
};

// Key of a language text: prefix plus the number in five digits ("S01", 814 -> "S0100814").
std::string TextKey(const char* prefix, int id);

} // namespace zev
