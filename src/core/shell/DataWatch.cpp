#include "shell/DataWatch.h"

#include "util/NumText.h"

#include <algorithm>

namespace zev {

namespace {

std::string Bits(std::uint8_t v) {
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i)
        if (v & (0x80 >> i))
            s[static_cast<std::size_t>(i)] = '1';
    return s;
}

} // namespace

void CDataWatch::Open(const std::uint8_t* image) {
    Clear();
    std::copy(image, image + ImageSize, m_snapshot.begin());
}

int CDataWatch::Update(const std::uint8_t* image) {
    int added = 0;
    for (int a = 0; a < ImageSize; ++a) {
        std::uint8_t& old = m_snapshot[static_cast<std::size_t>(a)];
        if (old == image[a])
            continue;
        m_entries.push_back(MakeEntry(a, old, image[a]));
        old = image[a];
        ++added;
    }
    return added;
}

int CDataWatch::EntryAt(GridCell cell) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].cell == cell)
            return static_cast<int>(i);
    return -1;
}

std::string CDataWatch::RowHeader(int row) {
    return "F:" + FormatHex(static_cast<unsigned>(row - 1), 3) + "_";
}

std::string CDataWatch::ColumnHeader(int column) {
    return "_" + FormatHex(static_cast<unsigned>(column - 1));
}

std::string CDataWatch::CellText(std::uint8_t value) {
    return FormatHex(value, 2);
}

ChangeEntry CDataWatch::MakeEntry(int address, std::uint8_t oldValue, std::uint8_t newValue) {
    ChangeEntry e;
    e.address = address;
    e.oldValue = oldValue;
    e.newValue = newValue;
    e.cell = CellOf(address);
    const std::string prefix = "$E.0x" + FormatHex(static_cast<unsigned>(address)) + ":";
    e.line = prefix + FormatHex(oldValue, 2) + "->" + FormatHex(newValue, 2);
    e.bitText = prefix + Bits(oldValue) + "\r\n->" + Bits(newValue);
    e.decimalText = prefix + FormatInt(oldValue, 2, true) + "->" + FormatInt(newValue, 2, true);
    return e;
}

} // namespace zev
