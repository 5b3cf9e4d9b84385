#pragma once
// CTransferDlg: the read and write dialog (template 1601). Nothing happens until OK; then the
// core transfer runs on a worker thread whose reports reach the dialog as blocking queued
// calls, so the window keeps painting during the port search and shows which port it tries.
// The dialog ends with OK only when the transfer completed.

#include "transfer/Transfer.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace zev {
class CLanguage;
class CParamStore;
} // namespace zev

namespace zev::gui {

enum class TransferMode { Read = 0, Write = 1 };

class CTransferDlg : public QDialog {
    Q_OBJECT
public:
    CTransferDlg(TransferMode mode, CLanguage& lang, const CPortMap& ports, QWidget* parent);
    ~CTransferDlg() override;

    void SetReadBuffer(MemoryImage* buffer) { m_buffer = buffer; }
    void SetStore(CParamStore* store) { m_store = store; }

    // OK: find the radio and start the transfer.
    void Start();
    bool Running() const { return m_thread != nullptr; }
    const TransferResult& Result() const { return m_result; }

    QProgressBar* Progress() const { return m_progress; }
    QLabel* Status() const { return m_status; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void reject() override;

Q_SIGNALS:
    // The port the search tries now, as the dialog shows it.
    void portShown(int port, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Observer;
    // Called from the worker, on the dialog's thread.
    void ShowAttempt(int port, const QString& device);
    void ShowProgress(int message, int percent);
    void Finish();

    TransferMode m_mode;
    CLanguage& m_lang;
    const CPortMap& m_ports;
    MemoryImage* m_buffer = nullptr;
    CParamStore* m_store = nullptr;
    std::unique_ptr<Observer> m_observer;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    TransferResult m_result;
    QString m_progressText; // control text 1604 or 1605
    QString m_portText;     // message text 2231

    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace zev::gui
