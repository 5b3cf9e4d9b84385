/*
 * Builds the single ProcessContext on the first Process() call; a directory set after that call is
 * not used.
 */
#include "store/ProcessContext.h"

#include "language/ProgramDir.h"

namespace zev {

namespace {
std::string& ConfiguredDir() {
    static std::string dir;
    return dir;
}
} // namespace

ProcessContext::ProcessContext(const std::string& programDir)
    : lang(programDir), catalog(lang), store(lang, catalog) {}

void SetProcessProgramDir(const std::string& dir) {
    ConfiguredDir() = dir;
}

ProcessContext& Process() {
    static ProcessContext context(ProgramDirectory(ConfiguredDir()));
    return context;
}

} // namespace zev
