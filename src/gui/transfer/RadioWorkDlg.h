#pragma once
// CRadioWorkDlg: radio work (the service tools, the embedded messages) in the look of the
// transfer dialog. The job
// runs on a worker thread as soon as the dialog is shown; its reports (the port being tried,
// the progress) reach the dialog as blocking queued calls, so the window keeps painting.
// Cancel stops the port search; once blocks move it waits for the end. The dialog ends when
// the job does: accepted when `JobDone` says so (by default: unless the search was stopped),
// otherwise rejected. The caller, or `JobDone`, shows the messages on the UI thread.
//
// RunRadioWork runs a short exchange (one tune value, the transmitter) on a worker thread
// while the calling window is disabled and keeps painting.

#include "transfer/Transfer.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CRadioWorkDlg : public QDialog {
    Q_OBJECT
public:
    using Job = std::function<void(ITransferObserver& observer)>;
    // `title`: the window title; `write`: the progress reads "Writing".
    CRadioWorkDlg(Job job, const QString& title, bool write, const CLanguage& lang,
                  QWidget* parent);
    ~CRadioWorkDlg() override;

    bool Running() const { return m_thread != nullptr; }
    QLabel* Status() const { return m_status; }
    QProgressBar* Progress() const { return m_progress; }
    QPushButton* CancelButton() const { return m_cancel; }

    void reject() override;

Q_SIGNALS:
    void portShown(int port, const QString& text);

protected:
    // On the UI thread once the job's thread ended: true accepts the dialog.
    virtual bool JobDone() { return !m_stop; }
    // The observer the job reports to (for a job object made before the dialog starts).
    ITransferObserver& WorkObserver();
    // Stops the port search and waits for the job: a derived dialog whose members the job
    // uses calls it in its destructor.
    void StopAndWait();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Observer;
    void Start();
    void ShowAttempt(int port, const QString& device);
    void ShowProgress(int percent);
    void Finish();

    Job m_job;
    const CLanguage& m_lang;
    std::unique_ptr<Observer> m_observer;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    bool m_started = false;
    bool m_finished = false;
    QString m_progressText;
    QString m_portText;

    QProgressBar* m_progress;
    QLabel* m_status;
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
