/*
 * Builds a complete parameter store over a fresh temporary directory that holds only the two files
 * written here, so every text and model the store sees comes from the strings below. StoreWorld
 * writes the language and model files, builds the language object over that directory and the
 * catalogue over the language, selects a model, and only then creates the store over both. Tests
 * then change the user level or start a new configuration through its helpers.
 */
#pragma once
// A settings object, model catalogue and parameter store over a small language file and
// catalogue written by the test, so store tests do not depend on the shipped wording.

#include "ModelEdit.h"
#include "TestHome.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "core/store/ModelCatalog.h"

#include <memory>
#include <string>

namespace zevtest {

// Written as ZEV_E.lng by StoreWorld. It is the only language file in the directory, because the
// test home copies no shipped data. The [Setting] section gives the language list and the texts
// looked up by id, and a section named by a model id follows it.
inline const char* kFixtureLanguage = "[Setting]\n"
                                      "Language=English\n"
                                      "LanguageList=English,Spanish\n"
                                      "S0300300=TP300\n"
                                      "S0300310=TP310\n"
                                      "S0300510=TP510\n"
                                      // Lists and labels the record tests read.
                                      "S0203661=0.12.5kHz;1.20kHz;2.25kHz\n"
                                      "S0203663=0.Low;2.High\n"
                                      "S0203668=0.None;1.CTCSS;2.CDCSS;3.CDCSS Invert\n"
                                      "S0203677=0.None;1.CTCSS;2.CDCSS;3.CDCSS Invert\n"
                                      "S0203655=Channel\n"
                                      // The channel grid's column headers.
                                      "S0203690=Alias\n"
                                      "S0203665=RX Frequency\n"
                                      "S0203667=RX Type\n"
                                      "S0203669=RX CTCSS\n"
                                      "S0203671=RX CDCSS\n"
                                      "S0203674=TX Frequency\n"
                                      "S0203676=TX Type\n"
                                      "S0203678=TX CTCSS\n"
                                      "S0203680=TX CDCSS\n"
                                      "S0203660=Spacing\n"
                                      "S0203662=Power\n"
                                      "S0203705=Scan List\n"
                                      "S0203707=Auto Scan\n"
                                      "S0203657=Miscellaneous\n"
                                      "S0203702=Personality List\n"
                                      "S0203800=Scan configuration\n"
                                      "S0203801=Scan\n"
                                      "S0203803=Channel list\n"
                                      "S0203849=Designated Channel\n"
                                      "S0203905=Channel 1a\n"
                                      "S0203906=Channel 2a\n"
                                      "S0203907=Channel 3a\n"
                                      "S0203846=0.Off;1.Designated;2.Last\n"
                                      "S0203943=1:1:16:1:1:1:0\n"
                                      "S0205308=0.Off;1.BOT;2.EOT;3.Both\n"
                                      "S0207300=Emergency\n"
                                      "S0207309=Revert Channel\n"
                                      "S0207310=None\n"
                                      "S0207312=0.Impolite;1.Polite\n"
                                      "S0207314=0.None;1.Plain;2.DTMF;3.Four;4.Six\n"
                                      "S0207317=Signaling System\n"
                                      "S0206605=0.Off;28.Pair A;29.Pair B;66.Monitor;75.VOX;"
                                      "79.Special;80.Scan\n"
                                      "S0202325=0:1:10:1:0:1:0\n"
                                      "S0202327=0.Off;1.5;2.10;3.15;4.20\n"
                                      "S0201076=0.None;1.DTMF;2.Other\n"
                                      "S0204908=0.Off;1.Low;2.High\n"
                                      "S0207053=33024.Item A;33536.Item B;100.Item C;200.Item D\n"
                                      "S0207054=33024,31; 33536 , 4096 ;100,0;200,1024\n"
                                      // Controls the model TP510 does not have.
                                      "[TP510]\n"
                                      "S0003703=1\n";

// Written as Model.dat. ModelID lists four ids, and each id has a line of display names and a
// section of its own. In each section, Number equals the count of FreqN lines that follow: 3, 1, 1
// and 2.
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

// Owns one test's directory and the objects built over it.
struct StoreWorld {
    // With false, the directory starts empty, so only the files written in the constructor exist
    // there. Declared first, it is destroyed last, after every object that reads from it.
    TestHome home{false};
    // Held by pointer so each can be built in the constructor body once the files exist. Members
    // are destroyed in reverse order, so the store goes first, then the catalogue, then the
    // language.
    std::unique_ptr<zev::CLanguage> lang;
    std::unique_ptr<zev::CModelCatalog> catalog;
    std::unique_ptr<zev::CParamStore> store;

    explicit StoreWorld(const std::string& modelId = "TP300",
                        const std::string& range = "446-446") {
        // Both files must be on disk before the language object is built over the directory.
        home.WriteFile("ZEV_E.lng", kFixtureLanguage);
        home.WriteFile("Model.dat", kFixtureModels);
        lang = std::make_unique<zev::CLanguage>(home.Dir(), '.');
        catalog = std::make_unique<zev::CModelCatalog>(*lang);
        // The model is chosen before the store is created, so the store is built for that model.
        UseModel(modelId, range);
        store = std::make_unique<zev::CParamStore>(*lang, *catalog);
    }
    // Sets the id, a fixed name and the range through EditModel. Calling it again from a test
    // leaves the existing store object in place.
    void UseModel(const std::string& modelId, const std::string& range) {
        zevtest::EditModel(*lang, [&](zev::ModelIdentity& m) {
            m.modelId = modelId;
            m.modelName = "Tester";
            m.freqRange = range;
        }); // the catalogue follows
    }
    // Forwards to the settings owned by the language object, not to the store.
    void SetLevel(int level) { lang->Settings().SetUserLevel(level); }
    // Clear and reset: a new configuration of the current model.
    void NewConfiguration() {
        store->Clear();
        store->Reset();
    }
};

} // namespace zevtest
