#pragma once
// The Communication Port dialog (dialog 150): sixteen radio buttons COM1..COM16, each with the
// device its number stands for; a port that cannot be opened right now is disabled. Below them
// the device path of the chosen number: a path typed there (or COMn, as the command line takes
// it) chooses the number that names it, or points the chosen number at it in the port map.

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zev {
class CLanguage;
class CPortMap;
} // namespace zev

namespace zev::gui {

class CCommPortDlg : public QDialog {
    Q_OBJECT
public:
    CCommPortDlg(const CLanguage& lang, const CPortMap& ports, int comPort, QWidget* parent);
    // The port chosen (1..16), 0 when none is selected; after OK the port the typed device
    // settled on.
    int SelectedPort() const;
    QRadioButton* PortButton(int port) const {
        return m_buttons[static_cast<std::size_t>(port - 1)];
    }
    QLabel* DeviceLabel(int port) const { return m_devices[static_cast<std::size_t>(port - 1)]; }
    QLineEdit* DeviceEdit() const { return m_path; }
    void accept() override; // takes the typed device; refuses what names no port

private:
    void ShowChosenDevice();

    const CLanguage& m_lang;
    const CPortMap& m_ports;
    QButtonGroup* m_group;
    QLineEdit* m_path;
    int m_chosen = 0; // the port OK settled on
    std::array<QRadioButton*, 16> m_buttons{};
    std::array<QLabel*, 16> m_devices{};
};

} // namespace zev::gui
