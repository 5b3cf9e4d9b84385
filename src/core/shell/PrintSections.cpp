// The section writers of the printed report: one per row of the page table. Labels are the
// forms' label texts and values are what the forms show. The radio-wide forms are read
// through their field tables; the record forms (channels, personalities, scan, DTMF, test
// frequencies) through their blocks' form records, one function per section.

#include "core/channels/ChannelGrid.h"
#include "core/channels/ChannelPages.h"
#include "core/features/EmergencyRules.h"
#include "core/features/RadioWideForms.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/FormTables.h"
#include "core/params/ParamStore.h"
#include "core/shell/PrintReport.h"
#include "core/store/FreqCodec.h"
#include "core/store/ToneCodec.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

namespace {

std::string YesNo(const CLanguage& lang, bool on) {
    return lang.ControlText(on ? ctl::PrintYes : ctl::PrintNo);
}

// A form built from a field table: every field the form shows, in table order.
PrintGroup FieldTablePairs(int formTemplate, CParamStore& store, const CLanguage& lang) {
    PrintGroup pairs;
    for (const FormFieldTable& t : FormFieldTables()) {
        if (t.form != formTemplate)
            continue;
        CFormRecord record = LoadFields(t.block(store), t.fields, lang);
        const MiscVisibility misc = MiscPageVisibility(lang);
        for (const FieldSpec& f : t.fields) {
            if (f.show == FieldShow::Hidden)
                continue;
            if ((f.control == ctl::ChannelPlay && !misc.channelPlay) ||
                (f.control == ctl::ChannelBeep && !misc.channelBeep))
                continue;
            if (f.codec == FieldCodec::Check)
                pairs.push_back(
                    {lang.ControlText(f.control), YesNo(lang, record.Check(f.control))});
            else
                pairs.push_back({lang.ControlText(f.label), record.Text(f.control)});
        }
    }
    return pairs;
}

void WriteRadioInfo(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    // The password of the embedded messages is never printed; the form shows no such field.
    RadioInfoView v = store.RadioInfo().LoadView(lang, lang.Model().radioVersion);
    w.Table({{lang.ControlText(ctl::InfoModelName), v.modelName},
             {lang.ControlText(ctl::InfoRange), v.freqRange},
             {lang.ControlText(ctl::InfoSerial), v.serial},
             {lang.ControlText(ctl::InfoFirmware), v.firmware},
             {lang.ControlText(ctl::InfoSignal), v.signalling},
             {lang.ControlText(ctl::InfoDate), v.lastProgrammed}});
}

// Channels: a table like the channel list, one row per channel with the list's columns, then
// the switches of the channel page the list does not show. Tone cells the row's tone type does
// not use are left blank.
void WriteChannels(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    const GridContext ctx = GridContextOf(lang);
    const std::span<const GridColumn> columns = ChannelGridColumns();
    constexpr std::array<std::pair<int, int>, 3> switches = {{
        {ChannelRecord::CompandorBit, ctl::Compandor},
        {ChannelRecord::ScrambleBit, ctl::Scramble},
        {ChannelRecord::BeatShiftBit, ctl::BeatShift},
    }};
    std::vector<std::string> groups(columns.size() + switches.size());
    groups[gridcol::RxFreq] = lang.ControlText(ctl::ReceiveGroup);
    groups[gridcol::TxFreq] = lang.ControlText(ctl::TransmitGroup);
    // Relative widths for paper: room for a frequency, little for the columns the list leaves
    // empty (alias, scan list).
    static constexpr std::array<int, gridcol::Count + 3> paperWidths = {
        30, 40, 95, 75, 50, 50, 95, 75, 50, 50, 65, 55, 65, 45, 70, 55, 55, 50};
    std::vector<std::string> headings;
    for (std::size_t c = 0; c < columns.size(); ++c)
        headings.push_back(c == gridcol::Number ? lang.ControlText(ctl::PrintNumber)
                                                : GridHeaderText(static_cast<int>(c), lang));
    for (auto [bit, label] : switches)
        headings.push_back(lang.ControlText(label));
    std::vector<std::vector<std::string>> rows;
    const auto& channels = store.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // A tone index the forms cannot show prints as they show it; the record stays.
        const CChannelBlock& channel = *channels[i];
        const GridRow grid = GridRowOf(channel, static_cast<int>(i) + 1, ctx);
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns.size(); ++c)
            row.push_back(CellKindOf(grid, static_cast<int>(c), ctx) == CellKind::Blank
                              ? std::string()
                              : grid.cells[c]);
        const ChannelForm f = channel.ToForm(lang);
        for (auto [bit, label] : switches)
            row.push_back(YesNo(
                lang, f.switches[static_cast<std::size_t>(ChannelForm::SwitchIndex(bit))] != 0));
        rows.push_back(std::move(row));
    }
    w.Records(headings, {paperWidths.begin(), paperWidths.end()}, rows, groups);
}

// Personalities: a table of the personalities in use, one row each; the signalling column
// only for the family that has it.
void WritePersonalities(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    const bool signalling = HasSignallingPage(lang);
    std::vector<std::string> headings = {
        lang.ControlText(ctl::PrintNumber),  lang.ControlText(ctl::TxAdmitLabel),
        lang.ControlText(ctl::TimeOutLabel), lang.ControlText(ctl::PreAlertLabel),
        lang.ControlText(ctl::RekeyLabel),   lang.ControlText(ctl::ResetLabel)};
    std::vector<int> widths = {2, 5, 5, 5, 5, 5};
    if (signalling) {
        headings.push_back(lang.ControlText(ctl::TxSignalLabel));
        widths.push_back(5);
    }
    std::vector<std::vector<std::string>> rows;
    const auto& list = store.Personalities();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->used)
            continue;
        const PersonalityRxTxForm f = list[i]->LoadRxTx(lang);
        std::vector<std::string> row = {FormatInt(static_cast<long long>(i) + 1),
                                        f.txAdmit,
                                        f.timeOut,
                                        f.preAlert,
                                        f.rekey,
                                        f.resetTime};
        if (signalling)
            row.push_back(list[i]->LoadSignal(lang).txSignalling);
        rows.push_back(std::move(row));
    }
    w.Records(headings, widths, rows);
}

// DTMF systems: the Basic and Advanced pages of each system. The hidden check boxes are not
// printed, as the form does not show them.
void WriteDtmf(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    std::vector<PrintGroup> groups;
    for (const auto& sys : store.DtmfSystems()) {
        const DtmfBasicForm b = sys->LoadBasic(lang);
        const DtmfAdvancedForm a = sys->LoadAdvanced(lang);
        groups.push_back({{lang.ControlText(ctl::PrimaryIdLabel), b.id},
                          {lang.ControlText(ctl::PttIdTypeLabel), b.pttIdType},
                          {lang.ControlText(ctl::SideTone), YesNo(lang, b.sideTone)},
                          {lang.ControlText(ctl::ShortBeep), YesNo(lang, b.shortBeep)},
                          {lang.ControlText(ctl::TxToneOnDtmf), YesNo(lang, b.txTone)},
                          {lang.ControlText(ctl::PretimeLabel), a.pretime},
                          {lang.ControlText(ctl::DigitDurationLabel), a.digitDuration},
                          {lang.ControlText(ctl::DigitIntervalLabel), a.digitInterval}});
    }
    w.Groups(groups);
}

// Scan lists: the configuration page and the channel-list page of each list. Channel
// references show as the channel lists do: the channel's number, nothing when none.
void WriteScan(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    auto channelText = [&store](int identity) {
        const int n = ChannelNumberInUse(store, identity);
        return n == 0 ? std::string() : FormatInt(n);
    };
    std::vector<PrintGroup> groups;
    const auto& lists = store.ScanLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const CScanListBlock& s = *lists[i];
        const ScanConfigForm c = s.LoadConfig(lang);
        const ScanChannelsForm ch = s.LoadChannels(lang);
        const int txMode = lang.ListItemCode(lst::ScanTxMode, c.txMode);
        const int p1 = lang.ListItemCode(lst::Priority1Mode, c.priority1Mode);
        const int p2 = lang.ListItemCode(lst::Priority2Mode, c.priority2Mode);
        const ScanConfigEnable on = ScanConfigPageEnable(txMode, p1, p2);
        PrintGroup g;
        g.push_back({lang.ListItemText(lst::ChannelScanList, static_cast<int>(i) + 1), ""});
        g.push_back({lang.ControlText(ctl::ScanToneModeLabel), c.ctcssScanMode});
        g.push_back({lang.ControlText(ctl::Priority1ModeLabel), c.priority1Mode});
        if (on.priority1Channel)
            g.push_back({lang.ControlText(ctl::Priority1ChannelLabel), channelText(c.priority1)});
        if (on.priority1DeleteAdd)
            g.push_back(
                {lang.ControlText(ctl::Priority1DeleteAdd), YesNo(lang, c.priority1DeleteAdd)});
        if (on.sweepTime)
            g.push_back({lang.ControlText(ctl::PrioritySweepLabel), c.sweepTime});
        g.push_back({lang.ControlText(ctl::ScanTxModeLabel), c.txMode});
        if (on.designated)
            g.push_back({lang.ControlText(ctl::DesignatedLabel), channelText(c.designated)});
        g.push_back({lang.ControlText(ctl::HangTimeLabel), c.hangTime});
        for (auto [label, value] : {std::pair{ctl::ScanStartAlert, c.startAlert},
                                    std::pair{ctl::ScanEndAlert, c.endAlert},
                                    std::pair{ctl::PriorityAlert, c.priorityAlert},
                                    std::pair{ctl::IncludeCurrent, c.includeCurrent},
                                    std::pair{ctl::Talkback, c.talkback},
                                    std::pair{ctl::NuisanceDelete, c.nuisanceDelete},
                                    std::pair{ctl::NuisanceReset, c.nuisanceReset}})
            g.push_back({lang.ControlText(label), YesNo(lang, value)});
        g.push_back({lang.ControlText(ctl::EntriesLabel), ch.entryCount});
        const std::array<bool, 16> shown = ScanEntryEnable(ch.entryCount);
        for (std::size_t e = 0; e < shown.size(); ++e)
            if (shown[e])
                g.push_back({lang.ControlText(ctl::EntryLabel1 + static_cast<int>(e)),
                             channelText(ch.entries[e])});
        groups.push_back(std::move(g));
    }
    w.Groups(groups);
}

// Test frequencies: the sixteen test channels and the five points, in four-cell rows.
void WriteTestFreq(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    const TestFreqTexts t = store.TestFreq().LoadTexts();
    const std::string rx = lang.ControlText(ctl::ReceiveGroup);
    const std::string tx = lang.ControlText(ctl::TransmitGroup);
    w.Four({lang.ControlText(ctl::PrintNumber), rx, tx, ""}, pstyle::Group);
    for (std::size_t k = 0; k < t.rx.size(); ++k)
        w.Four({FormatInt(static_cast<long long>(k) + 1), t.rx[k], t.tx[k], ""});
    w.Empty();
    w.Four({lang.ControlText(ctl::PrintPoint), rx, tx, ""}, pstyle::Group);
    for (std::size_t p = 0; p < t.pointRx.size(); ++p)
        w.Four({FormatInt(static_cast<long long>(p) + 1), t.pointRx[p], t.pointTx[p], ""});
    w.Empty();
}

// The emergency form: its shown fields in table order; the revert channel as its list shows it
// and the ID in the spelling of its type.
void WriteEmergency(CParamStore& store, const CLanguage& lang, CReportWriter& w) {
    const CEmergencyBlock& e = store.Emergency();
    std::string revert;
    for (const ChoiceItem& item : RevertChannelItems(store))
        if (item.data == e.revertRef)
            revert = item.text;
    PrintGroup pairs = FieldTablePairs(ctl::EmergencyPage, store, lang);
    const std::string revertLabel = lang.ControlText(ctl::RevertChannelLabel);
    const std::string idLabel = lang.ControlText(ctl::EmergencyIdLabel);
    for (PrintPair& p : pairs) {
        if (p.label == revertLabel)
            p.value = revert;
        else if (p.label == idLabel)
            p.value = e.IdText();
    }
    w.Table(pairs);
}

} // namespace

void WriteSection(int formTemplate, CParamStore& store, const CLanguage& lang,
                  std::vector<PrintLine>& lines) {
    CReportWriter w(lines);
    w.Section(lang.ControlText(formTemplate));
    switch (formTemplate) {
    case ctl::RadioInfoForm:
        WriteRadioInfo(store, lang, w);
        break;
    case ctl::KeysForm:
    case ctl::MiscForm:
    case ctl::VolumeForm:
    case ctl::VoxForm:
    case ctl::ModeForm:
        w.Table(FieldTablePairs(formTemplate, store, lang));
        break;
    case ctl::ChannelForm:
        WriteChannels(store, lang, w);
        break;
    case ctl::PersonalityForm:
        WritePersonalities(store, lang, w);
        break;
    case ctl::DtmfForm:
        WriteDtmf(store, lang, w);
        break;
    case ctl::ScanForm:
        WriteScan(store, lang, w);
        break;
    case ctl::TestFreqForm:
        WriteTestFreq(store, lang, w);
        break;
    case ctl::EmergencyForm:
        WriteEmergency(store, lang, w);
        break;
    default:
        break;
    }
}

} // namespace zev
