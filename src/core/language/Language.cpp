/*
 * Holds the program's folders, the settings file, the current text catalogue and the model context
 * built from it. The constructor puts a trailing slash on every folder, creates the config folder
 * for an installed program, loads the English catalogue and builds the context from the remembered
 * model. Every text lookup forwards to a catalogue snapshot taken under a mutex, so SelectLanguage
 * can swap catalogues while a reader keeps using the one it already holds. A model change or a
 * language change rebuilds the context; a model change also notifies observers. Model.dat is read
 * from the config folder when a copy exists there and from the data folder otherwise.
 */
#include "core/language/Language.h"

#include "core/language/ProgramDir.h"

#include "core/util/AtomicFile.h"
#include "core/util/NumText.h"

#include <dirent.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>

namespace zev {

namespace {

constexpr const char* SettingSection = "Setting";
// The largest LanguageList read; a longer list is cut to 25599 bytes.
constexpr std::size_t ControlBuffer = 25600;

std::string TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// With the separator in place, file names can be appended to the folders directly.
ProgramPaths WithSlashes(ProgramPaths paths) {
    paths.dataDir = WithSlash(paths.dataDir);
    paths.configDir = WithSlash(paths.configDir);
    paths.userDataDir = WithSlash(paths.userDataDir);
    return paths;
}

// Made before the settings are read: an installed program keeps them in its own folder.
const ProgramPaths& PrepareConfigDir(const ProgramPaths& paths) {
    if (paths.installed)
        MakeDirectories(paths.configDir);
    return paths;
}

} // namespace

// Reads the environment's numeric locale without changing the process locale. Example: a radix of
// "," gives ','. A locale that cannot be made, or a radix that is empty, longer than one byte or
// not ASCII, gives '.'.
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

// A decimal point of 0 means the locale's is used. The initialiser of m_settings reads m_paths, so
// m_paths must be declared before it.
CLanguage::CLanguage(const ProgramPaths& paths, char localeDecimalPoint)
    : m_paths(PrepareConfigDir(WithSlashes(paths))),
      m_decimalPoint(localeDecimalPoint ? localeDecimalPoint : LocaleDecimalPoint()),
      m_settings(m_paths.configDir + "Settings.ini") {
    // The catalogue has to be loaded first, because ModelContext is built from *Texts().
    UseTexts(CTextCatalog::Load(m_paths.dataDir + "ZEV_E.lng", "English", 0));
    m_context = ModelContext(m_settings.RememberedModel(), *Texts());
}

std::string CLanguage::CatalogDir() const {
    // A Model.dat in the config folder counts only when it is a regular file and the two folders
    // differ.
    if (m_paths.configDir != m_paths.dataDir) {
        struct stat st {};
        if (stat((m_paths.configDir + "Model.dat").c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return m_paths.configDir;
    }
    return m_paths.dataDir;
}

std::string CLanguage::CatalogDirForWriting() const {
    if (!m_paths.installed || CatalogDir() == m_paths.configDir)
        return CatalogDir();
    // The user's copy starts as the shipped catalogue.
    std::string text;
    ReadWholeFile(m_paths.dataDir + "Model.dat", text);
    MakeDirectories(m_paths.configDir);
    WriteFileAtomically(m_paths.configDir + "Model.dat", text);
    return m_paths.configDir;
}

void CLanguage::ChangeModel(const ModelIdentity& model, ModelSource source) {
    // The range is taken before the context is replaced; SaveSettings falls back to it when the
    // user declined to add a radio's range.
    if (source == ModelSource::RadioRead)
        m_previousFreqRange = m_context.Identity().freqRange;
    m_context = ModelContext(model, *Texts());
    // A copy: an observer may add or remove observers.
    auto observers = m_modelObservers;
    for (const auto& [token, observer] : observers)
        observer(source);
}

// Tokens start at 1 and only grow, so a removed token is never handed out again.
int CLanguage::AddModelObserver(ModelObserver observer) {
    m_modelObservers.emplace_back(++m_lastObserverToken, std::move(observer));
    return m_lastObserverToken;
}

// An unknown token removes nothing.
void CLanguage::RemoveModelObserver(int token) {
    std::erase_if(m_modelObservers, [token](const auto& o) { return o.first == token; });
}

std::shared_ptr<const CTextCatalog> CLanguage::Texts() const {
    std::lock_guard<std::mutex> lock(m_textsMutex);
    return m_texts;
}

void CLanguage::UseTexts(std::shared_ptr<const CTextCatalog> texts) {
    // The help file changes only when the new catalogue names one; otherwise the previous one
    // stays.
    if (auto help = texts->HelpFile())
        m_helpFile = *help;
    std::lock_guard<std::mutex> lock(m_textsMutex);
    m_texts = std::move(texts);
}

std::string CLanguage::MessageText(int id) const {
    return Texts()->MessageText(id);
}

std::string CLanguage::ControlText(int id) const {
    return Texts()->ControlText(id);
}

bool CLanguage::TryText(int id, bool control, std::string& text) const {
    return Texts()->TryText(id, control, text);
}

std::string CLanguage::FamilyText(int id) const {
    return Texts()->FamilyText(id);
}

bool CLanguage::IsFamily(int id, const std::string& identifier) const {
    return Texts()->IsFamily(id, identifier);
}

std::vector<ListEntry> CLanguage::ListEntries(int listId) const {
    return Texts()->ListEntries(listId);
}

std::string CLanguage::ListItemText(int listId, int code) const {
    return Texts()->ListItemText(listId, code);
}

int CLanguage::ListItemCode(int listId, std::string_view text) const {
    return Texts()->ListItemCode(listId, text);
}

std::vector<ListItem> CLanguage::ListItems(int listId) const {
    return Texts()->ListItems(listId);
}

std::vector<ListItem> CLanguage::CodedItems(int listId) const {
    return Texts()->CodedItems(listId);
}

std::vector<std::string> CLanguage::NameList(int id) const {
    return Texts()->NameList(id);
}

std::optional<RangeSpec> CLanguage::EditRange(int id) const {
    return Texts()->EditRange(id);
}

ControlTexts CLanguage::TextsFor(int id, ControlKind kind) const {
    return Texts()->TextsFor(id, kind, m_context);
}

std::string CLanguage::TooltipText(int id) const {
    return Texts()->TooltipText(id);
}

std::string CLanguage::StatusPrompt(int id) const {
    return Texts()->StatusPrompt(id);
}

// Scans the data folder for .lng files (suffix matched case-insensitively) and takes the first
// whose LanguageList entry at index, blanks trimmed, equals its own Language value, which is
// "English" when absent. Example: Language=Deutsch with LanguageList "English, Deutsch" matches
// index 1.
void CLanguage::SelectLanguage(int index, bool remember) {
    const std::string& dir = m_paths.dataDir;
    std::vector<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (!EndsWithNoCase(name, ".lng"))
                continue;
            // The listing says what most entries are; only an unknown or a link needs a stat.
            bool regular = e->d_type == DT_REG;
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
                struct stat st {};
                regular = stat((dir + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
            }
            if (!regular)
                continue;
            files.push_back(name);
        }
        closedir(d);
    }
    // readdir returns entries in no set order; sorting makes the choice the same on every run.
    std::sort(files.begin(), files.end());

    std::shared_ptr<const CTextCatalog> chosen;
    for (const auto& name : files) {
        auto data = LoadIni(dir + name);
        CTextCatalog file(dir + name, "", 0, data);
        std::string language = file.Has(SettingSection, "Language")
                                   ? file.Value(SettingSection, "Language", 256)
                                   : std::string("English");
        std::string list = file.Value(SettingSection, "LanguageList", ControlBuffer);
        auto names = SplitList(list, ',');
        if (index >= 0 && static_cast<std::size_t>(index) < names.size() && !list.empty() &&
            TrimBlanks(names[static_cast<std::size_t>(index)]) == language) {
            chosen = std::make_shared<const CTextCatalog>(dir + name, language, index, data);
            break;
        }
    }
    if (!chosen) {
        // The index goes back to 0 so the remembered index names the English catalogue that was
        // loaded instead.
        index = 0;
        chosen = CTextCatalog::Load(dir + "ZEV_E.lng", "English", 0);
    }
    UseTexts(std::move(chosen));
    // The families and flags come from the language file.
    m_context = ModelContext(m_context.Identity(), *Texts());
    if (remember)
        m_settings.RememberLanguage(index);
}

// A caller that already holds the parsed catalogue passes it to skip a LoadIni; null loads it from
// the current catalogue folder.
std::vector<std::string> CLanguage::TooLargeFiles(const IniData* catalog) const {
    std::vector<std::string> out;
    if (m_settings.TooLarge())
        out.push_back(m_settings.Path());
    const auto texts = Texts();
    if (texts->Data().tooLarge)
        out.push_back(texts->Path());
    const std::string catalogPath = CatalogDir() + "Model.dat";
    if (catalog ? catalog->tooLarge : LoadIni(catalogPath)->tooLarge)
        out.push_back(catalogPath);
    return out;
}

bool CLanguage::SaveSettings() {
    // A radio's range the user would not add to the catalogue is not remembered.
    const std::string& range = m_settings.LastRangeAnswer() == AnswerNo
                                   ? m_previousFreqRange
                                   : m_context.Identity().freqRange;
    // The identity saved is the current model's; only the range may come from the previous one.
    return m_settings.Save(m_context.Identity(), range);
}

} // namespace zev
