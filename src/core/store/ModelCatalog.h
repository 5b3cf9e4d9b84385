#pragma once
// The model catalogue "Model.dat": which models exist, which model names belong to each model
// identifier, and the frequency ranges of each identifier.
//
//   [Setting]  ModelID=ID1,ID2,...      ID1=Name A,Name B      (1024-byte buffers)
//   [ID1]      Number=n                 Freq0=low, high, limitA, limitB, flags   (100 bytes)

#include "core/store/FreqRange.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

class CLanguage;
struct IniData;

// `Number` of a model's section is read as 0..MaxModelRanges wherever it is used (the
// catalogue, the model dialog, the default sets): a damaged count must not make a table or a
// list huge, and no catalogue comes near it.
constexpr int MaxModelRanges = 4096;

// A model identifier is letters, digits, '-' and '_': it becomes part of file names (the
// default sets), so "../" or a '/' in Model.dat must never steer where a file goes. Others are
// refused when the catalogue is read.
bool IsModelIdText(std::string_view id);

// A short-lived reader of "Model.dat" bound to one model identifier. The file is read once,
// when the reader is made.
class CModelFile {
public:
    CModelFile(const std::string& programDir, const std::string& modelId);
    // Over a catalogue in memory (parsed with IniData::Parse) instead of the file.
    CModelFile(std::shared_ptr<const IniData> data, const std::string& modelId);

    std::string path;
    std::string rangeText;
    int number = 0; // `Number` of the identifier's section, 0 when absent, at most MaxModelRanges
    int signal = 0;
    std::string modelId;
    std::string modelName;

    void SetModelId(const std::string& id); // re-reads `Number`
    // The identifiers of [Setting] ModelID that IsModelIdText accepts, in order.
    std::vector<std::string> ModelIds() const;
    // The ones it refuses, for a warning.
    std::vector<std::string> RefusedModelIds() const;
    std::vector<std::string> NamesOf(const std::string& id) const;
    std::string ModelIdOfName(const std::string& name) const;
    bool ReadRange(int index, FreqRangeEntry& entry) const;
    const std::shared_ptr<const IniData>& Data() const { return m_data; }

private:
    std::string Value(const std::string& section, const std::string& key,
                      std::size_t bufferSize) const;
    std::shared_ptr<const IniData> m_data; // the file as read when this reader was made
};

// The models this program knows are the ones "Model.dat" (in catalogDir) lists under
// `Setting`/`ModelID`: opening a file, reading a radio and the adjustment session accept those
// and refuse any other. The family texts only classify a known model.
bool IsCatalogModel(const std::string& catalogDir, const std::string& modelId);

// Asked when a radio reports a range the catalogue does not hold.
class IRangeQuestion {
public:
    virtual ~IRangeQuestion() = default;
    virtual bool AskAddRange(const std::string& question) = 0; // true = Yes
};

// The frequency-range table of the current model. It follows the current model of the
// settings: every model change reloads it.
class CModelCatalog {
public:
    explicit CModelCatalog(CLanguage& lang);
    ~CModelCatalog();
    CModelCatalog(const CModelCatalog&) = delete;
    CModelCatalog& operator=(const CModelCatalog&) = delete;

    void Load(const std::string& modelId);
    void Load(const CModelFile& file); // the table of the file's model
    const std::vector<FreqRangeEntry>& Entries() const { return m_entries; }
    // The catalogue the last Load read its table from (null before the first Load): a caller
    // that has just loaded asks it instead of reading the file again.
    const std::shared_ptr<const IniData>& Data() const { return m_data; }
    bool Contains(int low, int high) const;
    // 0 when the range is known; otherwise asks, and returns 2 after adding it, 1 on No.
    int OfferNewRange(FreqRangeEntry entry, IRangeQuestion& question);
    void AppendRange(const FreqRangeEntry& entry);
    int CurrentFlags() const;
    int CurrentFlagsHigh() const { return (CurrentFlags() >> 7) & 1; }
    int CurrentFlagsLow() const { return CurrentFlags() & 0x7F; }
    bool IsFixedBand() const;
    // Low limit of the first range ("PMR%d" of the status bar).
    int FirstLowMHz() const { return m_entries.empty() ? 0 : m_entries.front().lowMHz; }

    static std::string NewRangeQuestion(int languageIndex, int low, int high);

private:
    CLanguage& m_lang;
    int m_observerToken = 0;
    std::string m_modelId;
    std::vector<FreqRangeEntry> m_entries;
    std::shared_ptr<const IniData> m_data;
};

} // namespace zev
