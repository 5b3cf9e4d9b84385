#pragma once
// Tests change the current model the way the program does: through CLanguage::ChangeModel.

#include "core/language/Language.h"

namespace zevtest {

// Applies `edit` to a copy of the current model and makes that the current model.
template <typename Edit> void EditModel(zev::CLanguage& lang, Edit edit) {
    zev::ModelIdentity model = lang.Model();
    edit(model);
    lang.ChangeModel(model, zev::ModelSource::CommandLine);
}

} // namespace zevtest
