// Store unpack + pack and configuration file write + read of a full configuration.
// Run: build/bin/store_bench

#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "core/store/ModelCatalog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace zev;

namespace {

// Builds a minimal home for model TP300 from a language file and a model file in a fresh temporary
// directory. The language, catalog and store are built in that order, because each takes the one
// before by reference.
struct World {
    std::string dir;
    std::unique_ptr<CLanguage> lang;
    std::unique_ptr<CModelCatalog> catalog;
    std::unique_ptr<CParamStore> store;

    World() {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
        char templ[] = "/tmp/zevbench-XXXXXX";
        dir = std::string(mkdtemp(templ)) + "/";
        // Both files are written before CLanguage is built on this directory.
        std::ofstream(dir + "ZEV_E.lng") << "[Setting]\nS0300300=TP300\n";
        std::ofstream(dir + "Model.dat")
            << "[Setting]\nModelID=TP300\nTP300=Tester\n[TP300]\nNumber=1\n"
               "Freq0=446, 446, 446, 446, 0\n";
        lang = std::make_unique<CLanguage>(dir, '.');
        zev::ModelIdentity model = lang->Model();
        model.modelId = "TP300";
        model.freqRange = "446-446";
        lang->ChangeModel(model, zev::ModelSource::CommandLine);
        catalog = std::make_unique<CModelCatalog>(*lang);
        catalog->Load("TP300");
        store = std::make_unique<CParamStore>(*lang, *catalog);
        store->Clear();
        store->Reset();
        // Packing last leaves the image in step with the store's values before the first timed
        // Unpack.
        store->Pack();
    }
    // Removes the whole directory, bench.dat included.
    ~World() { std::filesystem::remove_all(dir); }
};

void BM_StoreUnpackPack(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.store->Unpack();
        w.store->Pack();
        // Reading one byte of the image keeps the work from being optimised away.
        benchmark::DoNotOptimize(w.store->Image()[825]);
    }
}
BENCHMARK(BM_StoreUnpackPack)->Unit(benchmark::kMicrosecond);

void BM_FileWriteRead(benchmark::State& state) {
    World w;
    CConfigFile file;
    file.SetHeader(BuildHeader("TP300", "Tester", "446-446", 0, 0, ToolVersion));
    const std::string path = w.dir + "bench.dat";
    for (auto _ : state) {
        // Each iteration writes the image to the file and reads it back into the same image.
        file.Write(path, nullptr, 0, w.store->Image(), ImageSize, "bench");
        CConfigFile::ReadImage(path, nullptr, 0, nullptr, w.store->Image(), ImageSize, nullptr);
    }
}
BENCHMARK(BM_FileWriteRead)->Unit(benchmark::kMicrosecond);

void BM_FileRead(benchmark::State& state) {
    World w;
    CConfigFile file;
    file.SetHeader(BuildHeader("TP300", "Tester", "446-446", 0, 0, ToolVersion));
    const std::string path = w.dir + "bench.dat";
    // Written once before the loop, so only the reads are timed.
    file.Write(path, nullptr, 0, w.store->Image(), ImageSize, "bench");
    for (auto _ : state)
        CConfigFile::ReadImage(path, nullptr, 0, nullptr, w.store->Image(), ImageSize, nullptr);
}
BENCHMARK(BM_FileRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
