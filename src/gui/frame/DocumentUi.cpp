/*
 * Answers the core document's IDocumentUi requests in the desktop window. Questions and messages
 * become message boxes over the main frame, file choices go through CDlgFile starting in the
 * application's last folder, and closes and refreshes are handed on to the frame, its tree or its
 * view manager. An accepted file dialog also updates the remembered folder.
 */
#include "gui/frame/DocumentUi.h"

#include "core/language/TextIds.h"
#include "gui/base/MessageBox.h"
#include "gui/document/DlgFile.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/NavTree.h"
#include "gui/frame/ViewManager.h"
#include "gui/frame/ZevApp.h"

#include <utility>

namespace zev::gui {

CDocumentUi::CDocumentUi(CZevApp& app, CMainFrame& frame) : m_app(app), m_frame(frame) {}

bool CDocumentUi::AskYesNo(int messageId) {
    // Anything but a Yes answer returns false.
    return ShowMessageId(&m_frame, m_app.lang, messageId, {}, QMessageBox::Yes | QMessageBox::No,
                         MsgIcon::Warning) == QMessageBox::Yes;
}

void CDocumentUi::ShowMessage(int messageId) {
    // A failed write is shown through ShowWriteFailed; every other id gets the plain message box.
    if (messageId == msg::FileWriteFailed) {
        ShowWriteFailed(&m_frame, m_app.lang, messageId);
        return;
    }
    ShowMessageId(&m_frame, m_app.lang, messageId);
}

void CDocumentUi::CloseAllForms() {
    m_frame.ViewManager().CloseAllWindows();
}

void CDocumentUi::RefreshAfterLoad() {
    m_frame.RefreshAfterLoad();
}

void CDocumentUi::RefreshRecordBranches() {
    m_frame.Tree()->SyncRecordBranches();
}

void CDocumentUi::RefreshStatusBar() {
    m_frame.RefreshStatusBar();
}

void CDocumentUi::RefreshRadioInfoForms() {
    m_frame.ViewManager().RefreshRadioInfoForms();
}

void CDocumentUi::SetTitle(const std::string& title) {
    m_frame.SetDocumentTitle(ToQ(title));
}

bool CDocumentUi::ChooseOpenPath(std::string& path) {
    if (!droppedPath.empty()) {
        // The dropped path is taken and emptied in one step, so the next File > Open shows the
        // dialog again.
        path = std::exchange(droppedPath, {});
        return true;
    }
    CDlgFile dlg(CDlgFile::Mode::Open, m_app.lang, &m_frame);
    dlg.SetInitialPath(ToQ(m_app.doc->currentPath), m_app.LastFolder());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    path = FromQ(dlg.SelectedPath());
    m_app.RememberFolder(dlg.SelectedPath());
    // An accepted dialog that gives an empty path still counts as no choice.
    return !path.empty();
}

bool CDocumentUi::ChooseSavePath(std::string& path, std::string& comment,
                                 const ConfigHeader& header) {
    CDlgFile dlg(CDlgFile::Mode::Save, m_app.lang, &m_frame);
    dlg.ShowHeader(header);
    // path comes in as the suggested name and goes out as the chosen one; path and comment are
    // only written when the dialog is accepted.
    dlg.SetInitialPath(ToQ(path), m_app.LastFolder());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    path = FromQ(dlg.SelectedPath());
    comment = FromQ(dlg.Comment());
    m_app.RememberFolder(dlg.SelectedPath());
    return !path.empty();
}

void CDocumentUi::AddRecentFile(const std::string& path) {
    m_app.AddRecent(ToQ(path));
    // The frame's recent-file actions are rebuilt after each change to the list.
    m_frame.UpdateRecentActions();
}

void CDocumentUi::RemoveRecentFile(const std::string& path) {
    m_app.RemoveRecent(ToQ(path));
    m_frame.UpdateRecentActions();
}

void CDocumentUi::CommitFocus() {
    m_frame.ViewManager().CommitFocus();
}

void CDocumentUi::ShowInvalidLog() {
    m_frame.ShowInvalidLog();
}

} // namespace zev::gui
