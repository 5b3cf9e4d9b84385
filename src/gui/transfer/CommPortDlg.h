#pragma once
// The Communication Port dialog (dialog 150): sixteen radio buttons COM1..COM16, each with the
// device its number stands for; a port that cannot be opened right now is disabled.

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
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
    // The port chosen (1..16), 0 when none is selected.
    int SelectedPort() const;
    QRadioButton* PortButton(int port) const {
        return m_buttons[static_cast<std::size_t>(port - 1)];
    }
    QLabel* DeviceLabel(int port) const { return m_devices[static_cast<std::size_t>(port - 1)]; }

private:
    QButtonGroup* m_group;
    std::array<QRadioButton*, 16> m_buttons{};
    std::array<QLabel*, 16> m_devices{};
};

} // namespace zev::gui
