#pragma once
// The two password dialogs of the embedded messages: the entry before a write (template 141)
// and the change of the password (template 4721). Their edits are password fields of at most
// eight characters: what is typed is never shown, and the dialogs keep no copy after they
// close beyond what their caller asks for.

#include <QDialog>

#include <string>

class QLineEdit;

namespace zev {
class CLanguage;
}

namespace zev::gui {

// "Input Password": OK returns the typed text.
class CPasswordDlg : public QDialog {
    Q_OBJECT
public:
    CPasswordDlg(const CLanguage& lang, QWidget* parent);
    std::string Typed() const;
    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

// "Change Password": OK checks the old password against the current one and the new one
// against its verification (1171, 1169, 1170); the dialog closes only when both hold.
class CChangePasswordDlg : public QDialog {
    Q_OBJECT
public:
    CChangePasswordDlg(const CLanguage& lang, std::string current, QWidget* parent);
    ~CChangePasswordDlg() override;
    // The new password after OK.
    const std::string& NewPassword() const { return m_new; }
    QLineEdit* Edit(int control) const; // 4724, 4725 or 4726

    void accept() override;

private:
    const CLanguage& m_lang;
    std::string m_current;
    std::string m_new;
    QLineEdit* m_old;
    QLineEdit* m_newEdit;
    QLineEdit* m_verify;
};

} // namespace zev::gui
