/*
 * Edits a copy of the radio-information block through a form: LoadFields fills the fields from the
 * copy and StoreFields writes them back, refusing an empty model name. Read, Write and Write Tune
 * Switch each go through Run, which copies the block out, runs one CFactoryExchange inside a
 * CRadioWorkDlg and then shows the exchange's message. Only a successful read replaces the copy
 * and reloads the fields. Closing stores the fields first, then collects the changes from yes/no
 * questions; if the store fails, the dialog stays open.
 */
#include "gui/service/FactoryDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/FreqCodec.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/transfer/RadioWorkDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zev::gui {

namespace {
constexpr int RangeIdMax = 127; // seven bits
// The range limits are whole MHz, shown as the decoded frequency word divided by UnitsPerMHz, so
// 100 to 999 MHz can be entered.
constexpr int LimitMin = 100;
constexpr int LimitMax = 999;

// Selects which exchange Run performs; it is passed to Run as a plain int.
enum Kind { KindRead, KindWrite, KindSwitch };

// Returns an empty label tagged with a control id, like every control here, so the ApplyTexts call
// in the constructor can give it its text.
QLabel* Label(QWidget* parent, int id) {
    auto* label = new QLabel(parent);
    SetControlId(label, id);
    return label;
}
} // namespace

CFactoryDlg::CFactoryDlg(const RadioInfoBytes& block, const std::string& firmware,
                         const std::string& modelId, const CLanguage& lang, const CPortMap& ports,
                         IFrameObserver* frames, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_ports(ports), m_frames(frames), m_name(new QLineEdit(this)),
      m_band(new QComboBox(this)), m_rangeId(new QSpinBox(this)), m_low(new QSpinBox(this)),
      m_high(new QSpinBox(this)), m_signal(new QComboBox(this)), m_serial(new QLineEdit(this)),
      m_firmware(new QLineEdit(this)), m_modelId(new QLineEdit(this)),
      m_language(new QComboBox(this)), m_switchOpen(new QRadioButton(this)),
      m_switchClose(new QRadioButton(this)) {
    // The dialog works only on this copy; the caller reads the edited copy back through Block()
    // and the outcome of Close through Changes().
    m_block.CopyIn(block.data());
    SetControlId(m_name, ctl::FactoryModelNameEdit);
    SetControlId(m_band, lst::BandFlag);
    SetControlId(m_rangeId, ctl::FactoryRangeIdEdit);
    SetControlId(m_low, ctl::FactoryRangeLowEdit);
    SetControlId(m_high, ctl::FactoryRangeHighEdit);
    SetControlId(m_signal, lst::FactorySignalType);
    SetControlId(m_serial, ctl::FactorySerialEdit);
    SetControlId(m_firmware, ctl::FactoryFirmwareEdit);
    SetControlId(m_modelId, ctl::FactoryModelIdEdit);
    SetControlId(m_language, lst::RadioLanguage);
    SetControlId(m_switchOpen, ctl::TuneSwitchOpen);
    SetControlId(m_switchClose, ctl::TuneSwitchClose);
    // The lengths come from the record's field widths, so typed text cannot be longer than the
    // field StoreFactory receives.
    m_name->setMaxLength(static_cast<int>(RadioInfoRecord::ModelNameWidth));
    m_serial->setMaxLength(static_cast<int>(RadioInfoRecord::SerialWidth));
    m_rangeId->setRange(0, RangeIdMax);
    m_low->setRange(LimitMin, LimitMax);
    m_high->setRange(LimitMin, LimitMax);
    // Firmware and model id are not fields of the block: they come from the constructor arguments
    // and later from whatever an exchange reports in Run.
    m_firmware->setReadOnly(true);
    m_modelId->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(Label(this, ctl::FactoryModelName), m_name);
    form->addRow(Label(this, ctl::FactoryBandFlag), m_band);
    form->addRow(Label(this, ctl::FactoryRangeId), m_rangeId);
    form->addRow(Label(this, ctl::FactoryRangeLow), m_low);
    form->addRow(Label(this, ctl::FactoryRangeHigh), m_high);
    form->addRow(Label(this, ctl::FactorySignal), m_signal);
    form->addRow(Label(this, ctl::FactorySerial), m_serial);
    form->addRow(Label(this, ctl::FactoryFirmware), m_firmware);
    form->addRow(Label(this, ctl::FactoryModelId), m_modelId);
    QLabel* languageLabel = Label(this, ctl::FactoryLanguage);
    form->addRow(languageLabel, m_language);
    // The radio's language is kept in the block but not offered.
    languageLabel->hide();
    m_language->hide();

    auto* tuneSwitch = new QGroupBox(this);
    SetControlId(tuneSwitch, ctl::TuneSwitchGroup);
    auto* switchRow = new QHBoxLayout(tuneSwitch);
    switchRow->addWidget(m_switchOpen);
    switchRow->addWidget(m_switchClose);
    auto* writeSwitch = new QPushButton(this);
    SetControlId(writeSwitch, ctl::WriteTuneSwitch);
    switchRow->addWidget(writeSwitch);
    // Closed is the starting choice, and WriteToRadio sets it again before each block write.
    m_switchClose->setChecked(true);

    auto* read = new QPushButton(this);
    SetControlId(read, ctl::FactoryRead);
    auto* write = new QPushButton(this);
    SetControlId(write, ctl::FactoryWrite);
    auto* close = new QPushButton(this);
    SetControlId(close, ctl::FactoryClose);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(write);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tuneSwitch);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    SetControlId(this, ctl::FactoryDlg); // F1: the dialog's help
    ApplyTexts(this, ctl::FactoryDlg, lang);
    // The band, the range and the signalling are the full service level's.
    const bool full = lang.IsFullServiceLevel();
    // Below the full service level these fields stay visible but cannot be edited, so StoreFields
    // writes back the values LoadFields put there.
    for (QWidget* w : std::initializer_list<QWidget*>{m_band, m_rangeId, m_low, m_high, m_signal})
        w->setEnabled(full);
    // Enter in a field must not reach the radio: no button is the default.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    m_firmware->setText(ToQ(firmware));
    m_modelId->setText(ToQ(modelId));
    LoadFields();
    m_name->setFocus();

    connect(read, &QPushButton::clicked, this, &CFactoryDlg::ReadFromRadio);
    connect(write, &QPushButton::clicked, this, &CFactoryDlg::WriteToRadio);
    connect(writeSwitch, &QPushButton::clicked, this, &CFactoryDlg::WriteTuneSwitch);
    connect(close, &QPushButton::clicked, this, &CFactoryDlg::reject);
}

void CFactoryDlg::LoadFields() {
    const FactoryRecord f = m_block.LoadFactory(m_lang);
    m_name->setText(ToQ(f.modelName));
    // When the record's text is not one of the combo's entries, findText returns -1 and
    // setCurrentIndex(-1) leaves the combo with no selection.
    m_band->setCurrentIndex(m_band->findText(ToQ(f.uvBand)));
    m_rangeId->setValue(f.rangeId);
    // The integer division drops everything below one MHz: a word that decodes to 145.125 MHz
    // shows as 145.
    m_low->setValue(static_cast<int>(DecodeFreq(f.lowWord) / UnitsPerMHz));
    m_high->setValue(static_cast<int>(DecodeFreq(f.highWord) / UnitsPerMHz));
    m_signal->setCurrentIndex(m_signal->findText(ToQ(f.signalling)));
    m_serial->setText(ToQ(f.serial));
    m_language->setCurrentIndex(m_language->findText(ToQ(f.language)));
}

// Fails before touching the block when the trimmed name is empty. Otherwise it reloads the record
// so that fields the form does not show, such as the language, keep their stored values.
bool CFactoryDlg::StoreFields() {
    if (m_name->text().trimmed().isEmpty()) {
        ShowMessageId(this, m_lang, msg::ModelNameEmpty);
        m_name->setFocus();
        return false;
    }
    FactoryRecord f = m_block.LoadFactory(m_lang);
    f.modelName = FromQ(m_name->text().trimmed());
    f.uvBand = FromQ(m_band->currentText());
    f.rangeId = m_rangeId->value();
    // A limit the spin box shows as it was keeps its word (its 10 Hz digits too).
    if (m_low->value() != static_cast<int>(DecodeFreq(f.lowWord) / UnitsPerMHz))
        f.lowWord = EncodeFreq(static_cast<std::uint32_t>(m_low->value()) * UnitsPerMHz);
    // For example, a low word of 145.125 MHz shows 145; if 145 is left alone, the word is kept as
    // it was. If it is changed to 146, the word is encoded from exactly 146 MHz.
    if (m_high->value() != static_cast<int>(DecodeFreq(f.highWord) / UnitsPerMHz))
        f.highWord = EncodeFreq(static_cast<std::uint32_t>(m_high->value()) * UnitsPerMHz);
    f.signalling = FromQ(m_signal->currentText());
    // Unlike the model name, an empty serial is accepted and stored as empty.
    f.serial = FromQ(m_serial->text().trimmed());
    m_block.StoreFactory(f, m_lang);
    return true;
}

// Runs one exchange modally and returns its result. Messages are shown here, so callers only
// decide what to do with the data.
FactoryResult CFactoryDlg::Run(int kind) {
    FactoryResult result;
    // The block goes out as a local byte array; a read brings its data back in result.block, and
    // ReadFromRadio copies that into m_block.
    RadioInfoBytes block{};
    m_block.CopyOut(block.data());
    CRadioWorkDlg dlg(
        [&](ITransferObserver& observer) {
            CFactoryExchange exchange(m_lang, m_ports, observer);
            // Each exchange builds a new link, so the frame observer is attached again every time.
            exchange.Link().SetFrameObserver(m_frames);
            result = kind == KindRead    ? exchange.Read(block)
                     : kind == KindWrite ? exchange.Write(block)
                                         : exchange.TuneSwitch();
        },
        windowTitle(), m_lang, this);
    dlg.exec();
    // Firmware and model id are updated whenever the exchange reported them, even if it failed
    // afterwards.
    if (!result.firmware.empty())
        m_firmware->setText(ToQ(result.firmware));
    if (!result.modelId.empty())
        m_modelId->setText(ToQ(result.modelId));
    // A transfer the user stopped ends without any message.
    if (result.state == TransferState::Stopped)
        return result;
    // The two "failed at" messages take the failing address as their argument. Any other nonzero
    // message gets the information icon when the exchange succeeded and the default icon
    // otherwise.
    if (result.messageId == msg::ReadFailedAt || result.messageId == msg::WriteFailedAt)
        ShowMessageId(this, m_lang, result.messageId, {result.address});
    else if (result.messageId != 0)
        ShowMessageId(this, m_lang, result.messageId, {}, QMessageBox::Ok,
                      result.ok() ? MsgIcon::Information : MsgIcon::Default);
    return result;
}

// A failed or stopped read leaves the copy and the fields as they were.
void CFactoryDlg::ReadFromRadio() {
    FactoryResult r = Run(KindRead);
    if (r.ok()) {
        m_block.CopyIn(r.block.data());
        LoadFields();
    }
}

void CFactoryDlg::WriteToRadio() {
    // The radio leaves the factory with its manual tune switch closed.
    m_switchClose->setChecked(true);
    // An empty model name stops the write before the radio is contacted.
    if (!StoreFields())
        return;
    // The result is not needed here, because Run has already shown its message.
    Run(KindWrite);
}

// StoreFields is not called first, so field edits are neither checked nor stored by this button.
void CFactoryDlg::WriteTuneSwitch() {
    Run(KindSwitch);
}

// Runs for the Close button and for Escape; while the model name is empty, the dialog cannot be
// closed.
void CFactoryDlg::reject() {
    if (!StoreFields())
        return;
    // Each question is a yes/no box, and the callback returns true for Yes; the answers decide
    // what goes into m_changes.
    m_changes = FactoryCloseQuestions(m_block, m_lang.Model(), [this](int id) {
        return ShowMessageId(this, m_lang, id, {}, QMessageBox::Yes | QMessageBox::No,
                             MsgIcon::Question) == QMessageBox::Yes;
    });
    QDialog::reject();
}

} // namespace zev::gui
