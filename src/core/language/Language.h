#pragma once
// CLanguage: the program's context, made of three parts with one owner each:
//   - the settings file "Settings.ini" (CSettings, Settings()),
//   - the text catalogue of the chosen language file (CTextCatalog, Texts()), parsed once when
//     the language is selected and answered from memory,
//   - the current model (ModelContext, Context()), worked out once per model change,
// and the program's folders (ProgramPaths, Paths()). The text and model lookups below answer
// through the current catalogue and model context; the rules may take those instead.

#include "core/language/IniFile.h"
#include "core/language/ListText.h"
#include "core/language/ModelContext.h"
#include "core/language/ProgramDir.h"
#include "core/language/Settings.h"
#include "core/language/TextCatalog.h"
#include "core/util/Version.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zev {

class CLanguage {
public:
    // Reads "Settings.ini" of the program directory (a trailing '/' is added when missing).
    explicit CLanguage(std::string programDirectory, char localeDecimalPoint = 0);
    // Data files from paths.dataDir, "Settings.ini" in paths.configDir (made when first
    // written).
    explicit CLanguage(const ProgramPaths& paths, char localeDecimalPoint = 0);

    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // The current model and radio identity.
    const ModelIdentity& Model() const { return m_context.Identity(); }
    // The current model with what the language file says about it.
    const ModelContext& Context() const { return m_context; }
    const std::string& PreviousFreqRange() const { return m_previousFreqRange; }
    // The one way to change them; every observer hears of it afterwards, in the order the
    // observers were added. Called on the thread that owns the configuration (the UI thread).
    void ChangeModel(const ModelIdentity& model, ModelSource source);
    using ModelObserver = std::function<void(ModelSource)>;
    int AddModelObserver(ModelObserver observer); // returns a token for RemoveModelObserver
    void RemoveModelObserver(int token);

    // The program's folders, each ending in '/': data files (language files, Model.dat,
    // default sets, help), the settings folder, the user's data (backups, traces).
    const ProgramPaths& Paths() const { return m_paths; }
    const std::string& ProgramDir() const { return m_paths.dataDir; }
    // The decimal separator of the user's locale.
    char DecimalPoint() const { return m_decimalPoint; }

    // "Settings.ini".
    CSettings& Settings() { return m_settings; }
    const CSettings& Settings() const { return m_settings; }
    const std::string& SettingsPath() const { return m_settings.Path(); }
    int ComPort() const { return m_settings.ComPort(); }

    // "Model.dat" as read now: the user's copy in configDir once there is one, else the
    // shipped one. CatalogDirForWriting makes the user's copy first when the shipped one is
    // read-only (installed), and returns the directory to write it in.
    std::string CatalogDir() const;
    std::string CatalogDirForWriting() const;

    // The texts of the chosen language. The catalogue is immutable: a worker thread may keep
    // the one it got while the UI thread selects another language.
    std::shared_ptr<const CTextCatalog> Texts() const;
    int LanguageIndex() const { return Texts()->Index(); }
    // The help file the language files named, the last one that named one.
    const std::string& HelpFile() const { return m_helpFile; }

    // Texts.
    std::string MessageText(int id) const; // S01; the first "\n" pair becomes a line feed
    std::string ControlText(int id) const; // S02
    bool TryText(int id, bool control, std::string& text) const;
    std::string FamilyText(int id) const; // S03
    bool IsFamily(int id) const { return m_context.IsFamily(id); }
    bool IsFamily(int id, const std::string& identifier) const;
    bool IsReducedModel() const { return m_context.IsReduced(); } // family 310 or 300
    int ModelFlag(int id) const { return m_context.Flag(id); }    // S00 of the model's section

    // Lists.
    std::vector<ListEntry> ListEntries(int listId) const;
    std::string ListItemText(int listId, int code) const;
    int ListItemCode(int listId, std::string_view text) const;
    std::vector<ListItem> ListItems(int listId) const;
    std::vector<ListItem> CodedItems(int listId) const; // list boxes take coded items only
    std::vector<std::string> NameList(int id) const;
    // The numeric range an edit control gets from its text, when the text is a range.
    std::optional<RangeSpec> EditRange(int id) const;

    // The texts, items or range a control with this id gets when its dialog opens.
    ControlTexts TextsFor(int id, ControlKind kind) const;

    // Tooltip and status-bar prompt of a command or control.
    std::string TooltipText(int id) const;
    std::string StatusPrompt(int id) const;

    // The write dialog's "Verify after writing" (`VerifyAfterWrite` of "Settings.ini", off when
    // absent); remembering writes it at once, as the language choice is.
    bool VerifyAfterWriteSetting() const { return m_settings.VerifyAfterWrite(); }
    void RememberVerifyAfterWrite(bool on) { m_settings.RememberVerifyAfterWrite(on); }

    // Language choice.
    int ReadLanguageSetting() const { return m_settings.Language(); } // 0 when absent
    // Parses the chosen language file; `remember` writes the choice to "Settings.ini" (the
    // command line only reads it).
    void SelectLanguage(int index, bool remember = true);

    // User level: the command line's override, else the settings file's.
    int UserLevel() const { return m_settings.UserLevel(); }
    bool IsServiceLevel() const { return m_settings.IsServiceLevel(); }
    bool IsFullServiceLevel() const { return m_settings.IsFullServiceLevel(); }

    // The data files refused for their size, which read as empty: the settings, the language
    // file, the model catalogue (`catalog` when the caller has just read it, else read here).
    std::vector<std::string> TooLargeFiles(const IniData* catalog = nullptr) const;

    // Writes the settings kept at process end, in their order.
    bool SaveSettings();

private:
    ProgramPaths m_paths;
    char m_decimalPoint = '.';
    CSettings m_settings;
    mutable std::mutex m_textsMutex; // guards m_texts, read by worker threads
    std::shared_ptr<const CTextCatalog> m_texts;
    std::string m_helpFile;
    ModelContext m_context;
    std::string m_previousFreqRange;
    std::vector<std::pair<int, ModelObserver>> m_modelObservers;
    int m_lastObserverToken = 0;

    void UseTexts(std::shared_ptr<const CTextCatalog> texts);
};

// Decimal separator of the user's locale, read without changing the process locale.
char LocaleDecimalPoint();

} // namespace zev
