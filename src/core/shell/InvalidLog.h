#pragma once
// The invalid-data log: one row per invalid setting, keyed so a setting is listed once.
// Save, Save As and Write refuse while it has rows.

#include <functional>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

struct InvalidEntry {
    int key = 0;
    int controlId = 0;
    std::string label;    // first column
    std::string location; // second column
    bool operator==(const InvalidEntry&) const = default;
};

class CInvalidLog {
public:
    // Observers see every change (a pane follows the log with them).
    using Observer = std::function<void()>;

    explicit CInvalidLog(const CLanguage& lang) : m_lang(lang) {}

    // Adds a row unless one with the key exists or the control is disabled for the model.
    // Returns the row index, 0 when nothing was added.
    int ReportInvalid(const InvalidEntry& entry);
    void ClearInvalid(int key);
    void ClearAllInvalid();
    bool HasInvalid() const { return !m_rows.empty(); }
    int Count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<InvalidEntry>& Rows() const { return m_rows; }
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

private:
    void Changed() {
        if (m_observer)
            m_observer();
    }
    const CLanguage& m_lang;
    std::vector<InvalidEntry> m_rows;
    Observer m_observer;
};

} // namespace zev
