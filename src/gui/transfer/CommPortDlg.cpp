#include "transfer/CommPortDlg.h"

#include "language/Language.h"
#include "language/TextIds.h"
#include "link/PortMap.h"
#include "link/RadioLink.h"
#include "shell/ApplyTexts.h"
#include "shell/DialogButtons.h"
#include "shell/HelpWindow.h"
#include "shell/MessageBox.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zev::gui {

CCommPortDlg::CCommPortDlg(const CLanguage& lang, const CPortMap& ports, int comPort,
                           QWidget* parent)
    : QDialog(parent), m_group(new QButtonGroup(this)) {
    SetControlId(this, ctl::CommPortDlg);
    auto* box = new QGroupBox(QStringLiteral("Serial Port"), this);
    SetControlId(box, ctl::PortGroup);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(12);
    std::vector<PortProbe> probes = ProbePorts(ports);
    for (int port = 1; port <= 16; ++port) {
        auto* button = new QRadioButton(QStringLiteral("COM%1").arg(port), box);
        SetControlId(button, ctl::PortCom1 + port - 1);
        auto* device = new QLabel(box);
        device->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_group->addButton(button, port);
        m_buttons[static_cast<std::size_t>(port - 1)] = button;
        m_devices[static_cast<std::size_t>(port - 1)] = device;
        int column = port <= 8 ? 0 : 2;
        int row = (port - 1) % 8;
        grid->addWidget(button, row, column);
        grid->addWidget(device, row, column + 1);
    }
    grid->setColumnMinimumWidth(1, 160);
    grid->setColumnMinimumWidth(3, 160);

    auto* buttons = MakeOkCancelHelp(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    setWindowTitle(QStringLiteral("Communication Port"));
    ApplyTexts(this, ctl::CommPortDlg, lang);

    // Texts first, then the states: the probe decides what can be chosen.
    for (const PortProbe& p : probes) {
        if (p.port < 1 || p.port > 16)
            continue;
        DeviceLabel(p.port)->setText(ToQ(p.devicePath));
        PortButton(p.port)->setEnabled(p.available);
        DeviceLabel(p.port)->setEnabled(p.available);
    }
    if (comPort >= 1 && comPort <= 16 && PortButton(comPort)->isEnabled())
        PortButton(comPort)->setChecked(true);
}

int CCommPortDlg::SelectedPort() const {
    int id = m_group->checkedId();
    return id > 0 ? id : 0;
}

} // namespace zev::gui
