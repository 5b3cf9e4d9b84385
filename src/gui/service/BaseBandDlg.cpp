#include "service/BaseBandDlg.h"

#include "language/Language.h"
#include "language/TextIds.h"
#include "link/RadioLink.h"
#include "service/BaseBandExchange.h"
#include "shell/ApplyTexts.h"
#include "shell/MessageBox.h"
#include "transfer/RadioWorkDlg.h"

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

// Label and list of each row, in the dialog's order.
constexpr int Rows[][2] = {{ctl::BbGainLabelTx, 7116},       {ctl::BbAafGainLabel, 7118},
                           {ctl::BbLpfLabel, 7120},          {ctl::BbCompandorTimeLabel, 7123},
                           {ctl::BbCompandorLabel, 7125},    {ctl::BbWideVolumeLabel, 7129},
                           {ctl::BbNarrowVolumeLabel, 7131}, {ctl::BbLevel1LabelTx, 7133},
                           {ctl::BbLevel2LabelTx, 7135},     {ctl::BbFilter1Label, 7137},
                           {ctl::BbFilter2Label, 7139},      {ctl::BbTxGainLabel, 7141}};
constexpr int Checks[] = {ctl::BbPreEmphasis1, ctl::BbPreEmphasis2, ctl::BbDeEmphasis1,
                          ctl::BbDeEmphasis2};

} // namespace

CBaseBandDlg::CBaseBandDlg(CRadioLink& link, const std::uint8_t* tuneData, const CLanguage& lang,
                           QWidget* parent)
    : QDialog(parent), m_link(link), m_lang(lang), m_allowed(new QCheckBox(this)),
      m_rx(new QRadioButton(this)), m_tx(new QRadioButton(this)) {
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
        grid->addWidget(label, r / 2, (r % 2) * 2);
        grid->addWidget(combo, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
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
    m_rx->setChecked(true);
    m_loading = false;
    LoadPage();
    m_allowed->setFocus();

    connect(m_allowed, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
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
    if (rx) {
        const BaseBandRxForm f = LoadBaseBandRx(m_block, m_lang);
        SetComboText(7116, f.gain);
        SetComboText(7118, f.narrowAaf);
        SetComboText(7129, f.wideVolume);
        SetComboText(7131, f.narrowVolume);
        SetComboText(7133, f.list7133);
        SetComboText(7135, f.list7135);
        SetComboText(7137, f.list7137);
        SetComboText(7125, f.compandorControl);
    } else {
        const BaseBandTxForm f = LoadBaseBandTx(m_block, m_lang);
        SetComboText(7116, f.gain);
        SetComboText(7120, f.lpf);
        SetComboText(7123, f.compandorTime);
        SetComboText(7125, f.compandorControl);
        SetComboText(7141, f.txGain);
        SetComboText(7133, f.list7133);
        SetComboText(7135, f.list7135);
        SetComboText(7137, f.list7137);
        SetComboText(7139, f.list7139);
        Check(ctl::BbPreEmphasis1)->setChecked(f.preEmphasis1);
        Check(ctl::BbPreEmphasis2)->setChecked(f.preEmphasis2);
        Check(ctl::BbDeEmphasis1)->setChecked(f.deEmphasis1);
        Check(ctl::BbDeEmphasis2)->setChecked(f.deEmphasis2);
    }
    for (const auto& [label, text] : BaseBandLabels(rx))
        if (auto* l = qobject_cast<QLabel*>(FindControl(this, label)))
            l->setText(ToQ(m_lang.ControlText(text)));
    m_loading = false;
    UpdateEnables();
}

void CBaseBandDlg::StorePage() {
    if (RxPage()) {
        BaseBandRxForm f;
        f.gain = FromQ(ComboText(7116));
        f.narrowAaf = FromQ(ComboText(7118));
        f.wideVolume = FromQ(ComboText(7129));
        f.narrowVolume = FromQ(ComboText(7131));
        f.list7133 = FromQ(ComboText(7133));
        f.list7135 = FromQ(ComboText(7135));
        f.list7137 = FromQ(ComboText(7137));
        f.compandorControl = FromQ(ComboText(7125));
        StoreBaseBandRx(m_block, f, m_lang);
    } else {
        BaseBandTxForm f;
        f.gain = FromQ(ComboText(7116));
        f.lpf = FromQ(ComboText(7120));
        f.compandorTime = FromQ(ComboText(7123));
        f.compandorControl = FromQ(ComboText(7125));
        f.txGain = FromQ(ComboText(7141));
        f.list7133 = FromQ(ComboText(7133));
        f.list7135 = FromQ(ComboText(7135));
        f.list7137 = FromQ(ComboText(7137));
        f.list7139 = FromQ(ComboText(7139));
        f.preEmphasis1 = Check(ctl::BbPreEmphasis1)->isChecked();
        f.preEmphasis2 = Check(ctl::BbPreEmphasis2)->isChecked();
        f.deEmphasis1 = Check(ctl::BbDeEmphasis1)->isChecked();
        f.deEmphasis2 = Check(ctl::BbDeEmphasis2)->isChecked();
        StoreBaseBandTx(m_block, f, m_lang);
    }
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
    ApplyEnables(BaseBandAllowRule(allowed, rx));
    if (allowed)
        ApplyEnables(BaseBandPageRule(rx));
}

void CBaseBandDlg::WriteToRadio() {
    StorePage();
    int message = 0;
    RunRadioWork(this, [&] { message = WriteBaseBand(m_link, m_block); });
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
        m_loading = true;
        m_allowed->setChecked(BaseBandAllowed(m_block));
        m_loading = false;
        LoadPage();
    } else if (beforeFailureMessage) {
        beforeFailureMessage();
    }
    ShowMessageId(this, m_lang, message, {}, QMessageBox::Ok,
                  message == msg::BaseBandRead ? MsgIcon::Information : MsgIcon::Default);
}

void CBaseBandDlg::done(int result) {
    StorePage();
    QDialog::done(result);
}

} // namespace zev::gui
