/*
 * Sets up a separate desktop program for each test, along with the helpers that wait on the event
 * loop. The GuiWorld constructor prepares the temporary home: it copies the help pages, writes
 * Settings.ini with the model, level and port entries, points QSettings there, and installs a
 * message hook that records every box and answers it. Start must follow construction; it builds
 * CZevApp on that home, registers the ExtraViews makers and runs StartUp. WaitFor and PollModal
 * keep processing events, so a test can wait for deferred closes and answer modal dialogs that
 * block its own call.
 */
#include "GuiFixture.h"

#include "core/document/ConfigFile.h"
#include "core/language/IniFile.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>

#include <filesystem>

namespace zevguitest {

GuiWorld::GuiWorld(int level, const std::string& modelId, const std::string& modelName,
                   const std::string& range) {
    // With the error_code overload, a failed copy does not throw, so construction carries on even
    // without help pages.
    std::error_code ec;
    std::filesystem::copy(std::string(ZEV_TEST_BIN_DIR) + "/help", home.Path("help"),
                          std::filesystem::copy_options::recursive, ec);
    zev::CIniFile ini(home.Path("Settings.ini"));
    ini.WriteString("Setting", "ModelID", modelId);
    ini.WriteString("Setting", "ModelName", modelName);
    ini.WriteString("Setting", "FreqRange", range);
    ini.WriteString("Setting", "ComPort", "1");
    ini.WriteString("User Mode", "Level", std::to_string(level));
    // No port of this machine takes part: every number names a device that does not exist.
    for (int port = 1; port <= 16; ++port)
        ini.WriteString("Ports", "COM" + std::to_string(port),
                        home.Path("no-such-port-" + std::to_string(port)));
    // Redirecting QSettings keeps the settings and recent files inside the temporary home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(home.Path("qsettings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(home.Path("qsettings")));
    zev::gui::SetMessageHook([this](const zev::gui::MessageRequest& r) {
        messages.push_back(r.messageId);
        // A box that offers Yes gets the test's chosen answer; any other box gets Ok.
        if (r.buttons & QMessageBox::Yes)
            return answer;
        return QMessageBox::Ok;
    });
}

GuiWorld::~GuiWorld() {
    // The app is destroyed before the hook is cleared, so boxes shown during shutdown still reach
    // the hook, which refers to this object.
    app.reset();
    zev::gui::SetMessageHook({});
}

void GuiWorld::Start(bool simulate, bool show) {
    zev::gui::AppOptions options;
    options.home = home.Dir();
    options.simulate = simulate;
    options.simulateFast = true;
    options.splash = false;
    options.show = show;
    app = std::make_unique<zev::gui::CZevApp>(options);
    // The makers are registered before StartUp, so even the first windows use them.
    for (const auto& [viewClass, maker] : ExtraViews())
        app->views.Register(viewClass, maker);
    if (!app->StartUp())
        throw std::runtime_error("the program did not start");
}

zev::MemoryImage FileImage(const std::string& path) {
    zev::MemoryImage image{};
    // The image is filled with up to ImageSize bytes from the file.
    if (!zev::CConfigFile::ReadImage(path, nullptr, 0, nullptr, image.data(), zev::ImageSize,
                                     nullptr))
        throw std::runtime_error("unreadable " + path);
    return image;
}

std::vector<std::pair<zev::ViewClass, zev::gui::ViewMaker>>& ExtraViews() {
    // A function-local static that lives for the whole binary, so initTestCase registrations reach
    // every later GuiWorld.
    static std::vector<std::pair<zev::ViewClass, zev::gui::ViewMaker>> views;
    return views;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        // Each round processes events for at most 20 ms before checking done again. A condition
        // that already holds at the call returns true without processing anything.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void PollModal(std::function<bool(QWidget*)> fn, int attemptsLeft, std::shared_ptr<bool> armed) {
    // Each attempt runs 10 ms after the previous one. With WhenModal's 1500 attempts, the poll
    // lasts at least 15 s. The flag is shared with the caller: a handled dialog clears it, and a
    // cleared flag ends the chain.
    QTimer::singleShot(10, [fn, attemptsLeft, armed] {
        if (!*armed)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && fn(modal)) {
            *armed = false;
            return;
        }
        if (attemptsLeft > 0)
            PollModal(fn, attemptsLeft - 1, armed);
    });
}

} // namespace zevguitest
