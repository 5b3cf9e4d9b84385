// Every form within reach on a scaled screen: at QT_SCALE_FACTOR=2 a main window of 1600×1000
// device pixels is 800×500, smaller than several forms and the record bar. Each form of the
// tree (every page of a sheet, the channel list too) is opened, and every enabled control of its
// window (record bar and form) must be whole inside the form and show in the window once the
// scroll area was asked to show it. The factor is set before the
// application object exists, so this test has its own main().

#include "GuiFixture.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ChildFrame.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/NavTree.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <set>

using namespace zev;
using namespace zev::gui;
using zevguitest::GuiWorld;

namespace {

constexpr QSize WindowSize(800, 500); // 1600×1000 device pixels at factor 2

std::vector<QTreeWidgetItem*> Nodes(QTreeWidgetItem* item) {
    std::vector<QTreeWidgetItem*> out{item};
    for (int i = 0; i < item->childCount(); ++i) {
        auto more = Nodes(item->child(i));
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Within an item view only the view is a control; its cells' editors come and go.
bool InsideItemView(QWidget* w, QWidget* top) {
    for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

QString Describe(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    return QStringLiteral("%1 '%2' id %3")
        .arg(QString::fromLatin1(w->metaObject()->className()), text,
             w->property("controlId").toString());
}

// The part of `w` that shows through its ancestors up to `top`, in `top`'s coordinates.
QRect ShownPart(QWidget* w, QWidget* top) {
    QRect r = w->rect();
    for (QWidget* p = w; p != top; p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
    }
    return r;
}

// The controls of the window now shown that cannot be brought into view: cut off by a
// parent inside the form (no scrolling shows them whole), or still out of sight after the
// scroll area was asked to show them (a line edit is scrolled to its text cursor, so part of a
// control is enough there).
QStringList Unreachable(CMainFrame& f, CChildFrame* child, const QString& where) {
    QStringList out;
    QScrollArea* scroll = child->ScrollArea();
    QWidget* content = scroll->widget();
    const QRect inFrame(child->mapTo(&f, QPoint(0, 0)), child->size());
    if (!f.rect().contains(inFrame))
        out << QStringLiteral("%1: the form's window lies outside the main window").arg(where);
    for (QWidget* w : child->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(child) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            qobject_cast<QScrollBar*>(w) || qobject_cast<QScrollArea*>(w) ||
            InsideItemView(w, child))
            continue;
        const bool scrolled = content->isAncestorOf(w);
        if (scrolled && ShownPart(w, content).size() != w->size()) {
            out << QStringLiteral("%1: %2 is cut off inside the form").arg(where, Describe(w));
            continue;
        }
        if (scrolled)
            scroll->ensureWidgetVisible(w, 0, 0);
        const QRect seen = ShownPart(w, child);
        if (seen.width() < std::min(8, w->width()) || seen.height() < std::min(8, w->height()))
            out << QStringLiteral("%1: %2 cannot be brought into view (%3 of %4x%5 shown)")
                       .arg(where, Describe(w))
                       .arg(seen.isEmpty()
                                ? QStringLiteral("nothing")
                                : QStringLiteral("%1x%2").arg(seen.width()).arg(seen.height()))
                       .arg(w->width())
                       .arg(w->height());
    }
    return out;
}

// Every page of the active window's tab widgets in turn.
QStringList UnreachableOnEveryPage(CMainFrame& f, const QString& where) {
    CChildFrame* child = f.ActiveChild();
    QStringList out = Unreachable(f, child, where);
    for (QTabWidget* tabs : child->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            out << Unreachable(f, child, where + QStringLiteral(" / ") + tabs->tabText(i));
        }
        tabs->setCurrentIndex(was);
    }
    return out;
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlOfEveryFormCanBeReached_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Spanish") << 1; // longer words, wider buttons
    }
    void everyControlOfEveryFormCanBeReached() {
        QFETCH(int, language);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        GuiWorld w(FullServiceLevel, "ZB510", "Zevra B5", "400-470");
        w.Start(false, true);
        CMainFrame& f = w.Frame();
        w.App().lang.SelectLanguage(language, false);
        f.ApplyLanguage();
        f.showNormal();
        f.resize(WindowSize);
        QCoreApplication::processEvents();
        QVERIFY2(f.width() <= WindowSize.width() && f.height() <= WindowSize.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(f.width()).arg(f.height())));

        QStringList problems;
        std::set<int> opened;
        int forms = 0;
        for (QTreeWidgetItem* node : Nodes(f.Tree()->topLevelItem(0))) {
            const int command = node->data(0, Qt::UserRole).toInt();
            if (command == 0 || command == cmd::Embedded || !opened.insert(command).second)
                continue;
            Q_EMIT f.Tree()->itemDoubleClicked(node, 0);
            if (!f.ActiveChild())
                continue; // a group node: its forms are its children
            ++forms;
            QCoreApplication::processEvents();
            problems << UnreachableOnEveryPage(f, node->text(0));
            // The channel form's other look: the list.
            if (QPushButton* list = f.ActiveChild()->BarButton(ctl::BarListView);
                list && list->isVisible()) {
                list->click();
                QCoreApplication::processEvents();
                problems << UnreachableOnEveryPage(f, node->text(0) + QStringLiteral(" (list)"));
            }
            f.CloseAllWindows();
        }
        QVERIFY2(forms > 8, qPrintable(QString::number(forms)));
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv) {
    // Before the application object: the factor is read when the screens are made.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScaleTest.moc"
