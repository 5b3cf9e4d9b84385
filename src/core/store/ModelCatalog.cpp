/*
 * Reads the catalogue through CModelFile, which holds the parsed file and one model identifier,
 * and keeps the current model's range table in CModelCatalog. The catalogue reloads that table
 * through a model observer on each model change. For a range it does not hold, OfferNewRange asks
 * through IRangeQuestion and saves the answer. On Yes it writes the range to the file and loads
 * the table again from there.
 */
#include "core/store/ModelCatalog.h"

#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/util/NumText.h"
#include "core/util/TextFormat.h"

#include <algorithm>
#include <cctype>

namespace zev {

namespace {

constexpr std::size_t ListBuffer = 1024;
constexpr std::size_t RangeBuffer = 100;

// Splits at every comma and trims spaces and tabs from each item, keeping empty items: "a, b,,c "
// gives "a", "b", "", "c", and an empty text gives one empty item.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            std::string item = text.substr(start, i - start);
            auto b = item.find_first_not_of(" \t");
            auto e = item.find_last_not_of(" \t");
            out.push_back(b == std::string::npos ? "" : item.substr(b, e - b + 1));
            start = i + 1;
        }
    }
    return out;
}

} // namespace

CModelFile::CModelFile(const std::string& programDir, const std::string& id)
    : path(programDir + "Model.dat"), m_data(LoadIni(path)) {
    SetModelId(id);
}

CModelFile::CModelFile(std::shared_ptr<const IniData> data, const std::string& id)
    : m_data(std::move(data)) {
    SetModelId(id);
}

std::string CModelFile::Value(const std::string& section, const std::string& key,
                              std::size_t bufferSize) const {
    const std::string* v = m_data->Find(section, key);
    return CutToBuffer(v ? std::string_view(*v) : std::string_view(), bufferSize);
}

void CModelFile::SetModelId(const std::string& id) {
    modelId = id;
    // A damaged count is held to 0..MaxModelRanges: a count of 99999 becomes 4096 and a negative
    // one becomes 0.
    number = std::clamp(AtoI(Value(modelId, "Number", RangeBuffer)), 0, MaxModelRanges);
}

bool IsModelIdText(std::string_view id) {
    if (id.empty())
        return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

std::vector<std::string> CModelFile::ModelIds() const {
    std::string list = Value("Setting", "ModelID", ListBuffer);
    std::vector<std::string> out;
    if (list.empty())
        return out;
    for (auto& id : SplitComma(list))
        if (IsModelIdText(id))
            out.push_back(id);
    return out;
}

std::vector<std::string> CModelFile::RefusedModelIds() const {
    std::vector<std::string> out;
    // Empty items are skipped here, so a stray comma is not reported as a refused identifier.
    for (auto& id : SplitComma(Value("Setting", "ModelID", ListBuffer)))
        if (!id.empty() && !IsModelIdText(id))
            out.push_back(id);
    return out;
}

std::vector<std::string> CModelFile::NamesOf(const std::string& id) const {
    std::string list = Value("Setting", id, ListBuffer);
    std::vector<std::string> out;
    if (list.empty())
        return out;
    for (auto& name : SplitComma(list))
        if (!name.empty())
            out.push_back(name);
    return out;
}

std::string CModelFile::ModelIdOfName(const std::string& name) const {
    // The first identifier in ModelID order whose names include the name wins; no match gives an
    // empty identifier.
    for (const auto& id : ModelIds())
        for (const auto& n : NamesOf(id))
            if (n == name)
                return id;
    return {};
}

bool CModelFile::ReadRange(int index, FreqRangeEntry& entry) const {
    std::string value = Value(modelId, "Freq" + FormatInt(index), RangeBuffer);
    if (value.empty())
        return false;
    auto fields = SplitComma(value);
    // Fields missing from the value read as 0: "136, 174" gives {136, 174, 0, 0, 0}.
    auto field = [&fields](std::size_t i) { return i < fields.size() ? AtoI(fields[i]) : 0; };
    entry = FreqRangeEntry{field(0), field(1), field(2), field(3), field(4)};
    return true;
}

bool IsCatalogModel(const std::string& catalogDir, const std::string& modelId) {
    if (modelId.empty())
        return false;
    const auto ids = CModelFile(catalogDir, "").ModelIds();
    return std::find(ids.begin(), ids.end(), modelId) != ids.end();
}

CModelCatalog::CModelCatalog(CLanguage& lang) : m_lang(lang) {
    // Each model change reloads the table for the settings' current model identifier; the token is
    // kept for the destructor's RemoveModelObserver.
    m_observerToken =
        m_lang.AddModelObserver([this](ModelSource) { Load(m_lang.Model().modelId); });
}

CModelCatalog::~CModelCatalog() {
    m_lang.RemoveModelObserver(m_observerToken);
}

void CModelCatalog::Load(const std::string& modelId) {
    Load(CModelFile(m_lang.CatalogDir(), modelId));
}

void CModelCatalog::Load(const CModelFile& file) {
    m_modelId = file.modelId;
    m_data = file.Data();
    // At least one entry is made: a count of 0 still tries Freq0, and if Freq0 is missing the
    // table is just FallbackRange. With Number=3 and Freq1 missing, the table is Freq0,
    // FallbackRange, then an entry of zeros.
    int count = std::max(file.number, 1);
    m_entries.assign(static_cast<std::size_t>(count), FreqRangeEntry{});
    for (int i = 0; i < count; ++i) {
        if (!file.ReadRange(i, m_entries[static_cast<std::size_t>(i)])) {
            // The first missing key ends the table; the entries after it match no range.
            m_entries[static_cast<std::size_t>(i)] = FallbackRange;
            break;
        }
    }
}

bool CModelCatalog::Contains(int low, int high) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const FreqRangeEntry& e) {
        return e.lowMHz == low && e.highMHz == high;
    });
}

std::string CModelCatalog::NewRangeQuestion(int languageIndex, int low, int high) {
    // Any nonzero language index picks the second text; 0 picks the English one.
    if (languageIndex != 0)
        return FormatText("Se ha encontrado un nuevo rango de frecuencias: %d-%d MHz, "
                          "\xC2\xBF"
                          "desea agregarlo?",
                          {low, high});
    return FormatText("Find a new Frequency Range: %d-%d MHz,do you want to add?", {low, high});
}

int CModelCatalog::OfferNewRange(FreqRangeEntry entry, IRangeQuestion& question) {
    if (Contains(entry.lowMHz, entry.highMHz))
        return 0;
    bool yes =
        question.AskAddRange(NewRangeQuestion(m_lang.LanguageIndex(), entry.lowMHz, entry.highMHz));
    // The answer is saved before it is acted on, for No as well as for Yes.
    m_lang.Settings().SetLastRangeAnswer(yes ? AnswerYes : AnswerNo);
    if (!yes)
        return 1;
    entry.limitA = entry.lowMHz;
    entry.limitB = entry.highMHz;
    AppendRange(entry);
    // Loading again reads the table back from the catalogue file, replacing the entry AppendRange
    // pushed.
    Load(m_lang.Model().modelId);
    return 2;
}

void CModelCatalog::AppendRange(const FreqRangeEntry& e) {
    // The new range's index is the table size: with 3 entries it is written as Freq3, and Number
    // becomes 4.
    int index = static_cast<int>(m_entries.size());
    m_entries.push_back(e);
    CIniFile file(m_lang.CatalogDirForWriting() + "Model.dat");
    // The count and the range in one write: a count without its range would read as damaged.
    const std::string number = FormatInt(index + 1);
    const std::string key = "Freq" + FormatInt(index);
    const std::string value =
        FormatText("%d, %d, %d, %d, %d", {e.lowMHz, e.highMHz, e.limitA, e.limitB, e.flags});
    file.WriteStrings(m_modelId, {{"Number", number}, {key, value}});
}

int CModelCatalog::CurrentFlags() const {
    int low = 0, high = 0;
    SplitRangeText(m_lang.Model().freqRange, low, high);
    for (const auto& e : m_entries)
        if (e.lowMHz == low && e.highMHz == high)
            return e.flags & 0xFF;
    // No matching entry gives 0.
    return 0;
}

bool CModelCatalog::IsFixedBand() const {
    return IsFixedBandRange(m_lang.Model().freqRange);
}

} // namespace zev
