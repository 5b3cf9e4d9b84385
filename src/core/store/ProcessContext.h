#pragma once
// The process-wide objects of the desktop program and the command line: the settings and
// language object, the model catalogue of the current model and the parameter store.

#include "document/ModelCatalog.h"
#include "language/Language.h"
#include "store/ParamStore.h"

#include <string>

namespace zev {

struct ProcessContext {
    explicit ProcessContext(const std::string& programDir);
    CLanguage lang;
    CModelCatalog catalog;
    CParamStore store;
};

// Names the program directory before the first use of Process(); without it the directory
// comes from ZEV_HOME or the executable's location.
void SetProcessProgramDir(const std::string& dir);
ProcessContext& Process();

} // namespace zev
