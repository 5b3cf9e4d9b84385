#pragma once
// A settings object, model catalogue and parameter store over a small language file and
// catalogue written by the test, so store tests do not depend on the shipped wording.

#include "TestHome.h"
#include "document/ModelCatalog.h"
#include "language/IniFile.h"
#include "language/Language.h"
#include "store/ParamStore.h"

#include <memory>
#include <string>

namespace zevtest {

inline const char* kFixtureLanguage = "[Setting]\n"
                                      "Language=English\n"
                                      "LanguageList=English,Spanish\n"
                                      "S0300300=TP300\n"
                                      "S0300310=TP310\n"
                                      "S0300510=TP510\n";

inline const char* kFixtureModels = "[Setting]\n"
                                    "ModelID=TP300,TP310,TP510,TPX\n"
                                    "TP300=Tester 300,Tester 300S\n"
                                    "TP310=Tester 310\n"
                                    "TP510=Tester 510\n"
                                    "TPX=Tester X\n"
                                    "[TP300]\n"
                                    "Number=3\n"
                                    "Freq0=446, 446, 446, 446, 130\n"
                                    "Freq1=433, 434, 433, 434, 1\n"
                                    "Freq2=448, 449, 448, 449, 2\n"
                                    "[TP310]\n"
                                    "Number=1\n"
                                    "Freq0=446, 446, 446, 446, 0\n"
                                    "[TP510]\n"
                                    "Number=1\n"
                                    "Freq0=400, 470, 400, 470, 133\n"
                                    "[TPX]\n"
                                    "Number=2\n"
                                    "Freq0=400, 470, 400, 470, 5\n"
                                    "Freq1=136, 174, 136, 174, 6\n";

struct StoreWorld {
    TestHome home{false};
    std::unique_ptr<zev::CLanguage> lang;
    std::unique_ptr<zev::CModelCatalog> catalog;
    std::unique_ptr<zev::CParamStore> store;

    explicit StoreWorld(const std::string& modelId = "TP300",
                        const std::string& range = "446-446") {
        home.WriteFile("ZEV_E.lng", kFixtureLanguage);
        home.WriteFile("Model.dat", kFixtureModels);
        lang = std::make_unique<zev::CLanguage>(home.Dir(), '.');
        catalog = std::make_unique<zev::CModelCatalog>(*lang);
        UseModel(modelId, range);
        store = std::make_unique<zev::CParamStore>(*lang, *catalog);
    }
    void UseModel(const std::string& modelId, const std::string& range) {
        lang->modelId = modelId;
        lang->modelName = "Tester";
        lang->freqRange = range;
        catalog->Load(modelId);
    }
    void SetLevel(int level) {
        zev::CIniFile(lang->settingsPath).WriteString("User Mode", "Level", std::to_string(level));
    }
    // Clear and reset: a new configuration of the current model.
    void NewConfiguration() {
        store->Clear();
        store->Reset();
    }
};

} // namespace zevtest
