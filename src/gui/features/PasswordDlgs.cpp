/*
 * Builds the two password dialogs from one edit factory. It hides the typed text, turns off the
 * context menu, dragging and input-method history, and limits the length to the embedded field's
 * width. The dialog texts come from the language, and the limits are set after that. The change
 * dialog leaves its check to CheckChangePassword. Its result says which edits to clear, which
 * message to show and where the focus goes; the dialog closes only on acceptance, keeping the new
 * password for its caller. The copy of the current password is zero-filled when the dialog is
 * destroyed.
 */
#include "gui/features/PasswordDlgs.h"

#include "core/features/EmbeddedBlock.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/DialogButtons.h"
#include "gui/base/MessageBox.h"
#include "gui/widgets/ByteLengthValidator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zev::gui {

namespace {

QLineEdit* PasswordEdit(QWidget* parent, int control) {
    // The edit gets its control number, which is how ApplyTexts and Edit(control) find it.
    auto* edit = new QLineEdit(parent);
    SetControlId(edit, control);
    edit->setEchoMode(QLineEdit::Password);
    // No copy or drag of what is typed, no input-method history.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setDragEnabled(false);
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return edit;
}

// The edits' length is the field's width, in bytes as it is stored; set after the texts,
// which give edits ranges.
void LimitLength(QLineEdit* edit) {
    constexpr int Width = static_cast<int>(EmbeddedRecord::FieldWidth);
    // setMaxLength counts characters, while the validator applies the same width to the text as
    // stored in bytes. A text with multi-byte characters can therefore reach the limit sooner.
    edit->setMaxLength(Width);
    edit->setValidator(new CByteLengthValidator(Width, edit));
}

// Empties an edit (password edits keep no undo history to bring the text back).
void Clear(QLineEdit* edit) {
    edit->clear();
    // The modified flag is reset as well, so the emptied edit reads as untouched.
    edit->setModified(false);
}

} // namespace

CPasswordDlg::CPasswordDlg(const CLanguage& lang, QWidget* parent)
    : QDialog(parent), m_edit(PasswordEdit(this, ctl::PasswordEdit)) {
    SetControlId(this, ctl::PasswordDlg);
    // This is the English text, used when the language gives none. ApplyTexts below replaces it.
    auto* prompt = new QLabel(QStringLiteral("Please Input Password:"), this);
    SetControlId(prompt, ctl::PasswordPrompt);
    prompt->setBuddy(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_edit);
    layout->addWidget(MakeOkCancelHelp(this));
    setWindowTitle(QStringLiteral("Input Password"));
    ApplyTexts(this, ctl::PasswordDlg, lang);
    LimitLength(m_edit);
    setMinimumWidth(320);
    m_edit->setFocus();
}

std::string CPasswordDlg::Typed() const {
    // The caller reads this after the dialog closes. The edit is not cleared, so the text stays
    // until the dialog is destroyed.
    return FromQ(m_edit->text());
}

CChangePasswordDlg::CChangePasswordDlg(const CLanguage& lang, std::string current, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_current(std::move(current)),
      m_old(PasswordEdit(this, ctl::OldPasswordEdit)),
      m_newEdit(PasswordEdit(this, ctl::NewPasswordEdit)),
      m_verify(PasswordEdit(this, ctl::VerifyPasswordEdit)) {
    SetControlId(this, ctl::ChangePasswordDlg);
    auto* form = new QFormLayout;
    const int labels[3] = {ctl::OldPasswordLabel, ctl::NewPasswordLabel, ctl::VerifyPasswordLabel};
    // The fallback texts follow the same order as labels and edits.
    const char* fallbacks[3] = {"Old Password", "New Password", "Verify Password"};
    QLineEdit* edits[3] = {m_old, m_newEdit, m_verify};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(fallbacks[i]), this);
        SetControlId(label, labels[i]);
        label->setBuddy(edits[i]);
        form->addRow(label, edits[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelHelp(this));
    setWindowTitle(QStringLiteral("Change Password"));
    ApplyTexts(this, ctl::ChangePasswordDlg, lang);
    for (QLineEdit* e : edits)
        LimitLength(e);
    setMinimumWidth(360);
    m_old->setFocus();
}

CChangePasswordDlg::~CChangePasswordDlg() {
    // The characters are overwritten with zeros before the string is released. The length is kept.
    std::fill(m_current.begin(), m_current.end(), '\0');
}

QLineEdit* CChangePasswordDlg::Edit(int control) const {
    // Any other control gives nullptr, and accept then leaves the focus where it is.
    return control == ctl::OldPasswordEdit      ? m_old
           : control == ctl::NewPasswordEdit    ? m_newEdit
           : control == ctl::VerifyPasswordEdit ? m_verify
                                                : nullptr;
}

void CChangePasswordDlg::accept() {
    ChangePasswordResult r = CheckChangePassword(m_current, FromQ(m_old->text()),
                                                 FromQ(m_newEdit->text()), FromQ(m_verify->text()));
    // Which edits are cleared depends only on the check's result.
    if (r.clearOld)
        Clear(m_old);
    if (r.clearNewAndVerify) {
        Clear(m_newEdit);
        Clear(m_verify);
    }
    // The message is shown both on refusal and on acceptance. Only the icon differs.
    ShowMessageId(this, m_lang, r.message, {}, QMessageBox::Ok,
                  r.accepted ? MsgIcon::Information : MsgIcon::Default);
    if (!r.accepted) {
        // On refusal the dialog stays open, with the focus on the edit the result names, if it
        // names one.
        if (QLineEdit* e = Edit(r.focus))
            e->setFocus();
        return;
    }
    // The new password is kept before the edits are emptied. The edits are cleared on acceptance
    // whatever the result asked.
    m_new = r.newPassword;
    Clear(m_old);
    Clear(m_newEdit);
    Clear(m_verify);
    QDialog::accept();
}

} // namespace zev::gui
