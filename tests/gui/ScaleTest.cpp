// Every form within reach on a scaled screen: at QT_SCALE_FACTOR=2 a main window of 1600×1000
// device pixels is 800×500, smaller than several forms and the record bar. Each form of the
// tree (every page of a sheet, the channel list too) is opened, and every enabled control is
// scrolled into view and must then lie inside the window. The factor is set before the
// application object exists, so this test has its own main().

#include "GuiFixture.h"

#include "language/Language.h"
#include "language/TextIds.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/NavTree.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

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

// The controls of the window now shown that cannot be brought into the main window's view.
QStringList Unreachable(CMainFrame& f, CChildFrame* child, const QString& where) {
    QStringList out;
    QScrollArea* scroll = child->ScrollArea();
    QWidget* viewport = scroll->viewport();
    const QRect inFrame(viewport->mapTo(&f, QPoint(0, 0)), viewport->size());
    if (!f.rect().contains(inFrame))
        out << QStringLiteral("%1: the form's area lies outside the window").arg(where);
    for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(scroll->widget()) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QScrollBar*>(w) ||
            qobject_cast<QScrollArea*>(w) || InsideItemView(w, scroll->widget()))
            continue;
        scroll->ensureWidgetVisible(w, 0, 0);
        const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
        const QRect seen = r.intersected(viewport->rect());
        // A control that fits is shown whole; a larger one (a table) at least in part.
        const bool fits = w->width() <= viewport->width() && w->height() <= viewport->height();
        const bool ok =
            fits ? viewport->rect().contains(r) : seen.width() >= 16 && seen.height() >= 16;
        if (!ok)
            out << QStringLiteral("%1: %2 at %3,%4 %5x%6, view %7x%8")
                       .arg(where, Describe(w))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(viewport->width())
                       .arg(viewport->height());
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
        for (QTreeWidgetItem* node : Nodes(f.Tree()->topLevelItem(0))) {
            const int command = node->data(0, Qt::UserRole).toInt();
            if (command == 0 || command == cmd::Embedded || !opened.insert(command).second)
                continue;
            Q_EMIT f.Tree()->itemDoubleClicked(node, 0);
            QVERIFY2(f.ActiveChild(), qPrintable(node->text(0)));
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
        QVERIFY(opened.size() > 8);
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
