#pragma once
// The invalid-data log: one row per invalid setting, keyed so a setting is listed once.
// Save, Save As and Write refuse while it has rows. The pane that lists the rows follows the
// log through an observer.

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

// What changed in the log, for a pane that mirrors it row by row.
struct InvalidLogChange {
    enum class Kind { Added, Removed, Cleared };
    Kind kind = Kind::Added;
    int row = 0; // the row added or removed
    int key = 0;
};

class CInvalidLog {
public:
    using Observer = std::function<void(const InvalidLogChange&)>;

    explicit CInvalidLog(const CLanguage& lang) : m_lang(lang) {}

    // Adds a row unless one with the key exists or the control is disabled for the model.
    // Returns the row index, 0 when nothing was added.
    int ReportInvalid(const InvalidEntry& entry);
    void ClearInvalid(int key);
    void ClearAllInvalid();
    bool HasInvalid() const { return !m_rows.empty(); }
    bool Contains(int key) const;
    int Count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<InvalidEntry>& Rows() const { return m_rows; }

    // Observers are called after every change, in the order they were added. The token
    // removes the observer again (a pane that closes).
    int AddObserver(Observer observer);
    void RemoveObserver(int token);

private:
    void Changed(const InvalidLogChange& change);

    const CLanguage& m_lang;
    std::vector<InvalidEntry> m_rows;
    struct Slot {
        int token;
        Observer observer;
    };
    std::vector<Slot> m_observers;
    int m_nextToken = 1;
};

} // namespace zev
