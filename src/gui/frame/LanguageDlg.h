#pragma once
// The Language dialog (dialog 1037): the languages of the language files by name.

#include <QDialog>

class QComboBox;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CLanguageDlg : public QDialog {
    Q_OBJECT
public:
    CLanguageDlg(const CLanguage& lang, QWidget* parent);
    // The language chosen; only meaningful after the dialog was accepted.
    int ChosenIndex() const { return m_chosen; }
    QComboBox* Combo() const { return m_combo; }

    void accept() override;

private:
    const CLanguage& m_lang;
    QComboBox* m_combo;
    int m_chosen = -1;
};

} // namespace zev::gui
