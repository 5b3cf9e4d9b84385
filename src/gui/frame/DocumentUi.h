#pragma once
// CDocumentUi: the document controller's window side in the desktop program. Questions and
// messages as message boxes over the main window, the file dialogs, the recent-file list, and
// the refreshes after a load, which it hands to the frame, its tree and its form windows.

#include "core/document/Document.h"

namespace zev::gui {

class CMainFrame;
class CZevApp;

class CDocumentUi : public IDocumentUi {
public:
    CDocumentUi(CZevApp& app, CMainFrame& frame);

    bool AskYesNo(int messageId) override;
    void ShowMessage(int messageId) override;
    void CloseAllForms() override;
    void RefreshAfterLoad() override;
    void RefreshRecordBranches() override;
    void RefreshStatusBar() override;
    void RefreshRadioInfoForms() override;
    void SetTitle(const std::string& title) override;
    bool ChooseOpenPath(std::string& path) override;
    bool ChooseSavePath(std::string& path, std::string& comment,
                        const ConfigHeader& header) override;
    void AddRecentFile(const std::string& path) override;
    void RemoveRecentFile(const std::string& path) override;
    void CommitFocus() override;
    void ShowInvalidLog() override;

    // Set while File > Open runs for a file dropped on the window: the open dialog is not
    // shown, the dropped file is the one chosen.
    std::string droppedPath;

private:
    CZevApp& m_app;
    CMainFrame& m_frame;
};

} // namespace zev::gui
