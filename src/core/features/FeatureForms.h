#pragma once
// The field tables of the record forms (DTMF system, personality, scan list, emergency) and the
// few rules their pages follow that the blocks do not hold already. Each page has a table of its
// own; a digit string or a channel reference is a custom row: the page codes it with the block's
// rules, the row names the bytes it owns.

#include "core/channels/PersonalityBlock.h"
#include "core/features/DtmfSystemBlock.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/EmergencyRules.h"
#include "core/features/ScanListBlock.h"
#include "core/language/ListText.h"
#include "core/language/TextIds.h"
#include "core/store/FieldTable.h"

#include <array>
#include <string>
#include <vector>

namespace zev {

class CLanguage;
class IRecordLists;

extern const std::array<FieldSpec, 5> DtmfBasicFields;         // page 5301
extern const std::array<FieldSpec, 3> DtmfAdvancedFields;      // page 5302
extern const std::array<FieldSpec, 5> PersonalityRxTxFields;   // page 2311
extern const std::array<FieldSpec, 1> PersonalitySignalFields; // page 2313 (family 510)
extern const std::array<FieldSpec, 19> ScanConfigFields;       // page 3800
extern const std::array<FieldSpec, 17> ScanChannelFields;      // page 3803
extern const std::array<FieldSpec, 20> EmergencyFields;        // page 7300

// The pre-alert list of the RXTX page for the time-out text the record holds: the items it
// offers, the one it selects and whether the three TOT lists are enabled.
struct PreAlertChoice {
    std::vector<ListItem> items;
    std::string selected; // the text the record takes
    bool enabled = false;
};
PreAlertChoice PersonalityPreAlert(const CLanguage& lang, const std::string& timeOutText,
                                   const std::string& preAlertText);

// The scan configuration page's enable states from the texts of its lists.
ScanConfigEnable ScanConfigEnableOf(const CLanguage& lang, const CFormRecord& record);

// The emergency page's enable states from its record: the positions of the selected items, the
// ID type's position in the list the model offers.
EmergencyEnable EmergencyEnableOf(const CLanguage& lang, const CFormRecord& record, int idTypeCode);

// The user picked an item of a scan list's channel list `control` (an entry, the designated or
// a priority channel): the reference follows, its bytes are rewritten and the list's log row
// goes.
void ChooseScanChannel(CScanListBlock& scan, int control, int identity, IRecordLists& store);
// The reference a channel list of the scan pages shows.
int ScanChannelRef(const CScanListBlock& scan, int control);

} // namespace zev
