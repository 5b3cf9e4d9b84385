#pragma once
// The data-watch change log: a snapshot of the memory image taken when the form opens, and
// after every memory update one entry per byte that changed since, until the log is cleared.
// The form shows the image as a grid of 128 rows of 16 bytes (row and column 0 are headers).

#include "core/store/MemoryMap.h"

#include <cstddef>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zev {

class CLanguage;

struct GridCell {
    int row = 0;    // 1..128
    int column = 0; // 1..16
    bool operator==(const GridCell&) const = default;
};

struct ChangeEntry {
    int address = 0;
    std::uint8_t oldValue = 0;
    std::uint8_t newValue = 0;
    GridCell cell;
    std::string line;        // the list-box line "$E.0x%X:%.2X->%.2X"
    std::string bitText;     // "$E.0x%X:%s\r\n->%s", eight binary digits each
    std::string decimalText; // "$E.0x%X:%.2u->%.2u"
    std::string owner;       // who owns the byte: place and fields (ByteOwnerText)
    std::string DetailText() const {
        std::string text = decimalText + "\r\n" + bitText;
        if (!owner.empty())
            text += "\r\n" + owner;
        return text;
    }
};

// The radio owner's password (embedded block bytes 0-7): the data watch shows these bytes
// masked, in its cells and in its entries, never their values.
bool IsSecretByte(int address);
constexpr char SecretCellText[] = "**";

// The owner of a byte as the data watch names it: the place (a form, or a record as the tree
// names it: "Channel 3") and the labels of the fields whose bits `changedBits` touches, from
// the field tables; "Channel 3: Power Level". The area's own name where no form edits it.
std::string ByteOwnerText(int address, std::uint8_t changedBits, const CLanguage& lang);

class CDataWatch {
public:
    static constexpr int GridRows = ImageSize / 16 + 1; // with the header row
    static constexpr int GridColumns = 17;

    // Opening the form: the log is cleared and the image becomes the snapshot.
    void Open(const std::uint8_t* image);
    // After a memory update: logs every byte that differs from the snapshot and brings the
    // snapshot up to date. Returns the number of entries added.
    int Update(const std::uint8_t* image);
    // The same, each entry naming the owner of its byte in the texts of `lang`.
    int Update(const std::uint8_t* image, const CLanguage& lang);
    void Clear() { m_entries.clear(); }

    const std::vector<ChangeEntry>& Entries() const { return m_entries; }
    std::uint8_t SnapshotByte(int address) const {
        return m_snapshot[static_cast<std::size_t>(address)];
    }
    // The entry a click on a grid cell selects: the first one logged for that cell, -1 none.
    int EntryAt(GridCell cell) const;
    bool IsLogged(GridCell cell) const { return EntryAt(cell) >= 0; }

    static GridCell CellOf(int address) { return {address / 16 + 1, address % 16 + 1}; }
    static std::string RowHeader(int row);       // "F:%.3X_" of row - 1
    static std::string ColumnHeader(int column); // "_%X" of column - 1
    static std::string CellText(std::uint8_t value);
    // A cell's text: "%.2X" of the byte, masked for the password's bytes.
    static std::string CellTextAt(int address, std::uint8_t value);
    static ChangeEntry MakeEntry(int address, std::uint8_t oldValue, std::uint8_t newValue);

private:
    int Log(const std::uint8_t* image, const CLanguage* lang);

    std::array<std::uint8_t, ImageSize> m_snapshot{};
    std::vector<ChangeEntry> m_entries;
};

} // namespace zev
