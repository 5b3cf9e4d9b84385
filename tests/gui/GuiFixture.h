#pragma once
// One desktop program per test: a temporary program directory with the shipped data, its
// settings, the recent-file list in a folder of its own, and every message box answered by
// the test and remembered.

#include "TestHome.h"
#include "core/store/MemoryMap.h"
#include "gui/base/ChildFrame.h"
#include "gui/base/MessageBox.h"
#include "gui/document/DlgFile.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ZevApp.h"

#include <QApplication>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zevguitest {

struct GuiWorld {
    explicit GuiWorld(int level = 0, const std::string& modelId = "ZX446A",
                      const std::string& modelName = "Zevra P4",
                      const std::string& range = "446-446");
    ~GuiWorld();
    GuiWorld(const GuiWorld&) = delete;
    GuiWorld& operator=(const GuiWorld&) = delete;

    // Starts the program (no splash, window not shown unless asked).
    void Start(bool simulate = false, bool show = false);
    zev::gui::CZevApp& App() { return *app; }
    zev::gui::CMainFrame& Frame() { return *app->frame; }

    // Message ids of every box shown, in order.
    std::vector<int> messages;
    // The answer to Yes/No and Yes/No/Cancel questions.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    zevtest::TestHome home;
    std::unique_ptr<zev::gui::CZevApp> app;
};

// Forms a test binary adds to (or puts in place of) the program's, registered by every
// GuiWorld before it starts.
std::vector<std::pair<zev::ViewClass, zev::gui::ViewMaker>>& ExtraViews();

// Answers the file dialogs with these paths, in order, and remembers what they were asked.
struct FileAnswers {
    std::vector<std::pair<zev::gui::CDlgFile::Mode, QString>> answers;
    QString comment;
    int asked = 0;
    std::vector<QString> started; // the path each dialog started with (folder and name)
    FileAnswers() {
        zev::gui::CDlgFile::SetHook(
            [this](zev::gui::CDlgFile::Mode mode, QString& path, QString& text) {
                ++asked;
                started.push_back(path);
                if (answers.empty() || answers.front().first != mode)
                    return false;
                path = answers.front().second;
                answers.erase(answers.begin());
                text = comment;
                return true;
            });
    }
    ~FileAnswers() { zev::gui::CDlgFile::SetHook({}); }
};

// The form of the active window when it is a T, else null.
template <class T> T* Active(zev::gui::CMainFrame& f) {
    zev::gui::CChildFrame* child = f.ActiveChild();
    return child ? qobject_cast<T*>(child->View()) : nullptr;
}

// The title of the active form's window.
inline QString Title(zev::gui::CMainFrame& f) {
    return f.ActiveChild()->parentWidget()->windowTitle();
}

// The image block of a configuration file; throws when the file cannot be read.
zev::MemoryImage FileImage(const std::string& path);

// Processes events until `done` holds; false when `ms` passed first.
bool WaitFor(const std::function<bool()>& done, int ms = 15000);

// Runs `fn` on the modal dialog of type T as soon as one is open (polling the event loop);
// used before a call that opens the dialog and blocks in it. The poll goes on for some seconds:
// where the dialog may not open at all, set the returned flag to false once the call is over,
// so the poll cannot take the next test's dialog (nor run `fn` after its captures are gone).
template <class T> std::shared_ptr<bool> WhenModal(std::function<void(T*)> fn);

void PollModal(std::function<bool(QWidget*)> fn, int attemptsLeft, std::shared_ptr<bool> armed);

template <class T> std::shared_ptr<bool> WhenModal(std::function<void(T*)> fn) {
    auto armed = std::make_shared<bool>(true);
    PollModal(
        [fn](QWidget* w) {
            if (auto* t = qobject_cast<T*>(w)) {
                fn(t);
                return true;
            }
            return false;
        },
        1500, armed);
    return armed;
}

} // namespace zevguitest
