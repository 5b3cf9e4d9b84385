/*
 * Builds the About dialog: a standard information icon beside the program caption in an enlarged
 * bold font, a line with the application version and the running Qt version, and a single OK
 * button that accepts. The caption comes from the language's main caption text. ApplyTexts runs
 * last, after the dialog and its OK button have their control ids.
 */
#include "gui/frame/AboutDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zev::gui {

CAboutDlg::CAboutDlg(const CLanguage& lang, QWidget* parent) : QDialog(parent) {
    SetControlId(this, ctl::AboutDlg);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    auto* name = new QLabel(this);
    QFont big = name->font();
    // Scales the default point size by 1.4, so a 9 pt font becomes 12.6 pt.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    name->setFont(big);
    name->setText(ToQ(lang.ControlText(ctl::MainCaption)));
    auto* version = new QLabel(QStringLiteral("zevcps %1 · %2 %3")
                                   .arg(QApplication::applicationVersion(), QStringLiteral("Qt"),
                                        QString::fromLatin1(qVersion())),
                               this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The id lets ApplyTexts find the OK button by ctl::ButtonOk.
    SetControlId(buttons->button(QDialogButtonBox::Ok), ctl::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(12);
    setMinimumWidth(380);
    setWindowTitle(QStringLiteral("About"));
    // Called after every widget exists, so each control with an id is already present.
    ApplyTexts(this, ctl::AboutDlg, lang);
}

} // namespace zev::gui
