/*
 * Turns a ReferenceChange into a message: the kind picks a message text from the language and the
 * values that are filled into it.
 */
#include "core/store/ReferenceChange.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/util/TextFormat.h"

namespace zev {

std::string ReferenceChangeText(const ReferenceChange& c, const CLanguage& lang) {
    using Kind = ReferenceChange::Kind;
    switch (c.kind) {
    case Kind::ScanEntryLeft:
        return FormatText(lang.MessageText(msg::RefEntryLeft), {c.list, c.channel, c.entryCount});
    case Kind::ScanEntryNone:
        // slot counts from 1, so slot 3 takes the label EntryLabel1 + 2.
        return FormatText(lang.MessageText(msg::RefScanNone),
                          {c.list, lang.ControlText(ctl::EntryLabel1 + c.slot - 1), c.channel});
    // The designated kind and both priority kinds share the scan-none message and differ only in
    // the label.
    case Kind::Designated:
        return FormatText(lang.MessageText(msg::RefScanNone),
                          {c.list, lang.ControlText(ctl::DesignatedLabel), c.channel});
    case Kind::Priority1:
        return FormatText(lang.MessageText(msg::RefScanNone),
                          {c.list, lang.ControlText(ctl::Priority1ChannelLabel), c.channel});
    case Kind::Priority2:
        return FormatText(lang.MessageText(msg::RefScanNone),
                          {c.list, lang.ControlText(ctl::Priority2ChannelLabel), c.channel});
    case Kind::Revert:
        // The revert message names no scan list.
        return FormatText(lang.MessageText(msg::RefRevertNone),
                          {lang.ControlText(ctl::RevertChannelLabel), c.channel});
    }
    // A kind outside the enumerators gives an empty text.
    return {};
}

} // namespace zev
