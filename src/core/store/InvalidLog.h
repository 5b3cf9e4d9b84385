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
    std::string label;        // the setting
    std::string location;     // the form, record and page
    std::string problem = {}; // what is wrong with it, one sentence ("Channel 9 is not in use.")
    // Where the setting is corrected: the command that opens its form and the record's
    // position in its list (from 1; 0 for a form of one block).
    int form = 0;
    int record = 0;
    bool operator==(const InvalidEntry&) const = default;
};

// A value put right because no form offered to the user could correct it (the form is not
// offered for the model or the user level): what it was and what it is now. The log's
// observers hear of it at once (Kind::Repaired); the log-view pane and the command line show
// it.
struct RepairEntry {
    std::string source;   // the form and the setting ("Emergency: Revert Channel")
    std::string oldValue; // what it named
    std::string newValue; // what it names now
    bool operator==(const RepairEntry&) const = default;
};

// What changed in the log, for a pane that mirrors it row by row.
struct InvalidLogChange {
    enum class Kind { Added, Removed, Cleared, Repaired };
    Kind kind = Kind::Added;
    int row = 0; // the row added or removed; for Repaired the index in Repairs()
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

    // A repair, told to the observers; ClearAllInvalid forgets the list (they heard of it).
    void NoteRepair(RepairEntry entry);
    const std::vector<RepairEntry>& Repairs() const { return m_repairs; }

    // Observers are called after every change, in the order they were added. The token
    // removes the observer again (a pane that closes).
    int AddObserver(Observer observer);
    void RemoveObserver(int token);

private:
    void Changed(const InvalidLogChange& change);

    const CLanguage& m_lang;
    std::vector<InvalidEntry> m_rows;
    std::vector<RepairEntry> m_repairs;
    struct Slot {
        int token;
        Observer observer;
    };
    std::vector<Slot> m_observers;
    int m_nextToken = 1;
};

} // namespace zev
