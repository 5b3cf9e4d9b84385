/*
 * Two dialogs that work on the shared adjustment session, with every radio call made inside
 * RunRadioWork. CTuningDlg lists the tuning items; activating one reads the start sub-item's value
 * and opens a CSubItemDlg on it. CSubItemDlg chooses the spacing and the sub-item through radio
 * buttons and tabs, writes the slider's 0–255 value to the radio, and switches the transmitter.
 * m_filling keeps changes made by the code from triggering radio calls. m_ended records that End
 * has been sent, and done or the destructor makes sure End or Close is always sent. A confirmed
 * end lets the list hand its tune-data copy back.
 */
#include "gui/service/TuningDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/transfer/RadioWorkDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zev::gui {

namespace {

// The slider's range; ShowValue clamps every value read from the radio into 0 to this maximum.
constexpr int SliderMax = 255;
constexpr int ValuePageStep = 10;
// The volume slider moves in coarser steps than the value slider: 8 per key and 24 per page.
constexpr int VolumeLineStep = 8;
constexpr int VolumePageStep = 24;

// All sliders built here run from 0 to 255, with a tick every 16.
QSlider* MakeSlider(QWidget* parent, int id, int lineStep, int pageStep) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    SetControlId(slider, id);
    slider->setRange(0, SliderMax);
    slider->setSingleStep(lineStep);
    slider->setPageStep(pageStep);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(16);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

} // namespace

// ---- Sub-item dialog ----

CSubItemDlg::CSubItemDlg(CAdjustSession& adjust, const TuningItem& item, const QString& title,
                         TuningStart start, std::uint16_t value,
                         const std::array<QString, 5>& pointRx,
                         const std::array<QString, 5>& pointTx, const CLanguage& lang,
                         QWidget* parent)
    : QDialog(parent), m_adjust(adjust), m_item(item), m_lang(lang), m_pointRx(pointRx),
      m_pointTx(pointTx), m_spacing(start.spacingCode), m_subItem(start.subItem), m_written(value),
      m_wide(new QRadioButton(this)), m_middle(new QRadioButton(this)),
      m_narrow(new QRadioButton(this)), m_tabs(new QTabBar(this)), m_rxLabel(new QLabel(this)),
      m_txLabel(new QLabel(this)), m_value(MakeSlider(this, ctl::ValueSlider, 1, ValuePageStep)),
      m_valueLabel(new QLabel(this)),
      m_volume(MakeSlider(this, ctl::VolumeSlider, VolumeLineStep, VolumePageStep)),
      m_volumeLabel(new QLabel(this)), m_tx(new QCheckBox(this)), m_ok(new QPushButton(this)) {
    SetControlId(m_wide, ctl::SpacingWide);
    SetControlId(m_middle, ctl::SpacingMiddle);
    SetControlId(m_narrow, ctl::SpacingNarrow);
    SetControlId(m_tabs, ctl::SubItemTabNames);
    SetControlId(m_rxLabel, ctl::SubItemRxLabel);
    SetControlId(m_txLabel, ctl::SubItemTxLabel);
    SetControlId(m_tx, ctl::TxOn);
    SetControlId(m_ok, ctl::SubItemOk);
    auto* low = new QLabel(this);
    auto* high = new QLabel(this);
    SetControlId(low, ctl::SliderLow);
    SetControlId(high, ctl::SliderHigh);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, ctl::ButtonCancel);

    // The button ids are the spacing codes (2 wide, 1 middle, 0 narrow), the same codes
    // SpacingButton maps back and idToggled reports.
    auto* spacing = new QButtonGroup(this);
    spacing->addButton(m_wide, 2);
    spacing->addButton(m_middle, 1);
    spacing->addButton(m_narrow, 0);
    auto* spacingRow = new QHBoxLayout;
    for (QRadioButton* b : {m_wide, m_middle, m_narrow}) {
        spacingRow->addWidget(b);
        // A spacing for which this item has no sub-items cannot be chosen.
        b->setEnabled(!TuningSubItems(m_item, spacing->id(b)).empty());
    }
    spacingRow->addStretch(1);

    auto* points = new QHBoxLayout;
    points->addWidget(m_rxLabel);
    points->addSpacing(24);
    points->addWidget(m_txLabel);
    points->addStretch(1);

    auto* valueRow = new QGridLayout;
    valueRow->addWidget(m_valueLabel, 0, 0, 1, 3);
    valueRow->addWidget(low, 1, 0);
    valueRow->addWidget(m_value, 1, 1);
    valueRow->addWidget(high, 1, 2);
    valueRow->addWidget(m_volumeLabel, 2, 0, 1, 3);
    valueRow->addWidget(m_volume, 3, 1);
    valueRow->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_tx);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(spacingRow);
    layout->addWidget(m_tabs);
    layout->addLayout(points);
    layout->addLayout(valueRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    SetControlId(this, ctl::SubItemDlg); // F1: the dialog's help
    ApplyTexts(this, ctl::SubItemDlg, lang);
    setWindowTitle(title);
    m_ok->setDefault(true);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_tabs->setExpanding(false);
    // The volume has no command of its own in the radio's protocol: it is shown, not sent.
    m_volume->setEnabled(false);
    m_volumeLabel->setEnabled(false);

    // With m_filling set, checking the start spacing and building the tabs do not run SetSpacing
    // or SelectSubItem, so no extra read goes to the radio.
    m_filling = true;
    SpacingButton(m_spacing)->setChecked(true);
    FillTabs();
    m_filling = false;
    // ShowValue sets m_filling itself, and the start value equals m_written, so nothing is written
    // back.
    ShowValue(value);
    m_value->setFocus();

    // Only a user's choice of a different spacing acts; re-checking the current spacing does
    // nothing.
    connect(spacing, &QButtonGroup::idToggled, this, [this](int code, bool checked) {
        if (checked && !m_filling && code != m_spacing)
            SetSpacing(code);
    });
    // Tab positions follow the order of TuningSubItems, the same order FillTabs used to build
    // them.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_filling || index < 0)
            return;
        const std::vector<int> subs = TuningSubItems(m_item, m_spacing);
        if (index < static_cast<int>(subs.size()))
            SelectSubItem(subs[static_cast<std::size_t>(index)]);
    });
    // A step equal to the last value written is skipped in WriteValue, so a release after a keyed
    // step sends nothing twice.
    connect(m_value, &QSlider::valueChanged, this, [this](int v) {
        ShowValue(v);
        // Keys move the slider a step at a time: each step goes to the radio. A drag goes
        // when the slider is released.
        if (!m_value->isSliderDown() && !m_filling)
            WriteValue();
    });
    // When a drag ends, the final position is written once.
    connect(m_value, &QSlider::sliderReleased, this, [this] { WriteValue(); });
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) {
        m_volumeLabel->setText(ToQ(m_lang.ControlText(ctl::VolumePrefix)) + QString::number(v));
    });
    m_volumeLabel->setText(ToQ(m_lang.ControlText(ctl::VolumePrefix)) + QString::number(0));
    // The code sets the box only under m_filling or blockSignals, so only a user's click switches
    // the radio.
    connect(m_tx, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            TransmitToggled(on);
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A program asked to quit ends the dialog the ordinary way: transmitter off first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { done(QDialog::Rejected); });
}

// Close runs only when End was never sent, for example when the dialog is destroyed without going
// through done.
CSubItemDlg::~CSubItemDlg() {
    // However the dialog went, the transmitter is not left on.
    if (!m_ended)
        m_adjust.Close();
}

// Any code other than 2 or 1 maps to the narrow button.
QRadioButton* CSubItemDlg::SpacingButton(int code) const {
    return code == 2 ? m_wide : code == 1 ? m_middle : m_narrow;
}

// Rebuilds the tabs for the current spacing, with names taken from the language list by point
// index. Past the end of the list a tab is numbered instead: position 5 with three names gives
// "6". If m_subItem is not in the list, the first tab is selected.
void CSubItemDlg::FillTabs() {
    const std::vector<int> subs = TuningSubItems(m_item, m_spacing);
    const std::vector<std::string> names = m_lang.NameList(ctl::SubItemTabNames);
    const bool filling = m_filling;
    // The caller's m_filling is saved and restored, so a caller that already set it keeps it set.
    m_filling = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (int sub : subs) {
        const int position = TuningPointIndex(m_item, sub);
        QString name = position < static_cast<int>(names.size())
                           ? ToQ(names[static_cast<std::size_t>(position)])
                           : QString::number(position + 1);
        m_tabs->addTab(name);
    }
    auto at = std::find(subs.begin(), subs.end(), m_subItem);
    m_tabs->setCurrentIndex(at == subs.end() ? 0 : static_cast<int>(at - subs.begin()));
    m_filling = filling;
    // The point labels come from five-entry arrays, so the point index has to be 0 to 4.
    const int point = TuningPointIndex(m_item, m_subItem);
    m_rxLabel->setText(m_pointRx[static_cast<std::size_t>(point)]);
    m_txLabel->setText(m_pointTx[static_cast<std::size_t>(point)]);
    ShowTxCaption();
}

// An empty sub-item list leaves the spacing as it was; otherwise the first sub-item of the new
// spacing is selected and read.
void CSubItemDlg::SetSpacing(int code) {
    const std::vector<int> subs = TuningSubItems(m_item, code);
    if (subs.empty())
        return;
    m_spacing = code;
    SelectSubItem(subs.front());
}

void CSubItemDlg::SelectSubItem(int subItem) {
    // Another sub-item is another signal: the transmitter goes off before it is chosen.
    SwitchOff();
    // Once the exchange has ended, for example through a failure, no more reads go out.
    if (m_ended)
        return;
    m_subItem = subItem;
    m_filling = true;
    FillTabs();
    m_filling = false;
    std::uint16_t value = 0;
    TuneOutcome outcome = TuneOutcome::Ok;
    RunRadioWork(
        this, [&] { outcome = m_adjust.ReadValue(static_cast<std::uint16_t>(m_subItem), value); });
    if (outcome != TuneOutcome::Ok) {
        Fail(TuneReadMessage(outcome));
        return;
    }
    // Setting m_written to the value just read keeps the slider move below from writing that value
    // back.
    m_written = value;
    ShowValue(value);
}

// For example, 300 read from the radio shows as 255; the label shows the slider's clamped value,
// not the argument.
void CSubItemDlg::ShowValue(int value) {
    const bool filling = m_filling;
    m_filling = true;
    m_value->setValue(std::clamp(value, 0, SliderMax));
    m_filling = filling;
    m_valueLabel->setText(ToQ(m_lang.ControlText(ctl::ValuePrefix)) +
                          QString::number(m_value->value()));
}

// Nothing is sent after End or when the value equals the last one written; m_written changes only
// after a successful write.
void CSubItemDlg::WriteValue() {
    const int value = m_value->value();
    if (m_ended || value == m_written)
        return;
    TuneOutcome outcome = TuneOutcome::Ok;
    RunRadioWork(this, [&] {
        outcome = m_adjust.WriteValue(static_cast<std::uint16_t>(m_subItem),
                                      static_cast<std::uint16_t>(value));
    });
    if (outcome != TuneOutcome::Ok) {
        Fail(TuneWriteMessage(outcome));
        return;
    }
    m_written = value;
}

// The caption is the sub-item's on or off text, chosen by whether the box is checked.
void CSubItemDlg::ShowTxCaption() {
    const TuningTxSwitch sw = TuningTxSwitchFor(m_subItem);
    m_tx->setText(ToQ(m_lang.ControlText(m_tx->isChecked() ? sw.onText : sw.offText)));
}

void CSubItemDlg::TransmitToggled(bool on) {
    const TuningTxSwitch sw = TuningTxSwitchFor(m_subItem);
    TransmitResult r;
    RunRadioWork(this, [&] {
        // Switching on sends the transmit letter of the current sub-item.
        r = on ? m_adjust.TransmitOn(static_cast<std::uint8_t>(sw.letter)) : m_adjust.TransmitOff();
    });
    // NoRadio is shown only when switching on failed and ShowTransmitter had no message of its own
    // to show.
    if (!ShowTransmitter(r) && on && !r.ok)
        ShowMessageId(this, m_lang, msg::NoRadio);
}

// No radio call is made while the session already reports the transmitter as off.
void CSubItemDlg::SwitchOff() {
    if (m_adjust.Transmitter() == TransmitState::Off)
        return;
    TransmitResult r;
    RunRadioWork(this, [&] { r = m_adjust.TransmitOff(); });
    ShowTransmitter(r);
}

// Makes the box match the session's transmitter state and returns true when it showed a message.
// That message is kept in m_endMessage so WarnStillOn does not show it again.
bool CSubItemDlg::ShowTransmitter(const TransmitResult& r) {
    m_filling = true;
    // The box shows what the radio may be doing: checked while it may still transmit.
    m_tx->setChecked(m_adjust.Transmitter() != TransmitState::Off);
    m_filling = false;
    ShowTxCaption();
    if (r.messageId == 0)
        return false;
    m_endMessage = r.messageId;
    ShowMessageId(this, m_lang, r.messageId, {}, QMessageBox::Ok, MsgIcon::Warning);
    return true;
}

void CSubItemDlg::Fail(int messageId) {
    // A message box waits for the user; the radio must not go on transmitting meanwhile. The
    // transmitter goes off with its retries and the exchange ends before anything is shown.
    const TransmitResult off = EndExchange(QDialog::Rejected);
    ShowMessageId(this, m_lang, messageId);
    // Recorded after the box, so WarnStillOn adds a second box only for a different message.
    m_endMessage = messageId;
    WarnStillOn(off);
    done(QDialog::Rejected);
}

// Sends End with flag 1 only for Accepted, and the dialog counts as confirmed only when End then
// returns 1. m_ended is set first so that reads and writes stop.
TransmitResult CSubItemDlg::EndExchange(int result) {
    m_ended = true;
    TransmitResult off;
    int ended = 0;
    const int flag = result == QDialog::Accepted ? 1 : 0;
    RunRadioWork(this, [&] { ended = m_adjust.End(flag, &off); });
    // Signals are blocked so this update does not reach TransmitToggled after the exchange has
    // ended.
    m_tx->blockSignals(true);
    m_tx->setChecked(m_adjust.Transmitter() != TransmitState::Off);
    m_tx->blockSignals(false);
    ShowTxCaption();
    m_confirmed = flag == 1 && ended == 1;
    return off;
}

void CSubItemDlg::WarnStillOn(const TransmitResult& off) {
    // Told once: a radio still silent after the warning needs no second box.
    if (off.messageId != 0 && m_endMessage != off.messageId) {
        m_endMessage = off.messageId;
        ShowMessageId(this, m_lang, off.messageId, {}, QMessageBox::Ok, MsgIcon::Warning);
    }
}

// Every close goes through here: OK, Cancel, Escape, quit and Fail. Fail has already ended the
// exchange, so End is not sent twice.
void CSubItemDlg::done(int result) {
    if (!m_ended)
        WarnStillOn(EndExchange(result));
    QDialog::done(result);
}

// ---- Tuning dialog ----

CTuningDlg::CTuningDlg(CAdjustSession& adjust, const std::array<QString, 5>& pointRx,
                       const std::array<QString, 5>& pointTx, const CLanguage& lang,
                       QWidget* parent)
    : QDialog(parent), m_adjust(adjust), m_pointRx(pointRx), m_pointTx(pointTx), m_lang(lang),
      m_table(TuningItemTable(lang)), m_items(new QListWidget(this)) {
    // This button only calls the optional baseBand callback, which does nothing when it is unset.
    auto* baseBandButton = new QPushButton(this);
    SetControlId(baseBandButton, ctl::BaseBandButton);
    // The list has nothing to confirm: its button closes it (the record bar's Close text).
    auto* close = new QPushButton(ToQ(lang.ControlText(ctl::BarClose)), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(baseBandButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_items, 1);
    layout->addLayout(buttons);
    setMinimumSize(380, 360);

    SetControlId(this, ctl::TuningDlg);
    ApplyTexts(this, ctl::TuningDlg, lang);
    // The entries this model and this user level are offered, with the item id as data.
    for (const ListItem& item : TuningListItems(lang)) {
        auto* row = new QListWidgetItem(ToQ(item.text), m_items);
        row->setData(Qt::UserRole, item.code);
    }
    // Enter opens the selected item; no button is the default.
    baseBandButton->setAutoDefault(false);
    close->setAutoDefault(false);
    // The first entry starts selected, so Enter can open it at once.
    if (m_items->count() > 0)
        m_items->setCurrentRow(0);
    m_items->setFocus();
    connect(m_items, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenItem(m_items->row(item)); });
    connect(baseBandButton, &QPushButton::clicked, this, [this] {
        if (baseBand)
            baseBand();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { done(QDialog::Rejected); });
}

// Rows whose item id is not in the table are opened as TuningItem{id, 0}. An item with no start
// point, or a language with no tab names, shows a message and opens nothing.
void CTuningDlg::OpenItem(int row) {
    QListWidgetItem* entry = m_items->item(row);
    if (!entry)
        return;
    const int id = entry->data(Qt::UserRole).toInt();
    auto it = std::find_if(m_table.begin(), m_table.end(),
                           [id](const TuningItem& i) { return i.id == id; });
    const TuningItem item = it != m_table.end() ? *it : TuningItem{id, 0};
    const std::optional<TuningStart> start = TuningStartPoint(item);
    if (!start) {
        ShowMessageId(this, m_lang, msg::TuneItemEmpty);
        return;
    }
    if (m_lang.NameList(ctl::SubItemTabNames).empty()) {
        ShowMessageId(this, m_lang, msg::TuneNoTabNames);
        return;
    }
    std::uint16_t value = 0;
    TuneOutcome outcome = TuneOutcome::Ok;
    // The start value is read before the sub-item dialog opens; if the read fails, the transmitter
    // is switched off before the message is shown.
    RunRadioWork(this, [&] {
        outcome = m_adjust.ReadValue(static_cast<std::uint16_t>(start->subItem), value);
    });
    if (outcome != TuneOutcome::Ok) {
        SwitchOffFirst();
        ShowMessageId(this, m_lang, TuneReadMessage(outcome));
        return;
    }
    // The block as it is now: a base-band change made since the list opened stays.
    const std::optional<TuneDataBytes> copy =
        currentTuneData ? std::optional<TuneDataBytes>(currentTuneData()) : std::nullopt;
    // The tune-data copy taken just above is handed back through takeTuneData only if this dialog
    // ends confirmed.
    CSubItemDlg dlg(m_adjust, item, entry->text(), *start, value, m_pointRx, m_pointTx, m_lang,
                    this);
    dlg.exec();
    // Remembering the still-transmitting warning keeps SwitchOffFirst from showing it again.
    if (dlg.EndMessage() == msg::MayStillTransmit)
        m_warned = true;
    if (dlg.Confirmed() && copy && takeTuneData)
        takeTuneData(*copy);
}

// Uses the session's Close rather than TransmitOff. Its warning is shown at most once for each
// list dialog, through m_warned, and parented to owner when one is given.
void CTuningDlg::SwitchOffFirst(QWidget* owner) {
    if (m_adjust.Transmitter() == TransmitState::Off)
        return;
    TransmitResult off;
    RunRadioWork(owner ? owner : this, [&] { off = m_adjust.Close(); });
    if (off.messageId != 0 && !m_warned) {
        m_warned = true;
        ShowMessageId(owner ? owner : this, m_lang, off.messageId, {}, QMessageBox::Ok,
                      MsgIcon::Warning);
    }
}

void CTuningDlg::done(int result) {
    // Nothing is left transmitting when the list closes either.
    SwitchOffFirst();
    QDialog::done(result);
}

} // namespace zev::gui
