#pragma once
// What a removal of channels (a delete, an import of fewer channels) did to the references
// that scan lists and the emergency settings keep to channels, and its line for the user.
// The channel forms, the channel import and the store all speak of it.

#include <string>

namespace zev {

class CLanguage;

// What a removal of channels did to a reference that named one of them. Other references
// follow their channel to its new number without a report.
struct ReferenceChange {
    enum class Kind {
        ScanEntryLeft, // the entry left the scan list; the entries behind it moved up
        ScanEntryNone, // the list's only entry: it names no channel now
        Designated,    // the scan list's designated channel is none now
        Priority1,
        Priority2,
        Revert, // the emergency revert channel is none now
    };
    Kind kind = Kind::ScanEntryLeft;
    int list = 0;       // 1-based scan list; 0 for the emergency settings
    int slot = 0;       // 1-based entry, for the entry kinds
    int channel = 0;    // the removed channel's number before the removal
    int entryCount = 0; // the scan list's entries afterwards, for the entry kinds
    bool operator==(const ReferenceChange&) const = default;
};

// One line for the user: what happened to the reference and why.
std::string ReferenceChangeText(const ReferenceChange& change, const CLanguage& lang);

} // namespace zev
