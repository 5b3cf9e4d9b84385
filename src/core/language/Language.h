#pragma once
// CLanguage: the settings of the program ("Settings.ini") and the chosen language file.
// It answers every text, list and user-level lookup. Lookups read the language file as it is
// on disk at the moment of the call (parsed files are cached by identity and timestamp).

#include "language/IniFile.h"
#include "language/ListText.h"
#include "language/ProgramDir.h"
#include "util/Version.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zev {

// User levels of key `Level` in section `User Mode`. Any other value is ordinary use.
constexpr int TuningLevel = 5;
constexpr int FullServiceLevel = 9;

// Answer codes of a Yes/No question, as stored in `lastRangeAnswer`.
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

// What applying the language texts gives one control of a dialog or form.
enum class ControlKind { Label, ComboBox, ListBox, Edit, Other }; // Label: buttons and statics
struct ControlTexts {
    bool disabled = false;           // the model flag of the control is set
    std::optional<std::string> text; // labels: the new text (absent: keep the template's)
    std::vector<ListItem> items;     // combo boxes: every item; list boxes: coded items
    std::optional<RangeSpec> range;  // edits: the numeric range
};

// The model the configuration is for and the identity of the radio it came from. One
// CLanguage holds the current one; only ChangeModel replaces it.
struct ModelIdentity {
    std::string modelId;
    std::string modelName;
    std::string freqRange; // "%d-%d"
    int signal = 0;
    std::string radioVersion;
    bool operator==(const ModelIdentity&) const = default;
};

// Who changed the current model. A radio that was read also moves the range the settings had
// to `PreviousFreqRange`, for the new-range question's No. Undo and redo put back the model of
// the configuration they restore.
enum class ModelSource { ModelDialog, File, DefaultSet, FirstRun, RadioRead, CommandLine, Undo };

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
    const ModelIdentity& Model() const { return m_model; }
    const std::string& PreviousFreqRange() const { return m_previousFreqRange; }
    // The one way to change them; every observer hears of it afterwards, in the order the
    // observers were added. Called on the thread that owns the configuration (the UI thread).
    void ChangeModel(const ModelIdentity& model, ModelSource source);
    using ModelObserver = std::function<void(ModelSource)>;
    int AddModelObserver(ModelObserver observer); // returns a token for RemoveModelObserver
    void RemoveModelObserver(int token);

    // Fields, in the order the settings object keeps them.
    char decimalPoint = '.';
    int comPort = 1;
    int lastRangeAnswer = AnswerYes;
    std::string programDir; // the data files: language files, Model.dat, default sets, help
    std::string settingsPath;
    std::string configDir;   // Settings.ini, the recent files, the user's Model.dat
    std::string userDataDir; // backups, serial traces
    bool installed = false;  // the data files are read-only (ProgramPaths)

    // "Model.dat" as read now: the user's copy in configDir once there is one, else the
    // shipped one. CatalogDirForWriting makes the user's copy first when the shipped one is
    // read-only (installed), and returns the directory to write it in.
    std::string CatalogDir() const;
    std::string CatalogDirForWriting() const;
    std::string helpFile;
    std::string languagePath;
    int languageIndex = 0;
    std::string languageName;

    // Texts.
    std::string MessageText(int id) const; // S01; the first "\n" pair becomes a line feed
    std::string ControlText(int id) const; // S02
    bool TryText(int id, bool control, std::string& text) const;
    std::string FamilyText(int id) const; // S03
    bool IsFamily(int id) const { return IsFamily(id, m_model.modelId); }
    bool IsFamily(int id, const std::string& identifier) const;
    bool IsReducedModel() const; // family 310 or 300
    int ModelFlag(int id) const; // S00 of the current model's section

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
    bool VerifyAfterWriteSetting() const;
    void RememberVerifyAfterWrite(bool on);

    // Language choice.
    int ReadLanguageSetting() const; // `Language` of "Settings.ini", 0 when absent
    // `remember` writes the choice to "Settings.ini" (the command line only reads it).
    void SelectLanguage(int index, bool remember = true);

    // A level given on the command line; it takes the place of the settings file's.
    std::optional<int> levelOverride;

    // User level, read from "Settings.ini" each time.
    int UserLevel() const;
    bool IsServiceLevel() const;
    bool IsFullServiceLevel() const { return UserLevel() == FullServiceLevel; }

    // Writes the settings kept at process end, in their order.
    bool SaveSettings();

    // The language file currently chosen, parsed as it is on disk now.
    std::shared_ptr<const IniData> LanguageData() const { return LoadIni(languagePath); }

private:
    ModelIdentity m_model;
    std::string m_previousFreqRange;
    std::vector<std::pair<int, ModelObserver>> m_modelObservers;
    int m_lastObserverToken = 0;

    std::string LanguageValue(const char* prefix, int id, std::size_t bufferSize) const;
    bool LanguageHas(const char* prefix, int id) const;
};

// Decimal separator of the user's locale, read without changing the process locale.
char LocaleDecimalPoint();

// Key of a language text: prefix plus the number in five digits ("S01", 814 -> "S0100814").
std::string TextKey(const char* prefix, int id);

} // namespace zev
