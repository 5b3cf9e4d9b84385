/*
 * Runs a radio job on a QThread and mirrors its reports in a status label and progress bar. The
 * nested Observer is the job's only link to the dialog: each report is posted to the dialog's
 * thread as a blocking queued call, so the worker waits until the label shows it. The atomic
 * m_stop is the only state the worker reads directly; reject and StopAndWait set it, and the port
 * search sees it at its next attempt. When the thread ends, Finish drops it and lets JobDone
 * choose between accepting, rejecting and staying open. RunRadioWork runs short work without a
 * dialog by spinning a local event loop until the thread ends.
 */
#include "gui/transfer/RadioWorkDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/util/TextFormat.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace zev::gui {

class CRadioWorkDlg::Observer : public ITransferObserver {
public:
    explicit Observer(CRadioWorkDlg& dlg) : m_dlg(dlg) {}
    // m_stop is checked before and after the blocking call, so a Cancel pressed while the label
    // was being updated makes this attempt report false.
    bool OnPortAttempt(const PortAttempt& attempt) override {
        if (m_dlg.m_stop)
            return false;
        QString device = ToQ(attempt.devicePath);
        int port = attempt.port;
        // The attempt's fields are copied into locals first, so the lambda captures values and
        // never the worker's attempt object.
        QMetaObject::invokeMethod(
            &m_dlg, [this, port, device] { m_dlg.ShowAttempt(port, device); },
            Qt::BlockingQueuedConnection);
        return !m_dlg.m_stop;
    }
    void OnProgress(int message, int percent) override {
        QMetaObject::invokeMethod(
            &m_dlg, [this, message, percent] { m_dlg.ShowProgress(message, percent); },
            Qt::BlockingQueuedConnection);
    }

private:
    CRadioWorkDlg& m_dlg;
};

CRadioWorkDlg::CRadioWorkDlg(Job job, const QString& title, const CLanguage& lang, QWidget* parent)
    : CRadioWorkDlg(std::move(job), title, lang, parent, StartOn::Shown) {}

CRadioWorkDlg::CRadioWorkDlg(Job job, const QString& title, const CLanguage& lang, QWidget* parent,
                             StartOn start)
    : QDialog(parent), m_job(std::move(job)), m_lang(lang), m_startOn(start),
      m_observer(std::make_unique<Observer>(*this)), m_layout(new QVBoxLayout(this)),
      m_progress(new QProgressBar(this)), m_status(new QLabel(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    SetControlId(m_progress, 1611);
    SetControlId(m_status, ctl::TransferStatus);
    SetControlId(m_cancel, ctl::ButtonCancel);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status->setWordWrap(true);
    // Room for two wrapped lines, so a long port text does not make the dialog grow while it runs.
    m_status->setMinimumHeight(m_status->fontMetrics().height() * 2 + 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Only the StartOn::Ok variant gets an OK button; otherwise m_ok stays null and every use of
    // it is guarded.
    if (start == StartOn::Ok) {
        m_ok = new QPushButton(QStringLiteral("OK"), this);
        SetControlId(m_ok, ctl::ButtonOk);
        m_ok->setDefault(true);
        buttons->addWidget(m_ok);
    }
    buttons->addWidget(m_cancel);
    // The spacing and the button row must stay the last two items of the layout: AddRow counts on
    // it.
    m_layout->addWidget(m_status);
    m_layout->addWidget(m_progress);
    m_layout->addSpacing(6);
    m_layout->addLayout(buttons);
    setMinimumWidth(440);

    ApplyTexts(this, ctl::ReadTitle, lang);
    setWindowTitle(title);
    m_readText = ToQ(lang.ControlText(ctl::ReadProgress));
    m_writeText = ToQ(lang.ControlText(ctl::WriteProgress));
    m_portText = ToQ(lang.MessageText(msg::ComPortPane));
    m_searchText = ToQ(lang.MessageText(msg::SearchingPort));
    // Cancel goes through reject, which decides whether the dialog may close yet.
    connect(m_cancel, &QPushButton::clicked, this, &CRadioWorkDlg::reject);
}

CRadioWorkDlg::~CRadioWorkDlg() {
    StopAndWait();
}

void CRadioWorkDlg::StopAndWait() {
    // Set before waiting, so a job still searching ports ends at its next attempt instead of
    // running to the end.
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

ITransferObserver& CRadioWorkDlg::WorkObserver() {
    return *m_observer;
}

// With the base layout of status, progress, spacing and buttons, count() is 4 and the row goes in
// at 2; each further row also lands just before the spacing.
void CRadioWorkDlg::AddRow(QWidget* row) {
    // Above the spacing and the buttons.
    m_layout->insertWidget(m_layout->count() - 2, row);
}

void CRadioWorkDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; m_started keeps the job to one start, and the zero timer
    // starts it from the event loop after the show has been handled.
    if (m_startOn == StartOn::Shown && !m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &CRadioWorkDlg::StartJob);
    }
}

void CRadioWorkDlg::StartJob() {
    if (m_thread)
        return;
    if (m_ok)
        m_ok->setEnabled(false);
    // Cleared on each start, so a Cancel from an earlier try that ended in WorkEnd::Again does not
    // stop the new one.
    m_stop = false;
    m_progress->setValue(0);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_thread.reset(QThread::create([this] { m_job(*m_observer); }));
    // The dialog lives on the UI thread, so Finish runs there, queued after the worker ended.
    connect(m_thread.get(), &QThread::finished, this, &CRadioWorkDlg::Finish);
    m_thread->start();
}

void CRadioWorkDlg::ShowAttempt(int port, const QString& device) {
    // "Looking for the radio on COM3 (/dev/ttyUSB2)"; a device without a number by its path.
    QString where = port == 0 ? device : ToQ(FormatText(FromQ(m_portText), {port}));
    if (port != 0 && !device.isEmpty())
        where += QStringLiteral(" (%1)").arg(device);
    m_status->setText(ToQ(FormatText(FromQ(m_searchText), {FromQ(where)})));
    // The signal carries the finished label text, not the raw device.
    Q_EMIT portShown(port, m_status->text());
}

void CRadioWorkDlg::ShowProgress(int message, int percent) {
    // From the first block on the work cannot be stopped.
    m_cancel->setEnabled(false);
    // A write's verify reads: its progress says so.
    const QString& text = message == ReadProgressMessage ? m_readText : m_writeText;
    m_status->setText(ToQ(FormatText(FromQ(text), {percent})) + QLatin1Char('%'));
    m_progress->setValue(percent);
}

void CRadioWorkDlg::Finish() {
    // The thread is dropped before JobDone, so Running() is false and a reject reached from its
    // message boxes acts as on an idle dialog.
    m_thread.reset();
    m_finished = true;
    QApplication::restoreOverrideCursor();
    switch (JobDone()) {
    case WorkEnd::Accept:
        QDialog::accept();
        return;
    case WorkEnd::Reject:
        QDialog::reject();
        return;
    case WorkEnd::Again:
        // Nothing was started: the user may try again or cancel.
        m_status->setText(ToQ(m_lang.ControlText(ctl::TransferStatus)));
        if (m_ok)
            m_ok->setEnabled(true);
        m_cancel->setEnabled(true);
        return;
    }
}

void CRadioWorkDlg::reject() {
    // While the job runs the dialog never closes; once ShowProgress has disabled Cancel, the click
    // does nothing.
    if (m_thread) {
        // During the port search Cancel stops it; once blocks move it waits for the end.
        if (m_cancel->isEnabled())
            m_stop = true;
        return;
    }
    // A dialog that starts when shown closes only before it was shown or once the job ended.
    if (m_startOn == StartOn::Ok || !m_started || m_finished)
        QDialog::reject();
}

void CRadioWorkDlg::closeEvent(QCloseEvent* event) {
    // The window's close button while the job runs counts as Cancel and leaves the window open.
    if (m_thread) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

// "&Read from radio..." becomes "Read from radio"; every '&' is removed.
QString MenuTitle(const std::string& menuText) {
    QString title = ToQ(menuText);
    title.remove(QLatin1Char('&'));
    if (title.endsWith(QStringLiteral("...")))
        title.chop(3);
    return title.trimmed();
}

namespace {
int g_radioWork = 0; // RunRadioWork calls under way (nested ones count each)
} // namespace

// A RunRadioWork started from a timer inside another one's loop raises the count to 2; true until
// both returned.
bool RadioWorkRunning() {
    return g_radioWork > 0;
}

void RunRadioWork(QWidget* owner, const std::function<void()>& work) {
    ++g_radioWork;
    // Disabling the window takes the focus away; the control the user works with gets it back.
    // The window's own focus child counts even while another window is the active one.
    QPointer<QWidget> focus = owner ? owner->window()->focusWidget() : nullptr;
    if (!focus)
        focus = QApplication::focusWidget();
    // The earlier state is restored instead of enabling, so in nested calls on one owner only the
    // outer call enables it again.
    const bool wasEnabled = owner ? owner->isEnabled() : true;
    if (owner)
        owner->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create(work));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // Input to the disabled window is ignored; painting and timers go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop quits on finished; waiting makes sure the thread has returned before its object is
    // destroyed.
    thread->wait();
    --g_radioWork;
    QApplication::restoreOverrideCursor();
    if (owner)
        owner->setEnabled(wasEnabled);
    // The QPointer is null if the widget was deleted while the loop ran timers and painting.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

} // namespace zev::gui
