/*
 * Binds each form or page to the parameter area it edits, the field table that lays out that area,
 * a function that finds the matching block in a CParamStore, and a record size for areas made of
 * repeated records. FormFieldTables hands the whole list out. FieldOwnersAt goes the other way:
 * from one address it finds every form field that covers it. Several entries share one area, such
 * as the two DTMF pages, the two personality pages and the three base-band entries on TuneData.
 * Because of this, one address can have more than one owner.
 */
#include "core/params/FormTables.h"

#include "core/channels/ChannelFields.h"
#include "core/features/FeatureForms.h"
#include "core/features/RadioWideForms.h"
#include "core/params/ParamStore.h"
#include "core/service/BaseBand.h"

#include <array>

namespace zev {

namespace {

// For the record areas the getter returns the first record's block, so the record size serves only
// to fold an address into one record. The order of the entries is the order of the results from
// FieldOwnersAt.
const std::array<FormFieldTable, 18> Tables = {{
    {ctl::KeysForm, area::Keys, KeyFields, [](CParamStore& s) -> CParamBlock& { return s.Keys(); }},
    {ctl::VolumeForm, area::Volume, VolumeFields,
     [](CParamStore& s) -> CParamBlock& { return s.Volume(); }},
    {ctl::MicForm, area::Mic, MicFields, [](CParamStore& s) -> CParamBlock& { return s.Mic(); }},
    {ctl::VoxForm, area::Vox, VoxFields, [](CParamStore& s) -> CParamBlock& { return s.Vox(); }},
    {ctl::MiscForm, area::Misc, MiscFields,
     [](CParamStore& s) -> CParamBlock& { return s.Misc(); }},
    {ctl::ModeForm, area::Mode, ModeFields,
     [](CParamStore& s) -> CParamBlock& { return s.Mode(); }},
    {ctl::DtmfBasicPage, area::Dtmf, DtmfBasicFields,
     [](CParamStore& s) -> CParamBlock& { return *s.DtmfSystems().front(); }, DtmfRecordSize},
    {ctl::DtmfAdvancedPage, area::Dtmf, DtmfAdvancedFields,
     [](CParamStore& s) -> CParamBlock& { return *s.DtmfSystems().front(); }, DtmfRecordSize},
    {ctl::RxTxPage, area::Personalities, PersonalityRxTxFields,
     [](CParamStore& s) -> CParamBlock& { return *s.Personalities().front(); },
     PersonalityRecordSize},
    {ctl::SignalPage, area::Personalities, PersonalitySignalFields,
     [](CParamStore& s) -> CParamBlock& { return *s.Personalities().front(); },
     PersonalityRecordSize},
    {ctl::ScanConfigPage, area::ScanLists, ScanConfigFields,
     [](CParamStore& s) -> CParamBlock& { return *s.ScanLists().front(); }, ScanListRecordSize},
    {ctl::ScanChannelPage, area::ScanLists, ScanChannelFields,
     [](CParamStore& s) -> CParamBlock& { return *s.ScanLists().front(); }, ScanListRecordSize},
    {ctl::EmergencyPage, area::Emergency, EmergencyFields,
     [](CParamStore& s) -> CParamBlock& { return s.Emergency(); }},
    {ctl::ChannelBasicPage, area::Channels, ChannelBasicFields,
     [](CParamStore& s) -> CParamBlock& { return *s.Channels().front(); }, ChannelRecordSize},
    {ctl::ChannelMiscPage, area::Channels, ChannelMiscFields,
     [](CParamStore& s) -> CParamBlock& { return *s.Channels().front(); }, ChannelRecordSize},
    {ctl::BaseBandDlg, area::TuneData, BaseBandAllowFields,
     [](CParamStore& s) -> CParamBlock& { return s.TuneData(); }},
    {ctl::BbTx, area::TuneData, BaseBandTxFields,
     [](CParamStore& s) -> CParamBlock& { return s.TuneData(); }},
    {ctl::BbRx, area::TuneData, BaseBandRxFields,
     [](CParamStore& s) -> CParamBlock& { return s.TuneData(); }},
}};

} // namespace

std::span<const FormFieldTable> FormFieldTables() {
    return Tables;
}

// Each table whose area holds the address adds one owner per field found, tagged with the table's
// form and the offset. For a record area that offset is within the record. For example, with
// area.first 256, recordSize 16 and address 293, the offset is 37 and then 37 % 16 = 5, so every
// record's copy of a field maps to the same entry. The result is empty when no area holds the
// address.
std::vector<FieldOwner> FieldOwnersAt(int address) {
    std::vector<FieldOwner> out;
    for (const FormFieldTable& t : Tables) {
        // Both ends are inclusive, since last() is tested with > and not >=.
        if (address < t.area.first || address > t.area.last())
            continue;
        auto offset = static_cast<std::size_t>(address - t.area.first);
        // Tables with no record size keep the offset from the start of the area.
        if (t.recordSize > 0)
            offset %= static_cast<std::size_t>(t.recordSize);
        for (const FieldSpec* f : FieldsAt(t.fields, offset))
            out.push_back({t.form, f, offset});
    }
    return out;
}

} // namespace zev
