/*
 * Builds the standard OK, Cancel and Help box for a dialog, gives its buttons control ids so
 * ApplyTexts can retitle them, and wires its signals to the dialog.
 */
#include "gui/base/DialogButtons.h"

#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/HelpWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace zev::gui {

QDialogButtonBox* MakeOkCancelHelp(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    SetControlId(buttons->button(QDialogButtonBox::Ok), ctl::ButtonOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), ctl::ButtonCancel);
    SetControlId(buttons->button(QDialogButtonBox::Help), ctl::ButtonHelp);
    // accept() is virtual: a dialog that checks its input before closing still gets the call.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The dialog is the connection's context, so the connection ends with the dialog and the
    // captured pointer is not used after it.
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog,
                     [dialog] { RequestHelp(dialog); });
    return buttons;
}

} // namespace zev::gui
