#pragma once
// The splash window of the start-up: the JPEG of the language from the program directory.
// After 1.5 s the main window appears maximised, after 2.5 s more the splash closes; a key or
// a mouse button closes it at once and shows the main window if it is not shown yet.

#include <QSplashScreen>

namespace zev::gui {

// Shows a window maximised; it also fills the screen where no window manager maximises it.
void ShowMaximised(QWidget* window);
// Set on a window whose remembered geometry was restored: it is shown as it was left.
inline constexpr const char* RestoredLayoutProperty = "zevRestoredLayout";

class CSplash : public QSplashScreen {
    Q_OBJECT
public:
    // Shows the splash (or, without an image, the main window at once). The splash deletes
    // itself when it closes.
    static void Run(const QString& imagePath, QWidget* mainWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CSplash(const QPixmap& pixmap, QWidget* mainWindow);
    void ShowMain();
    void Dismiss();
    QWidget* m_main;
    bool m_mainShown = false;
};

} // namespace zev::gui
