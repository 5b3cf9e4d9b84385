#pragma once
// CRadioWorkDlg: the one worker dialog of radio work: a transfer (CTransferDlg), the service
// tools, the embedded messages. The job runs on a worker thread, as soon as the dialog is
// shown or, in a dialog with an OK button, when OK starts it; its reports (the port being
// tried, the progress) reach the dialog as blocking queued calls, so the window keeps
// painting. Cancel stops the port search; once blocks move it waits for the end. What happens
// when the job ends is `JobDone`'s to say (by default: accepted unless the search was
// stopped); the caller, or `JobDone`, shows the messages on the UI thread.
//
// RunRadioWork runs a short exchange (one tune value, the transmitter) on a worker thread
// while the calling window is disabled and keeps painting.

#include "core/transfer/Transfer.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QVBoxLayout;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CRadioWorkDlg : public QDialog {
    Q_OBJECT
public:
    using Job = std::function<void(ITransferObserver& observer)>;
    // Runs `job` as soon as the dialog is shown; `title`: the window title. The progress reads
    // as a read or a write by the message of each report.
    CRadioWorkDlg(Job job, const QString& title, const CLanguage& lang, QWidget* parent);
    ~CRadioWorkDlg() override;

    bool Running() const { return m_thread != nullptr; }
    QLabel* Status() const { return m_status; }
    QProgressBar* Progress() const { return m_progress; }
    QPushButton* OkButton() const { return m_ok; } // null in a dialog that starts when shown
    QPushButton* CancelButton() const { return m_cancel; }

    void reject() override;

Q_SIGNALS:
    void portShown(int port, const QString& text);

protected:
    enum class StartOn { Shown, Ok };
    // With StartOn::Ok the dialog has an OK button (the default one) and waits; the derived
    // dialog connects it and calls StartJob.
    CRadioWorkDlg(Job job, const QString& title, const CLanguage& lang, QWidget* parent,
                  StartOn start);

    enum class WorkEnd {
        Accept,
        Reject,
        Again, // the dialog stays, OK and Cancel enabled again: nothing was started
    };
    // On the UI thread once the job's thread ended.
    virtual WorkEnd JobDone() { return m_stop ? WorkEnd::Reject : WorkEnd::Accept; }
    // Starts the job on its thread (nothing while one runs); OK is disabled meanwhile.
    void StartJob();
    // A row of the dialog's own between the progress bar and the buttons.
    void AddRow(QWidget* row);
    const CLanguage& Lang() const { return m_lang; }
    // The observer the job reports to (for a job object made before the dialog starts).
    ITransferObserver& WorkObserver();
    // Stops the port search and waits for the job: a derived dialog whose members the job
    // uses calls it in its destructor.
    void StopAndWait();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Observer;
    void ShowAttempt(int port, const QString& device);
    void ShowProgress(int message, int percent);
    void Finish();

    Job m_job;
    const CLanguage& m_lang;
    const StartOn m_startOn;
    std::unique_ptr<Observer> m_observer;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    bool m_started = false;
    bool m_finished = false;
    // Looked up when the dialog is made: the worker must find the dialog idle.
    QString m_readText;   // control text 1604
    QString m_writeText;  // control text 1605
    QString m_portText;   // message text 2231
    QString m_searchText; // message text: "Looking for the radio on %s"

    QVBoxLayout* m_layout;
    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel;
};

// Runs `work` on a worker thread; `owner` is disabled and shows the busy cursor meanwhile,
// and the event loop keeps running. Returns when the work is done.
void RunRadioWork(QWidget* owner, const std::function<void()>& work);
// A RunRadioWork is under way (on the UI thread: its loop runs timers meanwhile).
bool RadioWorkRunning();

// A menu text as a window title: without the mnemonic '&' and a trailing "...".
QString MenuTitle(const std::string& menuText);

} // namespace zev::gui
