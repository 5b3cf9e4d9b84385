#pragma once
// The About box (dialog 100): the program's name and version.

#include <QDialog>

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const CLanguage& lang, QWidget* parent);
};

} // namespace zev::gui
