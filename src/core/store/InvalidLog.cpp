/*
 * Keeps one row per invalid-setting key and a list of repairs. After every edit, each observer is
 * called in registration order with the change. Added and Removed changes carry the row's index in
 * Rows().
 */
#include "core/store/InvalidLog.h"

#include "core/language/Language.h"

#include <algorithm>

namespace zev {

int CInvalidLog::ReportInvalid(const InvalidEntry& entry) {
    // A nonzero model flag for the control skips the row, as does a key already listed.
    if (m_lang.ModelFlag(entry.controlId) != 0)
        return 0;
    if (Contains(entry.key))
        return 0;
    m_rows.push_back(entry);
    int row = static_cast<int>(m_rows.size()) - 1;
    Changed({InvalidLogChange::Kind::Added, row, entry.key});
    return row;
}

bool CInvalidLog::Contains(int key) const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [key](const InvalidEntry& e) { return e.key == key; });
}

void CInvalidLog::ClearInvalid(int key) {
    auto it = std::find_if(m_rows.begin(), m_rows.end(),
                           [key](const InvalidEntry& e) { return e.key == key; });
    if (it == m_rows.end())
        return;
    // The index is taken before the erase, so observers hear the position the row had; the rows
    // after it move up by one.
    int row = static_cast<int>(it - m_rows.begin());
    m_rows.erase(it); // keys are unique, so one row at most
    Changed({InvalidLogChange::Kind::Removed, row, key});
}

void CInvalidLog::NoteRepair(RepairEntry entry) {
    m_repairs.push_back(std::move(entry));
    Changed({InvalidLogChange::Kind::Repaired, static_cast<int>(m_repairs.size()) - 1, 0});
}

void CInvalidLog::ClearAllInvalid() {
    // Repairs are dropped even when there are no rows, but then no Cleared change is sent.
    m_repairs.clear();
    if (m_rows.empty())
        return;
    m_rows.clear();
    Changed({InvalidLogChange::Kind::Cleared, 0, 0});
}

int CInvalidLog::AddObserver(Observer observer) {
    int token = m_nextToken++;
    m_observers.push_back({token, std::move(observer)});
    return token;
}

void CInvalidLog::RemoveObserver(int token) {
    std::erase_if(m_observers, [token](const Slot& s) { return s.token == token; });
}

void CInvalidLog::Changed(const InvalidLogChange& change) {
    // A copy, so an observer may remove itself while being called.
    std::vector<Slot> observers = m_observers;
    for (const Slot& s : observers)
        if (s.observer)
            s.observer(change);
}

} // namespace zev
