/*
 * Edits the current channel record in a two-page form. The basic page holds spacing, power, and a
 * receive and a transmit side (frequency, tone type, CTCSS, DCS); the miscellaneous page holds
 * personality and switches. Load turns the record into m_form, and the Show methods fill the
 * controls with m_showing set, so any handler triggered during showing stores nothing. A user
 * change runs through Committed or a switch handler: the Store methods write controls into m_form
 * and the record, the record is read back and shown so its rules appear, and NotifyStored reports
 * the field. Navigation, refresh, restore and other forms' changes move m_current and reload.
 */
#include "gui/channels/ViewChannel.h"

#include "core/channels/ChannelGrid.h"
#include "core/channels/ChannelPages.h"
#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "core/shell/RecordNav.h"
#include "core/store/FreqRange.h"
#include "core/store/InvalidLog.h"
#include "core/store/ReferenceChange.h"
#include "core/store/ToneCodec.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/base/PageKeys.h"
#include "gui/widgets/CharClassValidator.h"
#include "gui/widgets/FreqEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zev::gui {

namespace {

// The page shown when a channel form opens: the one last used, for the whole run.
int g_lastPage = 0;

// Prefix matching means an empty text selects item 0 when the list has items.
void SelectText(QComboBox* combo, const std::string& text) {
    // The first item that begins with the text; a failed search leaves the list as it was.
    const QString t = ToQ(text);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(t)) {
            combo->setCurrentIndex(i);
            return;
        }
}

QLabel* Label(QWidget* parent, int id, QWidget* buddy) {
    auto* label = new QLabel(parent);
    SetControlId(label, id);
    label->setBuddy(buddy);
    return label;
}

// Editable lists never insert typed text as a new item, so the items stay what FillLists put in.
QComboBox* Combo(QWidget* parent, int id, bool editable = false) {
    auto* combo = new QComboBox(parent);
    SetControlId(combo, id);
    combo->setEditable(editable);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(120);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A typed code means that code: no completion to the first longer item ("25" is 025,
        // not 251).
        combo->setCompleter(nullptr);
    }
    return combo;
}

QCheckBox* Check(QWidget* parent, int id) {
    auto* box = new QCheckBox(parent);
    SetControlId(box, id);
    return box;
}

} // namespace

CViewChannel::CViewChannel(FormContext& context, QWidget* parent)
    : CFormView(context, ViewClass::Channel, ctl::ChannelForm, parent) {
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(BuildBasicPage(), QStringLiteral("Basic"));
    m_tabs->addTab(BuildMiscPage(), QStringLiteral("Miscellaneous"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_tabs);
    layout->addStretch(1);
    m_tabs->setMaximumWidth(960);
    // The page keys work while the focus is anywhere in this form.
    AddPageKeys(this, m_tabs);
}

CViewChannel::~CViewChannel() {
    // Kept in the file-wide variable so the next channel form opens on this page (InitialUpdate).
    g_lastPage = m_tabs->currentIndex();
}

QWidget* CViewChannel::BuildBasicPage() {
    auto* page = new QWidget;
    SetControlId(page, ctl::ChannelBasicPage);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    m_alias = new QLineEdit(page);
    SetControlId(m_alias, ctl::AliasEdit);
    // The record has no place for an alias: shown, never taken.
    m_alias->setEnabled(false);
    m_spacing = Combo(page, lst::ChannelSpacing);
    m_power = Combo(page, lst::PowerLevel);
    grid->addWidget(Label(page, ctl::AliasLabel, m_alias), 0, 0);
    grid->addWidget(m_alias, 0, 1);
    grid->addWidget(Label(page, ctl::SpacingLabel, m_spacing), 1, 0);
    grid->addWidget(m_spacing, 1, 1);
    grid->addWidget(Label(page, ctl::PowerLabel, m_power), 2, 0);
    grid->addWidget(m_power, 2, 1);
    grid->setColumnStretch(2, 1);

    auto* rxGroup = new QGroupBox(page);
    SetControlId(rxGroup, ctl::ReceiveGroup);
    // In order: frequency label, frequency edit, fixed-band list, tone type, CTCSS, DCS; BuildSide
    // also uses the label id plus 2, 4 and 6 for the other three labels.
    const int rxIds[6] = {ctl::RxFreqLabel, ctl::RxFreqEdit, ctl::RxFreqChoice,
                          lst::RxToneType,  ctl::RxCtcss,    ctl::RxCdcss};
    BuildSide(rxGroup, m_rx, rxIds);

    m_copy = new QPushButton(page);
    SetControlId(m_copy, ctl::CopyRxToTx);
    m_copy->setAutoDefault(false);
    m_copy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_copy, &QPushButton::clicked, this, &CViewChannel::CopyReceive);

    auto* txGroup = new QGroupBox(page);
    SetControlId(txGroup, ctl::TransmitGroup);
    const int txIds[6] = {ctl::TxFreqLabel, ctl::TxFreqEdit, ctl::TxFreqChoice,
                          lst::TxToneType,  ctl::TxCtcss,    ctl::TxCdcss};
    BuildSide(txGroup, m_tx, txIds);

    auto* sides = new QHBoxLayout;
    sides->addWidget(rxGroup, 1);
    sides->addWidget(m_copy, 0, Qt::AlignVCenter);
    sides->addWidget(txGroup, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(sides);
    layout->addStretch(1);

    // activated fires only on a user's choice, not on setCurrentIndex, so showing a record does
    // not store it.
    connect(m_spacing, &QComboBox::activated, this, [this] { Committed(m_spacing); });
    return page;
}

void CViewChannel::BuildSide(QGroupBox* group, Side& side, const int ids[6]) {
    auto* grid = new QGridLayout(group);
    side.freq = new CFreqEdit(group);
    SetControlId(side.freq, ids[1]);
    // A fixed band's channel may be typed as well as chosen: what is typed is taken exactly
    // (the grid's rule), never found by the list's keyboard search.
    side.fixed = Combo(group, ids[2], true);
    side.fixed->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9.NnOoEe]{0,9}"), side.fixed));
    side.type = Combo(group, ids[3]);
    side.ctcss = Combo(group, ids[4], true);
    side.dcs = Combo(group, ids[5], true);
    // These check characters only; whether the text is a tone of the table is decided by
    // NormaliseTone in CommitTone.
    side.ctcss->setValidator(new CCharClassValidator(ToneCharClass(false), 0, side.ctcss));
    side.dcs->setValidator(new CCharClassValidator(ToneCharClass(true), 0, side.dcs));
    auto* freqLabel = Label(group, ids[0], side.freq);
    grid->addWidget(freqLabel, 0, 0);
    grid->addWidget(side.freq, 0, 1);
    grid->addWidget(side.fixed, 0, 1); // the same place: one of the two is shown
    grid->addWidget(Label(group, ids[0] + 2, side.type), 1, 0);
    grid->addWidget(side.type, 1, 1);
    grid->addWidget(Label(group, ids[0] + 4, side.ctcss), 2, 0);
    grid->addWidget(side.ctcss, 2, 1);
    grid->addWidget(Label(group, ids[0] + 6, side.dcs), 3, 0);
    grid->addWidget(side.dcs, 3, 1);

    // Both sides are built here, so the receive side is told apart by address; the lambdas capture
    // the member by reference, which lives as long as the form.
    const bool rx = &side == &m_rx;
    connect(side.freq, &CCellEdit::committed, this, [this, &side, rx] {
        // A receive frequency cleared to NoFreq marks the channel unused and clears transmit on
        // the form before Committed stores it.
        if (rx)
            ReceiveCleared(side.freq->Word() == NoFreq);
        Committed(side.freq);
    });
    connect(side.fixed, &QComboBox::activated, this, [this, &side, rx] {
        if (rx)
            ReceiveCleared(side.fixed->currentIndex() <= 0);
        Committed(side.fixed);
    });
    // A typed channel is checked when editing ends; a pick from the list goes through activated
    // above.
    connect(side.fixed->lineEdit(), &QLineEdit::editingFinished, this,
            [this, &side, rx] { CommitFixedChoice(side.fixed, rx); });
    connect(side.type, &QComboBox::activated, this, [this, &side] { Committed(side.type); });
    // Structured bindings could not be captured by a lambda before C++20, hence the plain copies c
    // and d.
    for (auto [combo, dcs] : {std::pair{side.ctcss, false}, std::pair{side.dcs, true}}) {
        QComboBox* c = combo;
        const bool d = dcs;
        connect(c, &QComboBox::activated, this, [this, c, d] { CommitTone(c, d); });
        // Typed tones are checked when editing ends as well as when an item is picked.
        connect(c->lineEdit(), &QLineEdit::editingFinished, this,
                [this, c, d] { CommitTone(c, d); });
    }
}

QWidget* CViewChannel::BuildMiscPage() {
    auto* page = new QWidget;
    SetControlId(page, ctl::ChannelMiscPage);
    auto* grid = new QGridLayout;
    m_personality = Combo(page, lst::PersonalityNumber);
    grid->addWidget(Label(page, ctl::PersonalityLabel, m_personality), 0, 0);
    grid->addWidget(m_personality, 0, 1);
    grid->setColumnStretch(2, 1);

    auto* scan = new QGroupBox(page);
    SetControlId(scan, ctl::ScanGroup);
    auto* scanGrid = new QGridLayout(scan);
    m_scanList = Combo(scan, lst::ChannelScanList);
    // Scan list membership lives in the scan lists themselves; this choice has no field.
    m_scanList->setEnabled(false);
    scanGrid->addWidget(Label(scan, ctl::ScanListLabel, m_scanList), 0, 0);
    scanGrid->addWidget(m_scanList, 0, 1);
    m_autoScan = Check(scan, ctl::AutoStartScan);
    scanGrid->addWidget(m_autoScan, 1, 0, 1, 2);
    scanGrid->setColumnStretch(2, 1);

    m_beatShift = Check(page, ctl::BeatShift);
    m_compandor = Check(page, ctl::Compandor);
    m_squelchTail = Check(page, ctl::SquelchTail);
    m_squelchTail->setEnabled(false); // no field in the channel record
    m_scramble = Check(page, ctl::Scramble);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(scan);
    for (QCheckBox* box : {m_beatShift, m_compandor, m_squelchTail, m_scramble})
        layout->addWidget(box);
    layout->addStretch(1);

    // A chosen personality clears the channel's entry in the invalid log; index -1, no choice,
    // leaves the entry.
    connect(m_personality, &QComboBox::activated, this, [this] {
        StoreMisc();
        if (CChannelBlock* ch = Channel(); ch && m_personality->currentIndex() >= 0)
            m_ctx.store.InvalidLog().ClearInvalid(ch->LogKey());
        NotifyStored(lst::PersonalityNumber);
    });
    // The squelch-tail box is left out: it is disabled and has no field.
    for (QCheckBox* box : {m_beatShift, m_compandor, m_autoScan, m_scramble})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            StoreMisc();
            NotifyStored(ControlIdOf(box));
        });
    return page;
}

void CViewChannel::InitialUpdate() {
    CFormView::InitialUpdate();
    // Reopens on the page of the last closed channel form.
    m_tabs->setCurrentIndex(g_lastPage);
}

// Rebuilds texts and lists from the language and model: tab titles, the copy button ("=>" when the
// language has none), the frequency range, and whether the band is fixed. A fixed band shows each
// side's channel list instead of the frequency edit.
void CViewChannel::FillLists() {
    ApplyTexts(m_tabs->widget(0), ctl::ChannelBasicPage, m_ctx.lang);
    ApplyTexts(m_tabs->widget(1), ctl::ChannelMiscPage, m_ctx.lang);
    m_tabs->setTabText(0, ToQ(m_ctx.lang.ControlText(ctl::ChannelBasicPage)));
    m_tabs->setTabText(1, ToQ(m_ctx.lang.ControlText(ctl::ChannelMiscPage)));
    std::string copy = m_ctx.lang.ControlText(ctl::CopyRxToTx);
    m_copy->setText(copy.empty() ? QStringLiteral("=>") : ToQ(copy));

    SplitRangeText(m_ctx.lang.Model().freqRange, m_lowMHz, m_highMHz);
    m_fixedBand = IsFixedBandLow(m_lowMHz);
    // The service level decides which tone texts are listed.
    const bool hidden = m_ctx.lang.IsFullServiceLevel();
    for (Side* side : {&m_rx, &m_tx}) {
        side->freq->setVisible(!m_fixedBand);
        side->fixed->setVisible(m_fixedBand);
        side->freq->SetRange(m_lowMHz, m_highMHz);
        side->freq->SetFamily(StepFamilyOf(m_ctx.lang));
        // Every list is cleared before refilling, so the current record must be shown again
        // afterwards; each caller runs Load after this.
        side->fixed->clear();
        if (m_fixedBand)
            for (const std::string& t : FixedFreqChoices(m_lowMHz))
                side->fixed->addItem(ToQ(t));
        for (auto [combo, dcs] : {std::pair{side->ctcss, false}, std::pair{side->dcs, true}}) {
            combo->clear();
            for (const std::string& t : ToneChoiceTexts(dcs, hidden))
                combo->addItem(ToQ(t));
        }
    }
}

// With no channels an Add is done at once, and the record bar is told of it with the resulting
// position.
void CViewChannel::OnRefresh() {
    FillLists();
    auto& channels = m_ctx.store.Channels();
    if (channels.empty()) {
        m_current = -1;
        ApplyNavigation(m_ctx.store, RecordList::Channels, m_current, action::Add, 0, this);
        Q_EMIT changed(RecordBarEvent(action::Add, this, {RecordList::Channels, m_current}));
    } else {
        m_current = 0;
    }
    Load();
}

void CViewChannel::OnRestored() {
    // The same position in the restored list, or its last channel.
    const int count = static_cast<int>(m_ctx.store.Channels().size());
    FillLists();
    // Clamped into 0..count-1: position 7 in a restored list of 5 becomes 4, and an empty list
    // gives -1, which Channel() treats as no record.
    m_current = std::min(std::max(m_current, 0), count - 1);
    Load();
}

CChannelBlock* CViewChannel::Channel() const {
    auto& channels = m_ctx.store.Channels();
    // Null for -1 or any index past the end, so every user of the current record checks it.
    if (m_current < 0 || m_current >= static_cast<int>(channels.size()))
        return nullptr;
    return channels[static_cast<std::size_t>(m_current)].get();
}

void CViewChannel::Load() {
    CChannelBlock* ch = Channel();
    // Without a record the whole tab area is disabled, and the controls keep what they showed
    // last.
    m_tabs->setEnabled(ch != nullptr);
    if (!ch)
        return;
    ch->RepairToneIndexes(); // the page holds what it shows
    m_form = ch->ToForm(m_ctx.lang);
    ShowBasic();
    ShowMisc();
}

void CViewChannel::ShowBasic() {
    // While set, every store and commit path here returns at once.
    m_showing = true;
    SelectText(m_spacing, m_form.spacing);
    SelectText(m_power, m_form.power);
    // Always emptied, since the record holds no alias.
    m_alias->clear();
    for (auto [side, word, type, ctcss, dcs] :
         {std::tuple{&m_rx, m_form.rxWord, &m_form.rxType, &m_form.rxCtcss, &m_form.rxDcs},
          std::tuple{&m_tx, m_form.txWord, &m_form.txType, &m_form.txCtcss, &m_form.txDcs}}) {
        if (m_fixedBand) {
            // The word is formatted as the list's text; a frequency not in the list selects item
            // 0.
            int i = side->fixed->findText(ToQ(FormatFreq(word, true)));
            side->fixed->setCurrentIndex(i < 0 ? 0 : i);
        } else {
            side->freq->SetWord(word);
        }
        SelectText(side->type, *type);
        // A tone the list leaves out (a hidden one below the service level) still shows, and
        // is stored back unchanged.
        side->ctcss->setCurrentText(ToQ(*ctcss));
        side->dcs->setCurrentText(ToQ(*dcs));
    }
    ApplyEnables();
    m_showing = false;
}

void CViewChannel::ApplyEnables() {
    std::uint32_t rx = m_form.rxWord, tx = m_form.txWord;
    if (m_fixedBand) {
        // On a fixed band only chosen or not matters: item 0 or none counts as NoFreq, any other
        // item as the non-empty word 0.
        rx = m_rx.fixed->currentIndex() <= 0 ? NoFreq : 0;
        tx = m_tx.fixed->currentIndex() <= 0 ? NoFreq : 0;
    }
    ChannelBasicEnable e = ChannelBasicPageEnable(m_fixedBand, rx, tx, m_rx.type->currentIndex(),
                                                  m_tx.type->currentIndex());
    // Only the transmit control on show is switched below: the list on a fixed band, else the
    // frequency edit.
    m_power->setEnabled(e.power);
    (m_fixedBand ? m_tx.fixed : static_cast<QWidget*>(m_tx.freq))->setEnabled(e.txFreq);
    m_rx.type->setEnabled(e.rxType);
    m_rx.ctcss->setEnabled(e.rxCtcss);
    m_rx.dcs->setEnabled(e.rxDcs);
    m_tx.type->setEnabled(e.txType);
    m_tx.ctcss->setEnabled(e.txCtcss);
    m_tx.dcs->setEnabled(e.txDcs);
}

void CViewChannel::ShowMisc() {
    m_showing = true;
    const auto& sw = m_form.switches;
    // Maps a record bit number to its place in the form's switch array.
    auto bit = [&sw](int b) { return sw[static_cast<std::size_t>(ChannelForm::SwitchIndex(b))]; };
    m_autoScan->setChecked(bit(ChannelRecord::AutoScanBit));
    m_beatShift->setChecked(bit(ChannelRecord::BeatShiftBit));
    m_compandor->setChecked(bit(ChannelRecord::CompandorBit));
    m_scramble->setChecked(bit(ChannelRecord::ScrambleBit));
    m_personality->clear();
    auto choices = PersonalityChoices(m_ctx.store);
    // Each item carries the personality's identity as its data.
    for (const PersonalityChoice& c : choices)
        m_personality->addItem(ToQ(c.text), c.identity);
    CChannelBlock* ch = Channel();
    // -1 leaves no item selected.
    m_personality->setCurrentIndex(ch ? SelectedPersonality(choices, ch->resolvedPersonality) : -1);
    m_showing = false;
}

void CViewChannel::StoreBasic() {
    CChannelBlock* ch = Channel();
    if (!ch)
        return;
    m_form.spacing = FromQ(m_spacing->currentText());
    m_form.power = FromQ(m_power->currentText());
    const StepFamily family = StepFamilyOf(m_ctx.lang);
    for (auto [side, word, step, type, ctcss, dcs] :
         {std::tuple{&m_rx, &m_form.rxWord, &m_form.rxStep, &m_form.rxType, &m_form.rxCtcss,
                     &m_form.rxDcs},
          std::tuple{&m_tx, &m_form.txWord, &m_form.txStep, &m_form.txType, &m_form.txCtcss,
                     &m_form.txDcs}}) {
        if (m_fixedBand) {
            // Item 0, or no selection, is passed as an empty text, meaning no frequency; the
            // result gives both the word and its step code.
            FreqEditResult r = FixedChoiceToWord(side->fixed->currentIndex() <= 0
                                                     ? std::string()
                                                     : FromQ(side->fixed->currentText()),
                                                 family);
            *word = r.word;
            *step = static_cast<std::uint8_t>(r.stepCode);
        } else {
            *word = side->freq->Word();
            *step = static_cast<std::uint8_t>(side->freq->StepCode());
        }
        *type = FromQ(side->type->currentText());
        *ctcss = FromQ(side->ctcss->currentText());
        *dcs = FromQ(side->dcs->currentText());
    }
    // The record applies its own rules against the band limits; Committed reads the result back to
    // show it.
    ch->FromForm(m_form, m_ctx.lang, m_lowMHz, m_highMHz);
}

void CViewChannel::StoreMisc() {
    CChannelBlock* ch = Channel();
    if (!ch)
        return;
    auto& sw = m_form.switches;
    auto set = [&sw](int b, bool on) {
        sw[static_cast<std::size_t>(ChannelForm::SwitchIndex(b))] = on ? 1 : 0;
    };
    set(ChannelRecord::AutoScanBit, m_autoScan->isChecked());
    set(ChannelRecord::BeatShiftBit, m_beatShift->isChecked());
    set(ChannelRecord::CompandorBit, m_compandor->isChecked());
    set(ChannelRecord::ScrambleBit, m_scramble->isChecked());
    int i = m_personality->currentIndex();
    auto choices = PersonalityChoices(m_ctx.store);
    // A negative index, or one past the current list, leaves the stored personality unchanged.
    if (i >= 0 && i < static_cast<int>(choices.size())) {
        // The whole list's position goes into byte 18 (not the position among those in use).
        ch->resolvedPersonality = choices[static_cast<std::size_t>(i)].identity;
        m_form.personality = choices[static_cast<std::size_t>(i)].index;
    }
    ch->SwitchesFromForm(m_form);
}

void CViewChannel::OnStore() {
    // Does nothing while showing or without a record.
    if (m_showing || !Channel())
        return;
    StoreBasic();
    StoreMisc();
}

void CViewChannel::Committed(QWidget* control) {
    if (m_showing || !Channel())
        return;
    StoreBasic();
    // The rules may have changed what was typed (clamp, raster, a cleared transmit side).
    m_form = Channel()->ToForm(m_ctx.lang);
    ShowBasic();
    NotifyStored(ControlIdOf(control));
}

void CViewChannel::ReceiveCleared(bool cleared) {
    CChannelBlock* ch = Channel();
    if (m_showing || !ch)
        return;
    // Transmit is cleared on the form only here; the record gets it when the caller's Committed
    // runs StoreBasic right after.
    if (cleared) {
        if (m_fixedBand)
            m_tx.fixed->setCurrentIndex(0);
        else
            m_tx.freq->SetWord(NoFreq);
    }
    // The event goes out on every call that gets this far, whether or not the used state changed.
    ch->SetUsed(!cleared);
    // Other forms' channel lists follow the channel in use or not.
    ChangeEvent e;
    e.kind = ChangeKind::UsedChanged;
    e.source = this;
    e.record = RecordRef{RecordList::Channels, m_current};
    m_ctx.store.Broadcast(e);
    Q_EMIT changed(e);
}

void CViewChannel::CommitTone(QComboBox* combo, bool dcs) {
    if (m_showing || !Channel())
        return;
    // The normalised text replaces what was typed, with m_showing set so no handler stores it on
    // the way.
    std::optional<std::string> tone = NormaliseTone(FromQ(combo->currentText()), dcs);
    if (!tone) {
        // Not a tone of the table: said so, and the last accepted one comes back.
        RefuseTyped(combo->currentText());
        return;
    }
    m_showing = true;
    combo->setCurrentText(ToQ(*tone));
    m_showing = false;
    Committed(combo);
}

void CViewChannel::RefuseTyped(const QString& typed) {
    ShowBasic();
    // The form first shows the last accepted values; a blank typed text is refused without a
    // message.
    if (!typed.trimmed().isEmpty())
        ShowText(this, m_ctx.lang, msg::ValueRefused,
                 ToQ(FormatText(m_ctx.lang.MessageText(msg::ValueRefused), {FromQ(typed)})),
                 QMessageBox::Ok, MsgIcon::Warning);
}

void CViewChannel::CommitFixedChoice(QComboBox* combo, bool rx) {
    if (m_showing || !Channel())
        return;
    const QString typed = combo->currentText();
    // The typed text goes through the grid's frequency rule and must then match a list item
    // exactly; no result, or a result not in the list, is refused.
    const std::optional<std::string> choice = EditFreq(FromQ(typed), GridContextOf(m_ctx.lang));
    const int index = choice ? combo->findText(ToQ(*choice)) : -1;
    if (index < 0) {
        // No channel of the band: said so, and the last accepted one comes back.
        RefuseTyped(typed);
        return;
    }
    m_showing = true;
    combo->setCurrentIndex(index);
    m_showing = false;
    // As for a list pick, item 0 on the receive side marks the channel unused.
    if (rx)
        ReceiveCleared(index <= 0);
    Committed(combo);
}

void CViewChannel::CopyReceive() {
    CChannelBlock* ch = Channel();
    if (!ch)
        return;
    // The controls are stored first, so the copy takes the receive side as shown rather than as
    // last stored.
    StoreBasic();
    CopyReceiveToTransmit(*ch);
    m_form = ch->ToForm(m_ctx.lang);
    ShowBasic();
    NotifyStored(ctl::CopyRxToTx);
}

void CViewChannel::NotifyStored(int control) {
    NotifyFieldStored(control, RecordRef{RecordList::Channels, m_current});
}

void CViewChannel::OnNavigate(int number, int act) {
    // With number 0 the form is stored before navigating.
    if (number == 0)
        OnStore();
    std::vector<ReferenceChange> references;
    NavResult r = ApplyNavigation(m_ctx.store, RecordList::Channels, m_current, act, number, this,
                                  &references);
    // A refusal is shown only when it carries a message number; each moved reference becomes one
    // text line.
    if (r.refused && r.message != 0)
        OnPageMessage(r.message);
    if (!references.empty()) {
        QStringList lines;
        for (const ReferenceChange& c : references)
            lines << ToQ(ReferenceChangeText(c, m_ctx.lang));
        Q_EMIT referencesChanged(lines);
    }
    Load();
    Q_EMIT changed(RecordBarEvent(act, this, {RecordList::Channels, m_current}));
}

void CViewChannel::OnChanged(const ChangeEvent& event) {
    // Events this form sent are ignored, since it already shows their result.
    if (event.source == this)
        return;
    if (event.AddsOrDeletes()) {
        // Another form changed the lists: the personality choice follows.
        if (m_current >= static_cast<int>(m_ctx.store.Channels().size()))
            m_current = static_cast<int>(m_ctx.store.Channels().size()) - 1;
        Load();
    } else if (event.kind == ChangeKind::RecordStored) {
        Load();
    }
}

void CViewChannel::OnSwitchToList() {
    // Stored first so the list shows the current values; the list gets m_current + 1, so no record
    // gives 0.
    OnStore();
    Q_EMIT switchRequested(cmd::ChannelList, m_current + 1);
}

int CViewChannel::HelpContext() const {
    // Returns the id of the page shown as the help context.
    return m_tabs->currentIndex() == 0 ? ctl::ChannelBasicPage : ctl::ChannelMiscPage;
}

} // namespace zev::gui
