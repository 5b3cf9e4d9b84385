// The frame's commands: File, radio transfers, the dialogs, help, Exit.

#include "core/document/ModelSelection.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/UndoHistory.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/HelpWindow.h"
#include "gui/base/MessageBox.h"
#include "gui/document/ModelDlg.h"
#include "gui/frame/AboutDlg.h"
#include "gui/frame/ChannelCsvUi.h"
#include "gui/frame/DocumentUi.h"
#include "gui/frame/LanguageDlg.h"
#include "gui/frame/LogPanes.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/PrintUi.h"
#include "gui/frame/ServiceCommands.h"
#include "gui/frame/ViewManager.h"
#include "gui/frame/ZevApp.h"
#include "gui/transfer/CommPortDlg.h"
#include "gui/transfer/TransferDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace zev::gui {

void CMainFrame::OnCommand(int id) {
    if (id >= cmd::RecentFile1 && id <= cmd::RecentFile4) {
        FileRecent(id - cmd::RecentFile1);
        return;
    }
    // Form commands are 32800-32899; the window and pane commands from 32900 on have rows of
    // their own below.
    if (id >= 32800 && id < cmd::WindowMinimise) {
        // A form command from the menu: the group nodes open their first record.
        int command = MenuOpenCommand(id);
        // The emergency form is a service form: below the full service level it has neither a
        // node nor a menu item, and its command opens nothing either.
        if (command == cmd::Emergency && RemovalsFor(m_app.lang).editMenu.count(command))
            return;
        m_views->OpenView(command, ToQ(ViewTitle(m_app.lang.ControlText(command))));
        return;
    }
    // A service command this user level does not have does nothing however it is asked for.
    if ((id == cmd::WriteTuneData || id == cmd::BaseBand || id == cmd::FactoryMode) &&
        RemovalsFor(m_app.lang).programMenu.count(id))
        return;
    switch (id) {
    case cmd::FileNew:
        FileNew();
        break;
    case cmd::FileOpen:
        FileOpen();
        break;
    case cmd::FileSave:
        FileSave();
        break;
    case cmd::FileSaveAs:
        FileSaveAs();
        break;
    case cmd::EditUndo:
        UndoRedo(false);
        break;
    case cmd::EditRedo:
        UndoRedo(true);
        break;
    case cmd::Print:
        m_printUi->Print();
        break;
    case cmd::PrintPreview:
        m_printUi->PrintPreview();
        break;
    case cmd::PrintSetup:
        m_printUi->PrintSetup();
        break;
    case cmd::ExportPdf:
        m_printUi->ExportPdf();
        break;
    case cmd::ImportChannels:
        ImportChannels(m_app, *m_views, this);
        break;
    case cmd::ExportChannels:
        ExportChannels(m_app, *m_views, this);
        break;
    case cmd::Exit:
        close();
        break;
    case cmd::ModelInfo:
        ModelInformation();
        break;
    case cmd::CommPort:
        CommPortDialog();
        break;
    case cmd::ReadRadio:
        ReadRadio();
        break;
    case cmd::WriteRadio:
        WriteRadio();
        break;
    case cmd::MemoryUpdate:
        MemoryUpdate();
        break;
    case cmd::WriteTuneData:
        // The document brings the image up to date before the radio is sought.
        CServiceCommands(m_app, this).WriteTuneData();
        break;
    case cmd::Adjustment:
        m_views->CommitFocus();
        CServiceCommands(m_app, this).Adjustment();
        break;
    case cmd::BaseBand:
        m_views->CommitFocus();
        CServiceCommands(m_app, this).BaseBand();
        break;
    case cmd::FactoryMode:
        m_views->CommitFocus();
        CServiceCommands(m_app, this).FactoryMode();
        break;
    case cmd::SerialTrace:
        ToggleSerialTrace();
        break;
    case cmd::Language:
        LanguageDialog();
        break;
    case cmd::TreeBar:
        m_treeDock->setVisible(m_treeDock->isHidden());
        break;
    case cmd::InvalidView:
        m_invalidDock->setVisible(m_invalidDock->isHidden());
        break;
    case cmd::LogView:
        m_logDock->setVisible(m_logDock->isHidden());
        break;
    case cmd::TabView:
        if (QTabBar* tabs = m_views->TabBar())
            tabs->setVisible(tabs->isHidden());
        break;
    case cmd::ViewToolbar:
        m_toolBar->setVisible(m_toolBar->isHidden());
        break;
    case cmd::ViewStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        break;
    case cmd::WindowCascade:
        m_views->Area()->cascadeSubWindows();
        break;
    case cmd::WindowTile:
        m_views->Area()->tileSubWindows();
        break;
    case cmd::CloseAll:
        m_views->CloseAllWindows();
        break;
    case cmd::CloseAllButThis:
        m_views->CloseAllButActive();
        break;
    case cmd::WindowMinimise:
    case cmd::WindowRestore:
    case cmd::WindowMaximise:
    case cmd::WindowClose:
        if (QMdiSubWindow* active = m_views->Area()->currentSubWindow())
            m_views->RunTabCommand(id, active);
        break;
    case cmd::HelpTopics:
        ShowHelp(0);
        break;
    case cmd::About:
        About();
        break;
    default:
        break; // commands of later tools, and ids without a row, do nothing
    }
    UpdateMenuChecks();
}

// ---- File ----

void CMainFrame::FileNew() {
    m_app.doc->New();
}

void CMainFrame::FileOpen() {
    m_app.doc->Open();
}

void CMainFrame::FileSave() {
    m_app.doc->Save();
}

void CMainFrame::FileSaveAs() {
    m_app.doc->SaveAs();
}

void CMainFrame::FileRecent(int index) {
    if (index < 0 || index >= m_app.recentFiles.size())
        return;
    m_app.doc->OpenRecent(FromQ(m_app.recentFiles[index]));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (printPreviewActive || m_destroying) {
        event->accept();
        return;
    }
    auto closeNow = [&] {
        m_help->close();
        // Saved while the window is still there to say that it failed.
        if (!m_app.SaveSettings())
            ShowWriteFailed(this, m_app.lang, msg::SettingsSaveFailed);
        event->accept();
    };
    // Nothing to save (a value still in its edit counts): Exit closes without a question.
    m_views->CommitFocus();
    m_app.undo.RecordStep();
    if (!m_app.undo.IsModified()) {
        closeNow();
        return;
    }
    auto answer =
        ShowMessageId(this, m_app.lang, msg::ConfirmExitSave, {},
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, MsgIcon::Warning);
    // Yes closes only when the save went through: a refused or cancelled save keeps the edits.
    if (answer == QMessageBox::No || (answer == QMessageBox::Yes && m_app.doc->SaveForExit())) {
        closeNow();
        return;
    }
    event->ignore();
}

void CMainFrame::About() {
    CAboutDlg dlg(m_app.lang, this);
    dlg.exec();
}

// ---- Radio ----

void CMainFrame::ReadRadio() {
    // The radio's configuration will replace the one in the tool.
    if (!m_app.doc->ConfirmReplace())
        return;
    CTransferDlg dlg(TransferMode::Read, m_app.lang, m_app.ports, this);
    dlg.SetFrameObserver(m_app.FrameObserver());
    if (dlg.exec() != QDialog::Accepted)
        return;
    const ReadResult& result = dlg.ReadOutcome();
    const ReadFindings found = m_app.doc->AfterRead(result.image, result.radio, result.port);
    m_app.KeepBackup(result.image.data());
    if (found.Any()) {
        // Said once, after the read: the log lists the settings to correct.
        ShowInvalidLog();
        ShowText(this, m_app.lang, found.erased ? msg::RadioErased : msg::ReadUnsetFields,
                 ToQ(ReadFindingsText(found, m_app.lang)), QMessageBox::Ok, MsgIcon::Warning);
    }
}

void CMainFrame::WriteRadio() {
    MemoryImage image;
    if (!m_app.doc->PrepareWrite(image))
        return;
    CTransferDlg dlg(TransferMode::Write, m_app.lang, m_app.ports, this);
    dlg.SetFrameObserver(m_app.FrameObserver());
    dlg.SetImageToWrite(image);
    dlg.SetVerify(m_app.lang.VerifyAfterWriteSetting());
    const int answer = dlg.exec();
    m_app.lang.RememberVerifyAfterWrite(dlg.VerifyChecked());
    if (answer != QDialog::Accepted)
        return;
    const WriteResult& result = dlg.WriteOutcome();
    m_app.doc->AfterWrite(result.stamp, result.port);
}

void CMainFrame::CommPortDialog() {
    CCommPortDlg dlg(m_app.lang, m_app.ports, m_app.lang.ComPort(), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_app.lang.Settings().SetComPort(dlg.SelectedPort());
    RefreshStatusBar();
    statusBar()->showMessage(
        ToQ(FormatText(m_app.lang.MessageText(msg::ComPortPane), {m_app.lang.ComPort()})), 3000);
}

// On: a new trace in a dated file of the data folder's traces/, and the status bar says where.
// Off: the file is closed and the status bar names it once more.
void CMainFrame::ToggleSerialTrace() {
    const CLanguage& lang = m_app.lang;
    if (m_app.trace) {
        const std::string path = m_app.trace->Path();
        // The trace is put in place now; one that could not be written whole says why.
        const bool kept = m_app.trace->Finish();
        const std::string why = m_app.trace->Error();
        m_app.trace.reset();
        if (!kept)
            ShowText(this, lang, msg::TraceFailed,
                     ToQ(FormatText(lang.MessageText(msg::TraceFailed), {path}) + "\n\n" + why),
                     QMessageBox::Ok, MsgIcon::Warning);
        else
            statusBar()->showMessage(ToQ(FormatText(lang.MessageText(msg::TraceEnded), {path})));
        UpdateMenuChecks();
        return;
    }
    const std::string path = m_app.TraceDir() + DatedTraceName();
    auto trace = MakeDirectories(m_app.TraceDir()) ? std::make_unique<CSerialTrace>(path) : nullptr;
    if (!trace || !trace->IsOpen()) {
        ShowText(this, lang, msg::TraceFailed,
                 ToQ(FormatText(lang.MessageText(msg::TraceFailed), {path})), QMessageBox::Ok,
                 MsgIcon::Warning);
        UpdateMenuChecks();
        return;
    }
    m_app.trace = std::move(trace);
    statusBar()->showMessage(ToQ(FormatText(lang.MessageText(msg::TraceWritten), {path})));
    UpdateMenuChecks();
}

void CMainFrame::UndoRedo(bool redo) {
    CUndoSteps& undo = m_app.undo;
    if (undo.InScope())
        return;
    // A value typed but not yet committed is a change of its own: it is taken back first.
    QPointer<QWidget> focus = QApplication::focusWidget();
    m_views->CommitFocus();
    undo.RecordStep();
    if (redo ? undo.CanRedo() : undo.CanUndo()) {
        // Forms of another model close, as on every model change; the others stay and follow.
        const bool otherModel = redo ? undo.RedoChangesModel() : undo.UndoChangesModel();
        if (otherModel)
            m_views->CloseAllWindows();
        if (redo)
            undo.Redo();
        else
            undo.Undo();
        if (otherModel)
            RefreshAfterLoad();
        else
            m_views->RefreshAfterRestore();
        // Whatever the forms made of the restored records while showing them is no step.
        undo.TakeAsIs();
    }
    if (focus && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    UpdateUndoActions();
    UpdateMenuChecks();
}

void CMainFrame::MemoryUpdate() {
    m_views->CommitFocus();
    m_app.store.Pack();
    m_views->RefreshDataWatch();
}

// ---- Model and language ----

void CMainFrame::ModelInformation() {
    CLanguage& lang = m_app.lang;
    CModelDlg dlg(lang, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const CModelSelection& s = dlg.Selection();
    const ModelIdentity& current = lang.Model();
    switch (ClassifyModelChange(current.modelId, current.modelName, current.freqRange,
                                current.signal, s.ModelId(), s.ModelName(), s.Range(),
                                s.Signal())) {
    case ModelChange::None:
        return;
    case ModelChange::NameOnly: {
        ModelIdentity model = current;
        model.modelName = s.ModelName();
        CUndoScope step(m_app.undo, StepNameText(ctl::StepModel, lang));
        m_views->CloseAllWindows();
        lang.ChangeModel(model, ModelSource::ModelDialog); // tree root and status bar follow
        return;
    }
    case ModelChange::Other: {
        if (!m_app.doc->ConfirmReplace())
            return;
        // The configuration of the old model can come back with Undo.
        CUndoScope step(m_app.undo, StepNameText(ctl::StepModel, lang));
        lang.ChangeModel(
            ModelIdentity{s.ModelId(), s.ModelName(), s.Range(), s.Signal(), current.radioVersion},
            ModelSource::ModelDialog);
        m_app.doc->LoadDefaultSet();
        RefreshAfterLoad();
        return;
    }
    }
}

void CMainFrame::LanguageDialog() {
    CLanguageDlg dlg(m_app.lang, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    int index = dlg.ChosenIndex();
    CDocument& doc = *m_app.doc;
    // Only the texts change: the configuration, its file and its undo history stay.
    m_views->CommitFocus();
    m_app.undo.RecordStep();
    doc.SelectLanguage(index);
    m_documentUi->SetTitle(doc.Title());
    ApplyLanguage();
    RefreshAfterLoad();
}

// ---- Help ----

void CMainFrame::ShowHelp(int context) {
    ShowHelpChain({context});
}

void CMainFrame::ShowHelpChain(const QList<int>& contexts) {
    m_help->ShowContext(contexts);
}

// ---- Panes ----

void CMainFrame::ShowReferenceChanges(const QStringList& lines) {
    for (const QString& line : lines)
        m_logPane->AddRow(line, QString(), QString());
    if (m_logDock->isHidden())
        m_logDock->show();
    m_logDock->raise();
    UpdateMenuChecks();
}

void CMainFrame::ShowInvalidLog() {
    m_invalidPane->ShowRows(m_app.store.InvalidLog().Rows());
    if (m_invalidDock->isHidden())
        m_invalidDock->show();
    m_invalidDock->raise();
    UpdateMenuChecks();
}

void CMainFrame::ShowRepair(const RepairEntry& repair) {
    m_logPane->AddRow(repair);
    if (m_logDock->isHidden())
        m_logDock->show();
    m_logDock->raise();
    UpdateMenuChecks();
}

} // namespace zev::gui
