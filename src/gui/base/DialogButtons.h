#pragma once
// The OK, Cancel and Help row every dialog of the tool ends with: the buttons carry their
// control ids (so the language texts reach them), OK and Cancel close the dialog, Help opens
// the page of the dialog's context.

class QDialog;
class QDialogButtonBox;

namespace zev::gui {

QDialogButtonBox* MakeOkCancelHelp(QDialog* dialog);

} // namespace zev::gui
