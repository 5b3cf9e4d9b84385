/*
 * Builds the DTMF system, personality, scan and emergency forms from field-table pages inside
 * sheets. Most rows come from each page's table, but the digit edits and channel combo boxes are
 * custom rows. A page writes these to its block itself when they are committed or chosen, and
 * again in OnStore, then reports the field as stored. Which rows are enabled is computed by core
 * rule functions after each load and after edits to the controls those rules read. Change notices
 * from elsewhere make the pages that list channels or records reload, some of them storing first.
 */
#include "gui/features/FeatureViews.h"

#include "core/channels/ChannelPages.h"
#include "core/features/EmergencyRules.h"
#include "core/features/FeatureForms.h"
#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/widgets/DigitEdit.h"

#include <QComboBox>

namespace zev::gui {

namespace {

QComboBox* NewChoiceList() {
    // The combo widens to fit its items and is never narrower than 120 pixels.
    auto* combo = new QComboBox;
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(120);
    return combo;
}

} // namespace

// ---- DTMF system ----

CPageDTMFSystemBase::CPageDTMFSystemBase(FormContext& context, BlockOf block, QWidget* parent)
    : CFieldFormView(context, ViewClass::None, ctl::DtmfBasicPage, DtmfBasicFields,
                     std::move(block), parent),
      m_id(new CDigitEdit) {
    m_id->UseClass(DtmfIdClass);
    PlaceCustom(ctl::PrimaryId, m_id);
    // A commit stores the ID at once, without waiting for the sheet's OnStore, and the frame hears
    // of that one field.
    connect(m_id, &CCellEdit::committed, this, [this] {
        StoreId();
        NotifyFieldStored(ctl::PrimaryId);
    });
}

CDtmfSystemBlock& CPageDTMFSystemBase::Dtmf() {
    // This relies on the block getter giving a DTMF system block, as CViewDTMFSystem's BoundBlock
    // over the DTMF list does.
    return static_cast<CDtmfSystemBlock&>(Block());
}

void CPageDTMFSystemBase::AfterLoad() {
    // The ID is a custom row, outside the field table, so it is filled here after each load.
    m_id->setText(ToQ(Dtmf().IdText()));
}

void CPageDTMFSystemBase::StoreId() {
    const std::string typed = FromQ(m_id->AcceptedText());
    // The block's setter runs only when the typed text differs from the stored one.
    if (typed != Dtmf().IdText())
        Dtmf().SetIdText(typed);
    m_id->setText(ToQ(Dtmf().IdText())); // a-d come back as A-D
}

void CPageDTMFSystemBase::OnStore() {
    // The table's fields are stored first, then the custom ID row.
    CFieldFormView::OnStore();
    StoreId();
}

CPageDTMFSystemAdvance::CPageDTMFSystemAdvance(FormContext& context, BlockOf block, QWidget* parent)
    : CFieldFormView(context, ViewClass::None, ctl::DtmfAdvancedPage, DtmfAdvancedFields,
                     std::move(block), parent) {}

void CPageDTMFSystemAdvance::OnChanged(const ChangeEvent& event) {
    // A record was added or deleted somewhere (a channel, a DTMF system, a personality).
    if (event.AddsOrDeletes())
        OnRefresh();
}

CViewDTMFSystem::CViewDTMFSystem(FormContext& context, QWidget* parent)
    : CRecordSheetView(context, ViewClass::DtmfSystem, ctl::DtmfForm, RecordList::DtmfSystems,
                       parent) {
    // Each page gets its own getter, but both getters resolve to the same bound record.
    AddPage(new CPageDTMFSystemBase(context, BoundBlock(), this));
    AddPage(new CPageDTMFSystemAdvance(context, BoundBlock(), this));
}

// ---- personality ----

CPersonalityRXTXPage::CPersonalityRXTXPage(FormContext& context, BlockOf block, QWidget* parent)
    : CFieldFormView(context, ViewClass::None, ctl::RxTxPage, PersonalityRxTxFields,
                     std::move(block), parent) {}

void CPersonalityRXTXPage::AfterLoad() {
    // false here: a load shows the stored pre-alert as it is, even when the time-out no longer
    // offers it.
    ApplyPreAlert(false);
}

void CPersonalityRXTXPage::FieldEdited(int control) {
    if (control == lst::TimeOutTime)
        ApplyPreAlert(true);
}

void CPersonalityRXTXPage::ApplyPreAlert(bool followTimeOut) {
    // The record's pre-alert text is replaced before the list is given its new items, so the list
    // shows a value that is among them. The three TOT rows are then enabled or disabled together.
    CFormRecord& r = MutableRecord();
    PreAlertChoice c =
        PersonalityPreAlert(m_ctx.lang, r.Text(lst::TimeOutTime), r.Text(lst::TotPreAlert));
    // A new time-out moves a pre-alert it no longer offers to the first item; a refresh shows
    // the stored value as it is.
    if (followTimeOut)
        r.Text(lst::TotPreAlert) = c.selected;
    SetItems(lst::TotPreAlert, c.items);
    for (int control : {lst::TotPreAlert, lst::TotRekey, lst::TotReset})
        SetRowEnabled(control, c.enabled);
}

CPersonalitySignalPage::CPersonalitySignalPage(FormContext& context, BlockOf block, QWidget* parent)
    : CFieldFormView(context, ViewClass::None, ctl::SignalPage, PersonalitySignalFields,
                     std::move(block), parent) {}

void CPersonalitySignalPage::OnChanged(const ChangeEvent& event) {
    if (event.AddsOrDeletes())
        OnRefresh();
}

CViewPersonality::CViewPersonality(FormContext& context, QWidget* parent)
    : CRecordSheetView(context, ViewClass::Personality, ctl::PersonalityForm,
                       RecordList::Personalities, parent) {
    AddPage(new CPersonalityRXTXPage(context, BoundBlock(), this));
    // Whether this page exists depends on the language, so personality sheets can differ in page
    // count.
    if (HasSignallingPage(context.lang))
        AddPage(new CPersonalitySignalPage(context, BoundBlock(), this));
}

// ---- scan ----

CScanListBlock& CScanPageBase::Scan() {
    // As with Dtmf(), this relies on the getter giving a scan list block.
    return static_cast<CScanListBlock&>(Block());
}

void CScanPageBase::AddChannelList(int control) {
    QComboBox* combo = NewChoiceList();
    PlaceCustom(control, combo);
    m_channelLists.push_back(control);
    // QComboBox::activated fires only on user choice. FillChannelLists' setCurrentIndex therefore
    // never writes to the block. Each item's data is a channel identity.
    connect(combo, &QComboBox::activated, this, [this, control, combo](int index) {
        // The choice goes straight into the block through the core's ChooseScanChannel, which is
        // also given the store.
        ChooseScanChannel(Scan(), control, combo->itemData(index).toInt(), m_ctx.store);
        NotifyFieldStored(control);
    });
}

void CScanPageBase::FillChannelLists() {
    const std::vector<ChannelChoice> choices = ChannelChoices(m_ctx.store);
    for (int control : m_channelLists) {
        // A row whose custom widget is not a combo box is skipped.
        auto* combo = qobject_cast<QComboBox*>(Custom(control));
        if (!combo)
            continue;
        combo->clear();
        for (const ChannelChoice& c : choices)
            combo->addItem(ToQ(c.text), c.identity);
        // The selection comes from the block's reference for this row, not from what the combo
        // showed before it was cleared.
        combo->setCurrentIndex(SelectedChannel(choices, ScanChannelRef(Scan(), control)));
    }
}

void CScanPageBase::OnChanged(const ChangeEvent& event) {
    // Channels were added, deleted or taken out of use: the lists offer what is left. A delete
    // has already moved the list's channel numbers with their channels (the core's rule):
    // storing the page's old choices would put them back.
    if (event.AddsOrDeletes() || event.kind == ChangeKind::UsedChanged) {
        // For any kind other than a delete, the page is stored first, so what it shows is not lost
        // to the refresh.
        if (event.kind != ChangeKind::RecordDeleted)
            OnStore();
        OnRefresh();
    }
}

CConfigPage::CConfigPage(FormContext& context, BlockOf block, QWidget* parent)
    : CScanPageBase(context, ViewClass::None, ctl::ScanConfigPage, ScanConfigFields,
                    std::move(block), parent) {
    // The lists are kept in the order they are added here, and that is the order FillChannelLists
    // fills them.
    AddChannelList(ctl::DesignatedChannel);
    AddChannelList(ctl::Priority1Channel);
}

void CConfigPage::AfterLoad() {
    FillChannelLists();
    // The lists are filled before enabling, so disabled rows still show their channel.
    ApplyEnable();
}

void CConfigPage::FieldEdited(int control) {
    // Only these three lists feed ScanConfigEnableOf. Other edits leave the enabled rows as they
    // are.
    if (control == lst::ScanTxMode || control == lst::Priority1Mode ||
        control == lst::Priority2Mode)
        ApplyEnable();
}

void CConfigPage::ApplyEnable() {
    // Enabling is computed from the whole record's texts, not from the edited control alone.
    ScanConfigEnable e = ScanConfigEnableOf(m_ctx.lang, Record());
    SetRowEnabled(ctl::DesignatedChannel, e.designated);
    SetRowEnabled(lst::Priority1Mode, e.priority1Mode);
    SetRowEnabled(ctl::Priority1Channel, e.priority1Channel);
    SetRowEnabled(lst::PrioritySweep, e.sweepTime);
}

CScanChannelsPage::CScanChannelsPage(FormContext& context, BlockOf block, QWidget* parent)
    : CScanPageBase(context, ViewClass::None, ctl::ScanChannelPage, ScanChannelFields,
                    std::move(block), parent) {
    // This relies on ScanEntry1 to ScanEntry16 being consecutive numbers, which gives 16 rows.
    for (int control = ctl::ScanEntry1; control <= ctl::ScanEntry16; ++control)
        AddChannelList(control);
}

void CScanChannelsPage::AfterLoad() {
    FillChannelLists();
    ApplyEnable();
}

void CScanChannelsPage::FieldEdited(int control) {
    if (control == lst::ScanEntries)
        ApplyEnable();
}

void CScanChannelsPage::ApplyEnable() {
    // Flag i enables the row ScanEntry1 + i, so the ScanEntries text decides how many of the 16
    // rows can be edited.
    const std::array<bool, 16> on = ScanEntryEnable(Record().Text(lst::ScanEntries));
    for (int i = 0; i < 16; ++i)
        SetRowEnabled(ctl::ScanEntry1 + i, on[static_cast<std::size_t>(i)]);
}

CViewScan::CViewScan(FormContext& context, QWidget* parent)
    : CRecordSheetView(context, ViewClass::Scan, ctl::ScanForm, RecordList::ScanLists, parent) {
    // This form reports its own record position, through RecordPosition.
    KeepOwnRecordBar();
    AddPage(new CConfigPage(context, BoundBlock(), this));
    AddPage(new CScanChannelsPage(context, BoundBlock(), this));
}

// ---- emergency ----

CPageEmergBase::CPageEmergBase(FormContext& context, QWidget* parent)
    : CFieldFormView(
          context, ViewClass::None, ctl::EmergencyPage, EmergencyFields,
          [](CParamStore& s) -> CParamBlock& { return s.Emergency(); }, parent),
      m_id(new CDigitEdit), m_revert(NewChoiceList()) {
    // The field getter ignores the sheet and always gives the store's one emergency block, the
    // same one Emergency() returns.
    PlaceCustom(ctl::RevertChannel, m_revert);
    PlaceCustom(ctl::EmergencyId, m_id);
    connect(m_revert, &QComboBox::activated, this, [this](int index) {
        // The chosen identity is stored with the ID, then ChooseRevertChannel runs on the block's
        // reference, together with the store's invalid log.
        StoreCustom(m_revert->itemData(index).toInt());
        Emergency().ChooseRevertChannel(Emergency().revertRef, m_ctx.store.InvalidLog());
        NotifyFieldStored(ctl::RevertChannel);
    });
    connect(m_id, &CCellEdit::committed, this, [this] {
        // The typed ID is normalised for the block's ID type and shown again before StoreCustom
        // reads the edit back. The revert channel stored with it is the one shown.
        m_id->setText(ToQ(EmergencyIdCommit(Emergency().IdType(), FromQ(m_id->AcceptedText()))));
        StoreCustom(ShownRevert());
        NotifyFieldStored(ctl::EmergencyId);
    });
}

CEmergencyBlock& CPageEmergBase::Emergency() {
    return m_ctx.store.Emergency();
}

int CPageEmergBase::ShownRevert() const {
    // Nothing selected (the channel is gone): the reference stays for the log to name it.
    return m_revert->currentIndex() >= 0 ? m_revert->currentData().toInt()
                                         : m_ctx.store.Emergency().revertRef;
}

void CPageEmergBase::StoreCustom(int revertIdentity) {
    // The whole form is loaded and only the two custom values are replaced, so every other field
    // keeps what the block holds.
    EmergencyForm f = Emergency().Load(m_ctx.lang);
    f.revertChannel = revertIdentity;
    f.id = FromQ(m_id->AcceptedText());
    Emergency().Store(f, m_ctx.store);
}

void CPageEmergBase::OnStore() {
    // The table's fields are stored first, and then StoreCustom loads the form with them.
    CFieldFormView::OnStore();
    StoreCustom(ShownRevert());
}

void CPageEmergBase::AfterLoad() {
    CEmergencyBlock& e = Emergency();
    m_revert->clear();
    int selected = -1;
    for (const ChoiceItem& item : RevertChannelItems(m_ctx.store)) {
        if (item.data == e.revertRef)
            selected = m_revert->count();
        m_revert->addItem(ToQ(item.text), item.data);
    }
    m_revert->setCurrentIndex(selected);
    // The edit's class follows the block's ID type, so it is reset on each load.
    m_id->UseClass(EmergencyIdEditClass(e.IdType(), false));
    m_id->setText(ToQ(e.IdText()));
    ApplyEnable();
}

void CPageEmergBase::FieldEdited(int control) {
    // Only these three lists feed EmergencyEnableOf from the record.
    if (control == lst::AlarmMode || control == lst::AlarmCyclesMode ||
        control == lst::VoiceCyclesMode)
        ApplyEnable();
}

void CPageEmergBase::ApplyEnable() {
    EmergencyEnable e = EmergencyEnableOf(m_ctx.lang, Record(), Emergency().IdType());
    SetRowEnabled(rng::AlarmDuration, e.alarmDuration);
    SetRowEnabled(lst::AlarmCyclesMode, e.alarmCyclesMode);
    SetRowEnabled(rng::AlarmCycles, e.alarmCycles);
    SetRowEnabled(rng::VoiceCycles, e.voiceCycles);
    SetRowEnabled(lst::EmergencySquelch, e.squelchMode);
    SetRowEnabled(rng::TxDuration, e.txDuration);
    SetRowEnabled(rng::RxDuration, e.rxDuration);
    SetRowEnabled(lst::ImpoliteSends, e.impoliteTimes);
    // The ID row's state also depends on the block's ID type, not only on the record.
    SetRowEnabled(ctl::EmergencyId, e.id);
}

void CPageEmergBase::OnChanged(const ChangeEvent& event) {
    // A channel or DTMF system was added or deleted: the lists show what is left.
    if (event.AddsOrDeletes()) {
        // Unlike the scan pages, this page stores on deletes too, before the lists are rebuilt.
        OnStore();
        OnRefresh();
    }
}

CViewEmergency::CViewEmergency(FormContext& context, QWidget* parent)
    : CSheetView(context, ViewClass::Emergency, ctl::EmergencyForm, parent) {
    // A sheet with a single page and no record list, so there is no record bar and no navigation.
    AddPage(new CPageEmergBase(context, this));
}

} // namespace zev::gui
