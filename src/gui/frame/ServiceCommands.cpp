#include "gui/frame/ServiceCommands.h"

#include "core/document/Document.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/UndoHistory.h"
#include "core/store/ModelCatalog.h"
#include "core/transfer/ServiceSession.h"
#include "core/util/TextFormat.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ZevApp.h"
#include "gui/service/BaseBandDlg.h"
#include "gui/service/FactoryDlg.h"
#include "gui/service/TuningDlg.h"
#include "gui/transfer/RadioWorkDlg.h"

namespace zev::gui {

namespace {

// The session keeps one observer for its life; each worker dialog lends it its own.
class ForwardObserver : public ITransferObserver {
public:
    ITransferObserver* to = nullptr;
    bool OnPortAttempt(const PortAttempt& attempt) override {
        return to ? to->OnPortAttempt(attempt) : true;
    }
    void OnProgress(int message, int percent) override {
        if (to)
            to->OnProgress(message, percent);
    }
};

struct Service {
    ForwardObserver forward;
    CServiceSession session;
    explicit Service(CZevApp& app) : session(app.lang, app.ports, forward) {
        session.Link().SetFrameObserver(app.FrameObserver());
    }
    // Leaves service mode on a worker thread, the window painting meanwhile.
    void Leave(QWidget* owner) {
        RunRadioWork(owner, [this] { session.LeaveService(); });
    }
};

void ShowFailure(QWidget* parent, const CLanguage& lang, const TransferResult& r) {
    if (r.state == TransferState::Stopped || r.messageId == 0)
        return;
    if (r.messageId == msg::WriteFailedAt || r.messageId == msg::ReadFailedAt)
        ShowMessageId(parent, lang, r.messageId, {r.address});
    else if (r.messageId == msg::BandMismatch)
        ShowMessageId(parent, lang, r.messageId, {r.rangeText}, QMessageBox::Ok, MsgIcon::Warning);
    else
        ShowMessageId(parent, lang, r.messageId);
}

std::array<QString, 5> Texts(const std::array<std::string, 5>& texts) {
    std::array<QString, 5> out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        out[i] = ToQ(texts[i]);
    return out;
}

} // namespace

void CServiceCommands::WriteTuneData() {
    const CLanguage& lang = m_app.lang;
    MemoryImage image;
    m_app.doc->PrepareTuneDataWrite(image);
    Service s(m_app);
    ServiceResult result;
    CRadioWorkDlg dlg(
        [&](ITransferObserver& observer) {
            s.forward.to = &observer;
            result = s.session.WriteTuneData(image);
            s.forward.to = nullptr;
        },
        MenuTitle(lang.ControlText(cmd::WriteTuneData)), lang, m_frame);
    dlg.exec();
    if (result.identified)
        m_app.doc->AfterServiceConnect(result.radio, result.modelChanged, result.port);
    if (result.ok())
        ShowMessageId(m_frame, lang, result.messageId, {}, QMessageBox::Ok, MsgIcon::Information);
    else
        ShowFailure(m_frame, lang, result);
}

namespace {

// Connects for a service dialog; the document takes the radio's identity. False when the
// radio was not found or refused (the message is shown).
bool Connect(CZevApp& app, QWidget* frame, Service& s, ServiceMode mode, const QString& title) {
    ServiceResult result;
    CRadioWorkDlg dlg(
        [&](ITransferObserver& observer) {
            s.forward.to = &observer;
            result = s.session.ConnectForService(mode);
            s.forward.to = nullptr;
        },
        title, app.lang, frame);
    dlg.exec();
    if (!result.ok()) {
        ShowFailure(frame, app.lang, result);
        return false;
    }
    // A radio of another model would replace unsaved edits: No keeps them, and the session
    // ends here (mode 1 as the session goes).
    return app.doc->AfterServiceConnect(result.radio, result.modelChanged, result.port);
}

// The base-band dialog on the session's link; a changed block is one undo step. Opened from the
// tuning list, a failed exchange switches the adjustment's transmitter off before its message.
void RunBaseBand(CZevApp& app, Service& s, QWidget* parent, CTuningDlg* tuning = nullptr) {
    CBaseBandDlg dlg(s.session.Link(), app.store.TuneData().Buffer(), app.lang, parent);
    if (tuning)
        dlg.beforeFailureMessage = [tuning, &dlg] { tuning->SwitchOffFirst(&dlg); };
    dlg.exec();
    if (std::equal(dlg.Block().Buffer(), dlg.Block().Buffer() + dlg.Block().Size(),
                   app.store.TuneData().Buffer()))
        return;
    CUndoScope step(app.undo, MenuTitle(app.lang.ControlText(ctl::BaseBandDlg)).toStdString());
    app.store.TuneData().CopyIn(dlg.Block().Buffer());
    app.undo.RecordStep();
}

} // namespace

void CServiceCommands::Adjustment() {
    const CLanguage& lang = m_app.lang;
    Service s(m_app);
    if (!Connect(m_app, m_frame, s, ServiceMode::Tune, MenuTitle(lang.ControlText(ctl::TuningDlg))))
        return;
    {
        CAdjustSession adjust(s.session.Link());
        const TestFreqTexts points = m_app.store.TestFreq().LoadTexts();
        CTuningDlg dlg(adjust, Texts(points.pointRx), Texts(points.pointTx), lang, m_frame);
        dlg.currentTuneData = [this] {
            TuneDataBytes block{};
            m_app.store.TuneData().CopyOut(block.data());
            return block;
        };
        dlg.takeTuneData = [this](const TuneDataBytes& block) {
            CUndoScope step(m_app.undo,
                            MenuTitle(m_app.lang.ControlText(ctl::TuningDlg)).toStdString());
            m_app.store.TuneData().CopyIn(block.data());
            m_app.undo.RecordStep();
        };
        dlg.baseBand = [this, &s, &dlg] { RunBaseBand(m_app, s, &dlg, &dlg); };
        dlg.exec();
        // The dialogs switched the transmitter off; this is the last word before mode 1.
        TransmitResult off;
        RunRadioWork(m_frame, [&] { off = adjust.Close(); });
        // Mode 1 before any box: the radio does not wait for the user.
        s.Leave(m_frame);
        if (off.messageId != 0 && !dlg.Warned())
            ShowMessageId(m_frame, lang, off.messageId, {}, QMessageBox::Ok, MsgIcon::Warning);
    }
}

void CServiceCommands::BaseBand() {
    Service s(m_app);
    if (!Connect(m_app, m_frame, s, ServiceMode::Write,
                 MenuTitle(m_app.lang.ControlText(ctl::BaseBandDlg))))
        return;
    RunBaseBand(m_app, s, m_frame);
    s.Leave(m_frame);
}

namespace {

// The catalogue's question about a range it does not know, as a Yes/No box.
class RangeQuestion : public IRangeQuestion {
public:
    RangeQuestion(QWidget* parent, const CLanguage& lang) : m_parent(parent), m_lang(lang) {}
    bool AskAddRange(const std::string& question) override {
        return ShowText(m_parent, m_lang, 0, ToQ(question), QMessageBox::Yes | QMessageBox::No,
                        MsgIcon::Question) == QMessageBox::Yes;
    }

private:
    QWidget* m_parent;
    const CLanguage& m_lang;
};

} // namespace

void CServiceCommands::FactoryMode() {
    const CLanguage& lang = m_app.lang;
    const ModelIdentity before = lang.Model();
    RadioInfoBytes info{};
    m_app.store.RadioInfo().CopyOut(info.data());
    CFactoryDlg dlg(info, before.radioVersion, before.modelId, lang, m_app.ports,
                    m_app.FrameObserver(), m_frame);
    dlg.exec();
    CUndoScope step(m_app.undo, MenuTitle(lang.ControlText(ctl::FactoryDlg)).toStdString());
    RangeQuestion question(m_frame, lang);
    m_app.doc->ApplyFactoryChanges(dlg.Changes(), dlg.Block(), question);
    m_app.undo.RecordStep();
}

} // namespace zev::gui
