/*
 * Shows the model name, frequency range and signalling type as three combos mirroring a
 * CModelSelection, which starts from the language's current model. Each user choice is passed into
 * the selection. A name choice also refills all three boxes from the selection, because it may
 * change which ranges and signals apply. m_filling stops the clear, add and setCurrentIndex calls
 * of ShowSelection from feeding back into the selection as if they were user choices.
 */
#include "gui/document/ModelDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/DialogButtons.h"
#include "gui/base/HelpWindow.h"
#include "gui/base/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zev::gui {

CModelDlg::CModelDlg(const CLanguage& lang, QWidget* parent)
    : QDialog(parent), m_selection(lang, lang.Model().modelId, lang.Model().modelName,
                                   lang.Model().freqRange, lang.Model().signal),
      m_names(new QComboBox(this)), m_ranges(new QComboBox(this)), m_signals(new QComboBox(this)) {
    SetControlId(this, ctl::ModelDlg);
    SetControlId(m_names, ctl::ModelNameCombo);
    SetControlId(m_ranges, ctl::RangeCombo);
    SetControlId(m_signals, lst::SignalType);
    auto* form = new QFormLayout;
    auto row = [&](int id, const char* fallback, QComboBox* combo) {
        auto* label = new QLabel(QString::fromLatin1(fallback), this);
        SetControlId(label, id);
        label->setBuddy(combo);
        combo->setMinimumWidth(220);
        form->addRow(label, combo);
    };
    row(ctl::ModelNameLabel, "Model Name", m_names);
    row(ctl::RangeLabel, "Frequency Range", m_ranges);
    row(ctl::SignalLabel, "Signaling Type", m_signals);

    auto* buttons = MakeOkCancelHelp(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    setWindowTitle(QStringLiteral("Model Information"));
    ApplyTexts(this, ctl::ModelDlg, lang);
    ShowSelection();

    connect(m_names, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_filling)
            return;
        m_selection.SelectName(i);
        ShowSelection();
    });
    connect(m_ranges, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Range and signal choices only update the selection; the boxes are not refilled.
        if (!m_filling)
            m_selection.SelectRange(i);
    });
    connect(m_signals, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling)
            m_selection.SelectSignal(i);
    });
}

// Each range and signal item carries its code as item data, and the selection decides whether
// those two boxes can be used.
void CModelDlg::ShowSelection() {
    m_filling = true;
    const CModelSelection& s = m_selection;
    m_names->clear();
    for (const std::string& n : s.names)
        m_names->addItem(ToQ(n));
    m_names->setCurrentIndex(s.nameIndex);
    m_ranges->clear();
    for (const auto& r : s.ranges)
        m_ranges->addItem(ToQ(r.text), r.code);
    m_ranges->setCurrentIndex(s.rangeIndex);
    m_ranges->setEnabled(s.rangeEnabled);
    m_signals->clear();
    for (const auto& item : s.signals)
        m_signals->addItem(ToQ(item.text), item.code);
    m_signals->setCurrentIndex(s.signalIndex);
    m_signals->setEnabled(s.signalEnabled);
    m_filling = false;
}

} // namespace zev::gui
