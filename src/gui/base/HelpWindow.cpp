/*
 * Shows the program's help page in a top-level window built around a text browser, and sends a
 * Help button's request down the same path as the F1 key. ShowContext reads the current language's
 * page, picks an anchor from the context list, loads the page only when the browser shows another
 * file, then scrolls, retitles and brings the window to the front. ApplyLanguage builds the title
 * from the language texts and runs both at construction and on each ShowContext.
 */
#include "gui/base/HelpWindow.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zev::gui {

CHelpWindow::CHelpWindow(const CLanguage& lang, QWidget* parent)
    : QWidget(parent, Qt::Window), m_lang(lang), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // External links are not passed to the desktop's browser.
    m_browser->setOpenExternalLinks(false);
    resize(760, 620);
    // A window of its own without buttons: Escape closes it, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    ApplyLanguage();
}

void CHelpWindow::ApplyLanguage() {
    // The '&' mnemonic marker of the menu text is removed for the title; with an empty caption the
    // title is that text alone.
    QString title = ToQ(m_lang.ControlText(cmd::HelpTopics)).remove(QLatin1Char('&'));
    QString caption = ToQ(m_lang.ControlText(ctl::MainCaption));
    setWindowTitle(caption.isEmpty() ? title : caption + QStringLiteral(" - ") + title);
}

void CHelpWindow::ShowContext(const QList<int>& contexts) {
    m_page = ToQ(HelpPagePath(m_lang.ProgramDir(), m_lang.LanguageIndex()));
    QFile file(m_page);
    QString html;
    // An unreadable page leaves html empty, so no anchor matches and the start of the page is
    // shown.
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    m_anchor.clear();
    // Context 0 is skipped, and the anchor test is a plain text search of the raw HTML: context
    // 120 matches only if the page holds name="c120".
    for (int context : contexts) {
        QString name = QStringLiteral("c%1").arg(context);
        if (context != 0 && html.contains(QStringLiteral("name=\"%1\"").arg(name))) {
            m_anchor = name;
            break;
        }
    }
    QUrl url = QUrl::fromLocalFile(m_page);
    // The comparison ignores the fragment, so a change of anchor alone does not reload the file;
    // only a different page path does.
    if (m_browser->source().adjusted(QUrl::RemoveFragment) != url)
        m_browser->setSource(url);
    if (m_anchor.isEmpty())
        m_browser->verticalScrollBar()->setValue(0);
    else
        m_browser->scrollToAnchor(m_anchor);
    ApplyLanguage();
    // Centring happens only while the window is hidden, so a position the user gave it later is
    // kept.
    if (!isVisible()) {
        // First shown in the middle of the screen the program is on.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void RequestHelp(QWidget* from) {
    // A synthetic F1 press delivered to `from`, so the help key's handling for that widget decides
    // the context.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &f1);
}

} // namespace zev::gui
