/*
 * Edits one base-band tune block in a dialog with an RX page and a TX page that share one grid of
 * lists and four tick boxes. m_block holds the data: LoadPage fills the shown page's controls from
 * it and relabels its rows, and StorePage writes them back. The page switch, Write and closing the
 * dialog each store the shown page before the block is used further. m_loading is set while the
 * dialog sets controls itself, so the toggle handlers do not feed those changes back into the
 * block. Read and Write exchange the block with the radio through RunRadioWork and show the
 * message id they return.
 */
#include "gui/service/BaseBandDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/RadioLink.h"
#include "core/service/BaseBandExchange.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/transfer/RadioWorkDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zev::gui {

namespace {

// Label and list of each row, in the dialog's order: the controls of both pages, labelled as
// on the TX page (the RX page relabels three of them).
constexpr int Rows[][2] = {
    {ctl::BbGainLabelTx, lst::BbGain},
    {ctl::BbAafGainLabel, lst::BbAafGain},
    {ctl::BbLpfLabel, lst::BbLpf},
    {ctl::BbCompandorTimeLabel, lst::BbCompandorTime},
    {ctl::BbCompandorLabel, lst::BbCompandor},
    {ctl::BbWideVolumeLabel, lst::BbWideVolume},
    {ctl::BbNarrowVolumeLabel, lst::BbNarrowVolume},
    {ctl::BbLevel1LabelTx, lst::BbLevel1},
    {ctl::BbLevel2LabelTx, lst::BbLevel2},
    {ctl::BbFilter1Label, lst::BbFilter1},
    {ctl::BbFilter2Label, lst::BbFilter2},
    {ctl::BbTxGainLabel, lst::BbTxGain},
};
// Tick boxes of both pages; LoadPage clears all four first, so one the shown page does not use
// stays clear.
constexpr int Checks[] = {ctl::BbPreEmphasis1, ctl::BbPreEmphasis2, ctl::BbDeEmphasis1,
                          ctl::BbDeEmphasis2};

} // namespace

CBaseBandDlg::CBaseBandDlg(CRadioLink& link, const std::uint8_t* tuneData, const CLanguage& lang,
                           QWidget* parent)
    : QDialog(parent), m_link(link), m_lang(lang), m_allowed(new QCheckBox(this)),
      m_rx(new QRadioButton(this)), m_tx(new QRadioButton(this)) {
    // Every later load, store, read and write goes through m_block; tuneData is used only here.
    m_block.CopyIn(tuneData);
    SetControlId(m_allowed, ctl::AllowBaseBand);
    SetControlId(m_rx, ctl::BbRx);
    SetControlId(m_tx, ctl::BbTx);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(m_allowed);
    pageRow->addStretch(1);
    pageRow->addWidget(m_rx);
    pageRow->addWidget(m_tx);

    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& row : Rows) {
        auto* label = new QLabel(this);
        SetControlId(label, row[0]);
        auto* combo = new QComboBox(this);
        SetControlId(combo, row[1]);
        label->setBuddy(combo);
        // Two label-and-list pairs share each grid row: entry r goes to row r/2, in columns 0-1
        // when r is even and 2-3 when odd, so entry 5 lands in row 2, columns 2 and 3.
        grid->addWidget(label, r / 2, (r % 2) * 2);
        grid->addWidget(combo, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    // The list columns take the spare width, and the label columns keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* checks = new QHBoxLayout;
    for (int id : Checks) {
        auto* box = new QCheckBox(this);
        SetControlId(box, id);
        checks->addWidget(box);
    }
    checks->addStretch(1);

    auto* write = new QPushButton(this);
    SetControlId(write, ctl::BbWrite);
    auto* read = new QPushButton(this);
    SetControlId(read, ctl::BbRead);
    // Read and write act at once: the button only closes (the record bar's Close text).
    auto* close = new QPushButton(ToQ(lang.ControlText(ctl::BarClose)), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(write);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pageRow);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(600);

    SetControlId(this, ctl::BaseBandDlg); // F1: the dialog's help
    ApplyTexts(this, ctl::BaseBandDlg, lang);
    // Enter in a list must not reach the radio: no button is the default.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    m_loading = true;
    m_allowed->setChecked(BaseBandAllowed(m_block));
    // The dialog always opens on the RX page.
    m_rx->setChecked(true);
    m_loading = false;
    LoadPage();
    m_allowed->setFocus();

    connect(m_allowed, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        // The block follows the tick at once, not only when the page is stored.
        SetBaseBandAllowed(m_block, on);
        UpdateEnables();
    });
    connect(m_rx, &QRadioButton::toggled, this, [this](bool rx) {
        if (m_loading)
            return;
        // The page that was shown goes into the block before the other one is loaded. The two
        // buttons exclude each other: a page is chosen by checking its button (unchecking the
        // checked one does nothing).
        m_loading = true;
        (rx ? m_tx : m_rx)->setChecked(true);
        // toggled fires after the switch, so the old page's button is checked again for a moment
        // to make RxPage() name the page still shown. Clicking TX sends rx false, m_rx is
        // re-checked, the RX fields are stored, m_tx is checked, and LoadPage shows TX.
        StorePage();
        (rx ? m_rx : m_tx)->setChecked(true);
        m_loading = false;
        LoadPage();
    });
    connect(write, &QPushButton::clicked, this, &CBaseBandDlg::WriteToRadio);
    connect(read, &QPushButton::clicked, this, &CBaseBandDlg::ReadFromRadio);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool CBaseBandDlg::RxPage() const {
    return m_rx->isChecked();
}

QComboBox* CBaseBandDlg::Combo(int id) const {
    // qobject_cast gives null when the control found is not a list.
    return qobject_cast<QComboBox*>(FindControl(const_cast<CBaseBandDlg*>(this), id));
}

QCheckBox* CBaseBandDlg::Check(int id) const {
    return qobject_cast<QCheckBox*>(FindControl(const_cast<CBaseBandDlg*>(this), id));
}

QString CBaseBandDlg::ComboText(int id) const {
    QComboBox* c = Combo(id);
    return c ? c->currentText() : QString();
}

void CBaseBandDlg::SetComboText(int id, const std::string& text) {
    // findText gives -1 for a text not in the list, which leaves the list showing nothing.
    if (QComboBox* c = Combo(id))
        c->setCurrentIndex(c->findText(ToQ(text)));
}

void CBaseBandDlg::LoadPage() {
    m_loading = true;
    const bool rx = RxPage();
    // The page's own controls are emptied first, so a control of the other page shows nothing.
    for (const auto& row : Rows)
        if (QComboBox* c = Combo(row[1]))
            c->setCurrentIndex(-1);
    for (int id : Checks)
        Check(id)->setChecked(false);
    const FieldTable fields = BaseBandPageFields(rx);
    // The record is keyed by control id; a field with the check codec becomes a tick, and any
    // other field becomes a list text.
    const CFormRecord record = LoadFields(m_block, fields, m_lang);
    for (const FieldSpec& f : fields) {
        if (f.codec == FieldCodec::Check)
            Check(f.control)->setChecked(record.Check(f.control));
        else
            SetComboText(f.control, record.Text(f.control));
    }
    // Relabels the rows whose caption differs between the pages.
    for (const auto& [label, text] : BaseBandLabels(rx))
        if (auto* l = qobject_cast<QLabel*>(FindControl(this, label)))
            l->setText(ToQ(m_lang.ControlText(text)));
    m_loading = false;
    // The enables are set after loading, because they depend on the page and on the Allow tick
    // just set.
    UpdateEnables();
}

void CBaseBandDlg::StorePage() {
    // Only the shown page's fields are read from the controls and stored.
    const FieldTable fields = BaseBandPageFields(RxPage());
    CFormRecord record;
    for (const FieldSpec& f : fields) {
        if (f.codec == FieldCodec::Check)
            record.Check(f.control) = Check(f.control)->isChecked();
        else
            record.Text(f.control) = FromQ(ComboText(f.control));
    }
    StoreFields(m_block, fields, record, m_lang);
}

void CBaseBandDlg::ApplyEnables(const EnableList& list) {
    for (const auto& [id, on] : list)
        if (QWidget* w = FindControl(this, id))
            w->setEnabled(on);
}

void CBaseBandDlg::UpdateEnables() {
    // The page decides which controls it has; without "Allow Base Band Tune" none is open.
    const bool rx = RxPage();
    const bool allowed = m_allowed->isChecked();
    // The allow rule comes first and the page rule second, so while the tick is on, the page rule
    // decides for the controls it names.
    ApplyEnables(BaseBandAllowRule(allowed, rx));
    if (allowed)
        ApplyEnables(BaseBandPageRule(rx));
}

void CBaseBandDlg::WriteToRadio() {
    // The shown page's edits go into the block before it is sent.
    StorePage();
    int message = 0;
    RunRadioWork(this, [&] { message = WriteBaseBand(m_link, m_block); });
    // beforeFailureMessage, when set, runs before the failure message is shown.
    if (message != msg::TuneDataWritten && beforeFailureMessage)
        beforeFailureMessage();
    ShowMessageId(this, m_lang, message, {}, QMessageBox::Ok,
                  message == msg::TuneDataWritten ? MsgIcon::Information : MsgIcon::Default);
}

void CBaseBandDlg::ReadFromRadio() {
    int message = 0;
    // The block takes the pieces only when both arrived.
    RunRadioWork(this, [&] { message = ReadBaseBand(m_link, m_block); });
    if (message == msg::BaseBandRead) {
        // Set while the Allow tick is synced from the block just read, so its handler does not
        // write the tick back.
        m_loading = true;
        m_allowed->setChecked(BaseBandAllowed(m_block));
        m_loading = false;
        // Any edits on the shown page that were not stored are replaced by the values read.
        LoadPage();
    } else if (beforeFailureMessage) {
        beforeFailureMessage();
    }
    ShowMessageId(this, m_lang, message, {}, QMessageBox::Ok,
                  message == msg::BaseBandRead ? MsgIcon::Information : MsgIcon::Default);
}

void CBaseBandDlg::done(int result) {
    // Every way out, whether OK, Cancel or the Close button's reject, stores the shown page into
    // m_block first.
    StorePage();
    QDialog::done(result);
}

} // namespace zev::gui
