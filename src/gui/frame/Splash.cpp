/*
 * Run either shows the main window directly, when the image does not load, or starts a
 * self-deleting splash whose two chained timers first show the main window and then dismiss the
 * splash. Key and mouse presses dismiss it early.
 */
#include "gui/frame/Splash.h"

#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace zev::gui {

void ShowMaximised(QWidget* window) {
    // A window that was given back the size and place it was left with keeps them.
    if (window->property(RestoredLayoutProperty).toBool()) {
        window->show();
        return;
    }
    if (QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

void CSplash::Run(const QString& imagePath, QWidget* mainWindow) {
    QPixmap pixmap(imagePath);
    if (pixmap.isNull()) {
        ShowMaximised(mainWindow);
        return;
    }
    auto* splash = new CSplash(pixmap, mainWindow);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // The splash is each timer's context, so once it has closed and been deleted the pending calls
    // are dropped.
    QTimer::singleShot(1500, splash, [splash] {
        splash->ShowMain();
        QTimer::singleShot(2500, splash, [splash] { splash->Dismiss(); });
    });
}

CSplash::CSplash(const QPixmap& pixmap, QWidget* mainWindow)
    : QSplashScreen(pixmap, Qt::WindowStaysOnTopHint), m_main(mainWindow) {}

// Both the first timer and a later Dismiss call this, and the flag makes sure the main window is
// shown only once; raise keeps the splash above the window that just appeared.
void CSplash::ShowMain() {
    if (m_mainShown)
        return;
    m_mainShown = true;
    ShowMaximised(m_main);
    raise();
}

void CSplash::Dismiss() {
    ShowMain();
    close();
}

void CSplash::keyPressEvent(QKeyEvent*) {
    Dismiss();
}

void CSplash::mousePressEvent(QMouseEvent*) {
    Dismiss();
}

} // namespace zev::gui
