#pragma once
// The help window: the HTML help pages of the program directory ("help/"), one page per
// language. A numeric context opens its anchor ("c" + the number); a context without one
// opens the start of the page.

#include <QWidget>

class QTextBrowser;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(const CLanguage& lang, QWidget* parent = nullptr);

    void ApplyLanguage();
    // Shows the first context of the list that has an anchor, else the start page, of the
    // current language's page (`HelpPagePath`).
    void ShowContext(const QList<int>& contexts);

    QString PagePath() const { return m_page; }
    QString Anchor() const { return m_anchor; } // empty for the start page
    QTextBrowser* Browser() const { return m_browser; }

private:
    const CLanguage& m_lang;
    QTextBrowser* m_browser;
    QString m_page;
    QString m_anchor;
};

// A Help button's request: the same route as the help key pressed on `from`.
void RequestHelp(QWidget* from);

} // namespace zev::gui
