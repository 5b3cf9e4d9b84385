#include "language/Language.h"

#include "language/ProgramDir.h"

#include "util/AtomicFile.h"
#include "util/NumText.h"

#include <dirent.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>

namespace zev {

namespace {

constexpr const char* SettingSection = "Setting";
constexpr std::size_t MessageBuffer = 256;
constexpr std::size_t ControlBuffer = 25600;
constexpr std::size_t FamilyBuffer = 256;
constexpr std::size_t SettingsTextBuffer = 100;
constexpr std::size_t HelpFileBuffer = 100;

std::string TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

std::vector<std::string> SplitList(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

} // namespace

std::string TextKey(const char* prefix, int id) {
    return std::string(prefix) + FormatInt(id, 5, true);
}

char LocaleDecimalPoint() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    char c = (radix && radix[0] && static_cast<unsigned char>(radix[0]) < 0x80 && !radix[1])
                 ? radix[0]
                 : '.';
    freelocale(loc);
    return c;
}

CLanguage::CLanguage(std::string programDirectory, char localeDecimalPoint)
    : CLanguage(SingleDirectory(programDirectory), localeDecimalPoint) {}

CLanguage::CLanguage(const ProgramPaths& paths, char localeDecimalPoint) {
    decimalPoint = localeDecimalPoint ? localeDecimalPoint : LocaleDecimalPoint();
    programDir = WithSlash(paths.dataDir);
    configDir = WithSlash(paths.configDir);
    userDataDir = WithSlash(paths.userDataDir);
    installed = paths.installed;
    if (installed)
        MakeDirectories(configDir);
    settingsPath = configDir + "Settings.ini";
    languagePath = programDir + "ZEV_E.lng";
    languageName = "English";

    CIniFile settings(settingsPath);
    m_model.signal = settings.GetInt(SettingSection, "Signal", m_model.signal);
    comPort = settings.GetInt(SettingSection, "ComPort", comPort);
    m_model.modelName = settings.GetString(SettingSection, "ModelName", "", SettingsTextBuffer);
    m_model.modelId = settings.GetString(SettingSection, "ModelID", "", SettingsTextBuffer);
    m_model.freqRange = settings.GetString(SettingSection, "FreqRange", "", SettingsTextBuffer);
}

std::string CLanguage::CatalogDir() const {
    if (configDir != programDir) {
        struct stat st {};
        if (stat((configDir + "Model.dat").c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return configDir;
    }
    return programDir;
}

std::string CLanguage::CatalogDirForWriting() const {
    if (!installed || CatalogDir() == configDir)
        return CatalogDir();
    // The user's copy starts as the shipped catalogue.
    std::string text;
    ReadWholeFile(programDir + "Model.dat", text);
    MakeDirectories(configDir);
    WriteFileAtomically(configDir + "Model.dat", text);
    return configDir;
}

void CLanguage::ChangeModel(const ModelIdentity& model, ModelSource source) {
    if (source == ModelSource::RadioRead)
        m_previousFreqRange = m_model.freqRange;
    m_model = model;
    // A copy: an observer may add or remove observers.
    auto observers = m_modelObservers;
    for (const auto& [token, observer] : observers)
        observer(source);
}

int CLanguage::AddModelObserver(ModelObserver observer) {
    m_modelObservers.emplace_back(++m_lastObserverToken, std::move(observer));
    return m_lastObserverToken;
}

void CLanguage::RemoveModelObserver(int token) {
    std::erase_if(m_modelObservers, [token](const auto& o) { return o.first == token; });
}

std::string CLanguage::LanguageValue(const char* prefix, int id, std::size_t bufferSize) const {
    return CIniFile(languagePath).GetString(SettingSection, TextKey(prefix, id), "", bufferSize);
}

bool CLanguage::LanguageHas(const char* prefix, int id) const {
    return CIniFile(languagePath).HasKey(SettingSection, TextKey(prefix, id));
}

// The shipped English file as built into the program (generated at build time).
extern const char* const BuiltInEnglishTexts;

namespace {

// The built-in English text of message `id`: what a refusal says when the language file is
// missing, emptied or lacks that message.
std::string BuiltInMessage(int id) {
    static const IniData english = IniData::Parse(BuiltInEnglishTexts);
    const std::string* text = english.Find(SettingSection, TextKey("S01", id));
    return text ? CutToBuffer(*text, MessageBuffer) : std::string();
}

} // namespace

std::string CLanguage::MessageText(int id) const {
    std::string text = LanguageValue("S01", id, MessageBuffer);
    if (text.empty())
        text = BuiltInMessage(id);
    auto at = text.find("\\n");
    if (at != std::string::npos)
        text.replace(at, 2, "\n");
    return text;
}

std::string CLanguage::ControlText(int id) const {
    return LanguageValue("S02", id, ControlBuffer);
}

bool CLanguage::TryText(int id, bool control, std::string& text) const {
    std::string t = control ? ControlText(id) : LanguageValue("S01", id, MessageBuffer);
    if (t.empty())
        return false;
    text = std::move(t);
    return true;
}

std::string CLanguage::FamilyText(int id) const {
    return LanguageValue("S03", id, FamilyBuffer);
}

bool CLanguage::IsFamily(int id, const std::string& identifier) const {
    std::string family = FamilyText(id);
    return !family.empty() && family == identifier;
}

bool CLanguage::IsReducedModel() const {
    return IsFamily(310) || IsFamily(300);
}

int CLanguage::ModelFlag(int id) const {
    if (m_model.modelId.empty())
        return 0;
    std::string v =
        CIniFile(languagePath).GetString(m_model.modelId, TextKey("S00", id), "", ControlBuffer);
    return AtoI(v);
}

std::vector<ListEntry> CLanguage::ListEntries(int listId) const {
    return ParseListText(ControlText(listId));
}

std::string CLanguage::ListItemText(int listId, int code) const {
    return ListTextOfCode(ListEntries(listId), code);
}

int CLanguage::ListItemCode(int listId, std::string_view text) const {
    return ListCodeOfText(ListEntries(listId), text);
}

std::vector<ListItem> CLanguage::ListItems(int listId) const {
    return ExpandList(ListEntries(listId));
}

std::vector<ListItem> CLanguage::CodedItems(int listId) const {
    std::vector<ListItem> out;
    for (const auto& e : ListEntries(listId))
        if (!e.isRange)
            out.push_back(e.item);
    return out;
}

std::vector<std::string> CLanguage::NameList(int id) const {
    std::vector<std::string> out;
    std::string text = ControlText(id);
    if (text.empty())
        return out;
    for (auto& item : SplitList(text, ';')) {
        auto comma = item.find(',');
        out.push_back(comma == std::string::npos ? item : item.substr(0, comma));
    }
    return out;
}

std::optional<RangeSpec> CLanguage::EditRange(int id) const {
    std::string text = ControlText(id);
    if (text.empty())
        return std::nullopt;
    return ParseRangeSpec(text);
}

ControlTexts CLanguage::TextsFor(int id, ControlKind kind) const {
    ControlTexts t;
    t.disabled = ModelFlag(id) != 0;
    switch (kind) {
    case ControlKind::Label: {
        std::string text = ControlText(id);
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

std::string CLanguage::TooltipText(int id) const {
    std::string text = ControlText(id);
    if (languageIndex == 0) {
        auto first = text.find('&');
        if (first == std::string::npos)
            return {};
        auto second = text.find('&', first + 1);
        return text.substr(first + 1,
                           second == std::string::npos ? std::string::npos : second - first - 1);
    }
    if (languageIndex == 1)
        return text.substr(0, text.find('('));
    return {};
}

std::string CLanguage::StatusPrompt(int id) const {
    if (id < 1020 || id > 65534)
        return {};
    std::string text = LanguageValue("S01", id, MessageBuffer);
    if (text.empty())
        text = LanguageValue("S01", 57345, MessageBuffer);
    return text.substr(0, text.find('&'));
}

bool CLanguage::VerifyAfterWriteSetting() const {
    return CIniFile(settingsPath).GetInt(SettingSection, "VerifyAfterWrite", 0) != 0;
}

void CLanguage::RememberVerifyAfterWrite(bool on) {
    if (on != VerifyAfterWriteSetting())
        CIniFile(settingsPath).WriteString(SettingSection, "VerifyAfterWrite", on ? "1" : "0");
}

int CLanguage::ReadLanguageSetting() const {
    return CIniFile(settingsPath).GetInt(SettingSection, "Language", 0);
}

void CLanguage::SelectLanguage(int index, bool remember) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(programDir.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (!EndsWithNoCase(name, ".lng"))
                continue;
            struct stat st {};
            if (stat((programDir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            files.push_back(name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());

    std::string chosen;
    std::string chosenName;
    for (const auto& name : files) {
        CIniFile file(programDir + name);
        std::string language = file.GetString(SettingSection, "Language", "English", 256);
        std::string list = file.GetString(SettingSection, "LanguageList", "", ControlBuffer);
        auto names = SplitList(list, ',');
        if (index >= 0 && static_cast<std::size_t>(index) < names.size() && !list.empty() &&
            TrimBlanks(names[static_cast<std::size_t>(index)]) == language) {
            chosen = programDir + name;
            chosenName = language;
            break;
        }
    }
    if (chosen.empty()) {
        languageName = "English";
        languagePath = programDir + "ZEV_E.lng";
        index = 0;
    } else {
        languageName = chosenName;
        languagePath = chosen;
    }
    CIniFile language(languagePath);
    if (language.HasKey(SettingSection, "HelpFile"))
        helpFile = language.GetString(SettingSection, "HelpFile", "", HelpFileBuffer);
    languageIndex = index;
    if (remember)
        CIniFile(settingsPath).WriteString(SettingSection, "Language", FormatInt(index));
}

int CLanguage::UserLevel() const {
    if (levelOverride)
        return *levelOverride;
    return CIniFile(settingsPath).GetInt("User Mode", "Level", 0);
}

bool CLanguage::IsServiceLevel() const {
    int level = UserLevel();
    return level == TuningLevel || level == FullServiceLevel;
}

bool CLanguage::SaveSettings() {
    // A radio's range the user would not add to the catalogue is not remembered.
    const std::string& range =
        lastRangeAnswer == AnswerNo ? m_previousFreqRange : m_model.freqRange;
    const std::string signal = FormatInt(m_model.signal);
    const std::string port = FormatInt(comPort);
    return CIniFile(settingsPath)
        .WriteStrings(SettingSection, {{"Signal", signal},
                                       {"ModelID", m_model.modelId},
                                       {"ModelName", m_model.modelName},
                                       {"ComPort", port},
                                       {"FreqRange", range}});
}

} // namespace zev
