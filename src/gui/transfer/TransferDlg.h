#pragma once
// CTransferDlg: the read and write dialog (template 1601). Nothing happens until OK; then the
// core transfer runs on a worker thread whose reports reach the dialog as blocking queued
// calls, so the window keeps painting during the port search and shows which port it tries.
// The dialog ends with OK only when the transfer completed; the caller then applies the
// result. The worker reads the settings and never writes them.

#include "transfer/Transfer.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace zev {
class CLanguage;
} // namespace zev

namespace zev::gui {

enum class TransferMode { Read = 0, Write = 1 };

class CTransferDlg : public QDialog {
    Q_OBJECT
public:
    CTransferDlg(TransferMode mode, const CLanguage& lang, const CPortMap& ports, QWidget* parent);
    ~CTransferDlg() override;

    // A write sends this image (packed by the caller); without it OK does nothing.
    void SetImageToWrite(const MemoryImage& image) { m_image = image; }
    // The write reads back what it wrote and compares (the "Verify after writing" box, which
    // only a write dialog has).
    void SetVerify(bool on);
    bool VerifyChecked() const;
    // The link of the transfer hands its frames to `observer` (the serial trace; null: none).
    void SetFrameObserver(IFrameObserver* observer) { m_frames = observer; }

    // OK: find the radio and start the transfer.
    void Start();
    bool Running() const { return m_thread != nullptr; }
    const TransferResult& Result() const {
        return m_mode == TransferMode::Read ? static_cast<const TransferResult&>(m_read) : m_write;
    }
    const ReadResult& ReadOutcome() const { return m_read; }
    const WriteResult& WriteOutcome() const { return m_write; }

    QProgressBar* Progress() const { return m_progress; }
    QLabel* Status() const { return m_status; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QCheckBox* VerifyBox() const { return m_verify; } // null in a read dialog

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
    const CLanguage& m_lang;
    const CPortMap& m_ports;
    std::optional<MemoryImage> m_image;
    IFrameObserver* m_frames = nullptr;
    std::unique_ptr<Observer> m_observer;
    std::unique_ptr<CTransfer> m_transfer;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    ReadResult m_read;
    WriteResult m_write;
    QString m_progressText; // control text 1604 or 1605
    QString m_portText;
    QString m_searchText; // "Looking for the radio on %s"
    QString m_verifyText; // control text 1604: a write's verify reads

    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QCheckBox* m_verify = nullptr;
};

} // namespace zev::gui
