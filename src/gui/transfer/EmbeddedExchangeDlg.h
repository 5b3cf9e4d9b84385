#pragma once
// CEmbeddedExchangeDlg: the embedded-message exchange with the radio, in the look of the
// transfer dialog. It starts as soon as it is shown: the core exchange runs on a worker thread
// whose reports reach the dialog as blocking queued calls, so the window keeps painting and
// shows the port being tried. Cancel stops the port search; once pieces move it waits for
// the end. The dialog ends with OK only when the exchange completed; the caller then applies
// the result. Every failure is shown here and changes nothing.

#include "transfer/EmbeddedExchange.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace zev::gui {

class CEmbeddedExchangeDlg : public QDialog {
    Q_OBJECT
public:
    CEmbeddedExchangeDlg(EmbeddedKind kind, const EmbeddedArea& area, const CLanguage& lang,
                         const CPortMap& ports, QWidget* parent);
    ~CEmbeddedExchangeDlg() override;

    bool Running() const { return m_thread != nullptr; }
    const EmbeddedResult& Result() const { return m_result; }
    QLabel* Status() const { return m_status; }
    QProgressBar* Progress() const { return m_progress; }
    QPushButton* CancelButton() const { return m_cancel; }

    void reject() override;

Q_SIGNALS:
    void portShown(int port, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Observer;
    void Start();
    void ShowAttempt(int port, const QString& device);
    void ShowProgress(int percent);
    void Finish();

    EmbeddedKind m_kind;
    EmbeddedArea m_area;
    const CLanguage& m_lang;
    const CPortMap& m_ports;
    std::unique_ptr<Observer> m_observer;
    std::unique_ptr<CEmbeddedExchange> m_exchange;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    bool m_started = false;
    EmbeddedResult m_result;
    QString m_progressText;
    QString m_portText;

    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_cancel;
};

} // namespace zev::gui
