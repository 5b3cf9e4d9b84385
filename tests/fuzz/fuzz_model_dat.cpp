// The model catalogue Model.dat is edited by hand: model lists, names, range counts and
// range lines must take anything, and `Number` never exceeds its cap wherever it is read.
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/store/ModelCatalog.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zev::CLanguage lang("/nonexistent-zev-fuzz/", '.');
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto ini = std::make_shared<const zev::IniData>(zev::IniData::Parse(text));
    zev::CModelFile file(ini, "");
    auto ids = file.ModelIds();
    if (ids.size() > 2)
        ids.resize(2);
    for (const auto& id : ids) {
        auto names = file.NamesOf(id);
        if (!names.empty())
            file.ModelIdOfName(names.front());
        file.SetModelId(id);
        if (file.number < 0 || file.number > zev::MaxModelRanges)
            std::abort();
        for (int i = 0; i < file.number; ++i) {
            zev::FreqRangeEntry e;
            if (!file.ReadRange(i, e))
                break;
            int low = 0, high = 0;
            zev::SplitRangeText(zev::RangeText(e.lowMHz, e.highMHz), low, high);
        }
        // A range text from the file as the current range; the catalogue made after it takes
        // the file's table (a model change would reload it from the program directory).
        zev::ModelIdentity model = lang.Model();
        model.freqRange = names.empty() ? std::string("446-446") : names.front();
        lang.ChangeModel(model, zev::ModelSource::CommandLine);
        zev::CModelCatalog catalog(lang);
        catalog.Load(file);
        if (catalog.Entries().size() > static_cast<std::size_t>(zev::MaxModelRanges))
            std::abort();
        catalog.CurrentFlags();
        catalog.IsFixedBand();
    }
    return 0;
}
