/*
 * Lets the user pick a serial port, COM1 to COM16, or type a device path, and turns the choice
 * into a port number. The constructor lays out the sixteen buttons with their probed device paths
 * and disables the ports the probe marks unavailable. The path box follows the checked button.
 * accept resolves a typed path through the port map: an empty or unchanged path keeps the checked
 * button, a device the map names selects its port, and an unnamed existing device is written into
 * the map under the checked port or the first one. SelectedPort gives the result, 0 for none.
 */
#include "gui/transfer/CommPortDlg.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/PortMap.h"
#include "core/link/RadioLink.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/DialogButtons.h"
#include "gui/base/HelpWindow.h"
#include "gui/base/MessageBox.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace zev::gui {

CCommPortDlg::CCommPortDlg(const CLanguage& lang, const CPortMap& ports, int comPort,
                           QWidget* parent)
    : QDialog(parent), m_lang(lang), m_ports(ports), m_group(new QButtonGroup(this)),
      m_path(new QLineEdit(this)) {
    SetControlId(this, ctl::CommPortDlg);
    auto* box = new QGroupBox(QStringLiteral("Serial Port"), this);
    SetControlId(box, ctl::PortGroup);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(12);
    std::vector<PortProbe> probes = ProbePorts(ports);
    // Ports 1-8 fill columns 0-1 and ports 9-16 fill columns 2-3, one port per row: port 11 goes
    // to row 2, column 2, with its label in column 3.
    for (int port = 1; port <= 16; ++port) {
        auto* button = new QRadioButton(QStringLiteral("COM%1").arg(port), box);
        SetControlId(button, ctl::PortCom1 + port - 1);
        auto* device = new QLabel(box);
        device->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The button's id is its port number, so checkedId gives the port directly; its -1 for
        // nothing checked becomes 0 further down.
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

    auto* pathLabel = new QLabel(QStringLiteral("&Device path:"), this);
    SetControlId(pathLabel, ctl::PortDeviceLabel);
    pathLabel->setBuddy(m_path);
    m_path->setMaxLength(4095);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(m_path, 1);

    auto* buttons = MakeOkCancelHelp(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(pathRow);
    layout->addWidget(buttons);
    setWindowTitle(QStringLiteral("Communication Port"));
    ApplyTexts(this, ctl::CommPortDlg, lang);

    // Texts first, then the states: the probe decides what can be chosen.
    for (const PortProbe& p : probes) {
        // A probe outside 1-16 has no button and is skipped.
        if (p.port < 1 || p.port > 16)
            continue;
        DeviceLabel(p.port)->setText(ToQ(p.devicePath));
        PortButton(p.port)->setEnabled(p.available);
        DeviceLabel(p.port)->setEnabled(p.available);
    }
    // The stored port is checked only when it is in range and its button is enabled; otherwise
    // nothing is checked and SelectedPort gives 0 until the user chooses.
    if (comPort >= 1 && comPort <= 16 && PortButton(comPort)->isEnabled())
        PortButton(comPort)->setChecked(true);
    // The path box is filled here for the starting choice, because the toggle handler is connected
    // only afterwards and setChecked above did not reach it.
    ShowChosenDevice();
    // Only the toggle of the newly checked button refreshes the path; the unchecked button's
    // toggle is ignored.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ShowChosenDevice();
    });
}

int CCommPortDlg::SelectedPort() const {
    // After accept, the resolved port wins over the checked button, since a typed path may have
    // chosen a different port.
    if (m_chosen > 0)
        return m_chosen;
    int id = m_group->checkedId();
    return id > 0 ? id : 0;
}

void CCommPortDlg::ShowChosenDevice() {
    const int port = m_group->checkedId();
    m_path->setText(port > 0 ? ToQ(m_ports.DevicePath(port)) : QString());
}

void CCommPortDlg::accept() {
    const std::string typed = FromQ(m_path->text().trimmed());
    const int checked = m_group->checkedId() > 0 ? m_group->checkedId() : 0;
    // An empty box, or the checked port's own path, needs no resolving; the checked port (or 0)
    // becomes the result.
    if (typed.empty() || (checked > 0 && typed == m_ports.DevicePath(checked))) {
        m_chosen = checked;
        QDialog::accept();
        return;
    }
    // As the command line reads --port: a path, a number or a COM name.
    const std::string device = m_ports.Resolve(typed);
    // Nothing could be resolved: the dialog stays open with the focus back on the path.
    if (device.empty()) {
        ShowMessageId(this, m_lang, msg::PortNamesNone, {typed});
        m_path->setFocus();
        return;
    }
    // A device the map already names selects that port, whatever button is checked.
    if (int known = m_ports.PortOf(device); known != 0) {
        m_chosen = known;
        QDialog::accept();
        return;
    }
    struct stat st {};
    // The device must exist before it is written into the map.
    if (stat(device.c_str(), &st) != 0) {
        ShowMessageId(this, m_lang, msg::PortDeviceMissing, {device});
        m_path->setFocus();
        return;
    }
    // A device the map does not name yet: the chosen number (or the first) points at it, as a
    // COM<n> key written by hand would; the command line and the search see it the same way.
    const int port = checked > 0 ? checked : CPortMap::FirstPort;
    // If the map cannot be written, the dialog stays open and no port is chosen.
    if (!m_ports.SetDevice(port, device)) {
        ShowMessageId(this, m_lang, msg::PortMapUnwritten);
        return;
    }
    m_chosen = port;
    QDialog::accept();
}

} // namespace zev::gui
