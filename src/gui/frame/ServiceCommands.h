#pragma once
// The Program menu's service commands for the main frame: Write Tune Data (32699), Adjustment
// (32697), Base Band (32696) and Factory Mode (32698). Each finds and checks the radio through a
// service session on a worker thread (CRadioWorkDlg), lets the document take the radio's identity,
// does its work and leaves service mode; every message is shown here, on the window's thread.

class QWidget;

namespace zev::gui {

class CZevApp;

class CServiceCommands {
public:
    CServiceCommands(CZevApp& app, QWidget* frame) : m_app(app), m_frame(frame) {}

    // The forms were committed and the store packed by the caller.
    void WriteTuneData();
    void Adjustment();
    void BaseBand();
    // The factory dialog, then what its Close decided: model name, range (offered to the
    // catalogue, then the default set), signalling; the serial number always.
    void FactoryMode();

private:
    CZevApp& m_app;
    QWidget* m_frame;
};

} // namespace zev::gui
