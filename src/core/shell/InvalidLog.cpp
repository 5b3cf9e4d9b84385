/*
 * Keeps the list of invalid settings with at most one row per key. Each add or removal that
 * actually changes the list calls the observer once; calls that leave it as it was stay silent.
 */
#include "shell/InvalidLog.h"

#include "language/Language.h"

#include <algorithm>

namespace zev {

int CInvalidLog::ReportInvalid(const InvalidEntry& entry) {
    // A control with a nonzero model flag is not reported at all for this model.
    if (m_lang.ModelFlag(entry.controlId) != 0)
        return 0;
    auto same = [&](const InvalidEntry& e) { return e.key == entry.key; };
    // A key already listed is left as it is; the new entry's label and location are not applied.
    if (std::any_of(m_rows.begin(), m_rows.end(), same))
        return 0;
    m_rows.push_back(entry);
    Changed();
    return static_cast<int>(m_rows.size()) - 1;
}

void CInvalidLog::ClearInvalid(int key) {
    // `remove_if` gathers every row with the key at the end. The observer runs only if at least
    // one row was dropped.
    auto it = std::remove_if(m_rows.begin(), m_rows.end(),
                             [key](const InvalidEntry& e) { return e.key == key; });
    if (it == m_rows.end())
        return;
    m_rows.erase(it, m_rows.end());
    Changed();
}

void CInvalidLog::ClearAllInvalid() {
    // An already empty log does not notify the observer.
    if (m_rows.empty())
        return;
    m_rows.clear();
    Changed();
}

} // namespace zev
