#pragma once
// The Model Information dialog (dialog 1070): model name, frequency range (always disabled)
// and signalling type. The choices and how they follow each other are the core's
// CModelSelection; the dialog only shows them.

#include "core/document/ModelSelection.h"

#include <QDialog>

class QComboBox;

namespace zev::gui {

class CModelDlg : public QDialog {
    Q_OBJECT
public:
    CModelDlg(const CLanguage& lang, QWidget* parent);
    const CModelSelection& Selection() const { return m_selection; }

    QComboBox* NameCombo() const { return m_names; }
    QComboBox* RangeCombo() const { return m_ranges; }
    QComboBox* SignalCombo() const { return m_signals; }

private:
    void ShowSelection();

    CModelSelection m_selection;
    QComboBox* m_names;
    QComboBox* m_ranges;
    QComboBox* m_signals;
    bool m_filling = false;
};

} // namespace zev::gui
