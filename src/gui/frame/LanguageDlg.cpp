/*
 * Lets the user pick a language from the names the current language lists for the combo. accept
 * records the index only when it differs from the language in use, so ChosenIndex stays -1
 * whenever the dialog ends without a change.
 */
#include "gui/frame/LanguageDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/DialogButtons.h"
#include "gui/base/HelpWindow.h"
#include "gui/base/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zev::gui {

CLanguageDlg::CLanguageDlg(const CLanguage& lang, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_combo(new QComboBox(this)) {
    SetControlId(this, ctl::LanguageDlg);
    auto* label = new QLabel(QStringLiteral("Language:"), this);
    SetControlId(label, ctl::LanguageLabel);
    SetControlId(m_combo, ctl::LanguageNames);
    label->setBuddy(m_combo);
    auto* buttons = MakeOkCancelHelp(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_combo);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(320);

    setWindowTitle(QStringLiteral("Language"));
    ApplyTexts(this, ctl::LanguageDlg, lang);
    m_combo->clear();
    for (const std::string& name : lang.NameList(ctl::LanguageNames))
        m_combo->addItem(ToQ(name));
    // An index the list does not reach, say 5 with only 4 names, leaves no entry selected, and
    // accept then rejects.
    m_combo->setCurrentIndex(lang.LanguageIndex() < m_combo->count() ? lang.LanguageIndex() : -1);
    if (lang.IsServiceLevel())
        m_combo->setEnabled(true);
}

void CLanguageDlg::accept() {
    int index = m_combo->currentIndex();
    // No choice, or the language in use: nothing to change.
    if (index < 0 || index == m_lang.LanguageIndex()) {
        // Rejecting rather than accepting tells the caller there is nothing to switch to.
        reject();
        return;
    }
    m_chosen = index;
    QDialog::accept();
}

} // namespace zev::gui
