/*
 * Gives a form Ctrl+PageDown and Ctrl+PageUp shortcuts that cycle through its tab widget's pages.
 * When the form held the focus, the focus moves to the first control of the page that comes up.
 * FirstControl chooses that control.
 */
#include "gui/base/PageKeys.h"

#include <QApplication>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace zev::gui {

void AddPageKeys(QWidget* form, QTabWidget* pages) {
    auto turn = [pages](int step) {
        const int n = pages->count();
        // Adding n keeps the sum non-negative before the modulo: with 3 pages, step -1 from page 0
        // gives (0 - 1 + 3) % 3 = 2. With one page or none, nothing turns.
        if (n > 1)
            pages->setCurrentIndex((pages->currentIndex() + step + n) % n);
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), form);
    // Active whenever the focus is on the form or any widget inside it.
    next->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(next, &QShortcut::activated, form, [turn] { turn(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), form);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(previous, &QShortcut::activated, form, [turn] { turn(-1); });
    QObject::connect(pages, &QTabWidget::currentChanged, form, [form, pages](int index) {
        QWidget* page = pages->widget(index);
        // The focus moves only if it was inside the form, so a page change made from elsewhere
        // does not take the keyboard.
        if (!page || !form->isAncestorOf(QApplication::focusWidget()))
            return;
        if (QWidget* w = FirstControl(page))
            w->setFocus(Qt::TabFocusReason);
    });
}

QWidget* FirstControl(QWidget* root) {
    // Searches all descendants, not only direct children.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (qobject_cast<QTabBar*>(w) || qobject_cast<QTabWidget*>(w) ||
            qobject_cast<QScrollArea*>(w))
            continue;
        // Visibility is tested relative to `root`, so the controls of a page that is not on screen
        // still count.
        if (w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

} // namespace zev::gui
