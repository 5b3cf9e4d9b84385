#include "transfer/SimSession.h"

#include "document/DefaultModel.h"
#include "document/Document.h"
#include "language/IniFile.h"
#include "language/Language.h"
#include "link/PortMap.h"
#include "store/MemoryMap.h"
#include "store/ModelCatalog.h"

#include <QDir>
#include <QFile>

#include <array>
#include <sys/stat.h>

namespace zev::gui {

namespace {
std::string PortKey(int port) {
    return "COM" + std::to_string(port);
}

bool DeviceExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// A number whose device does not exist on this machine; one without a key of its own first.
int FreePort(const std::string& settingsPath) {
    CIniFile ini(settingsPath);
    CPortMap ports(settingsPath);
    for (bool keyed : {false, true})
        for (int port = CPortMap::FirstPort; port <= CPortMap::LastPort; ++port)
            if (ini.GetString("Ports", PortKey(port), "", 4096).empty() != keyed &&
                !DeviceExists(ports.DevicePath(port)))
                return port;
    return 0;
}
} // namespace

std::unique_ptr<CSimSession> CSimSession::Start(CLanguage& lang, const CModelCatalog& catalog,
                                                bool fast, std::string& error) {
    std::unique_ptr<CSimSession> s(new CSimSession);
    ModelChoice model = SimulatedModel(lang, catalog.CurrentFlags());
    sim::SimOptions options;
    options.fast = fast;
    options.identity.modelId = model.modelId;
    options.identity.modelName = model.modelName;
    options.identity.rangeFlags = static_cast<std::uint8_t>(model.flags);
    options.identity.signal = static_cast<std::uint8_t>(lang.Model().signal);
    int low = 0, high = 0;
    SplitRangeText(model.rangeText, low, high);
    options.identity.lowUnits = static_cast<std::uint32_t>(low) * 100000u;
    options.identity.highUnits = static_cast<std::uint32_t>(high) * 100000u;

    // The radio starts with its model's default set, as a new radio would.
    std::array<std::uint8_t, ImageSize> image{};
    if (s->m_dir.isValid() &&
        CConfigFile::ReadImage(DefaultSetPath(lang.programDir, model.modelId, model.rangeText),
                               nullptr, 0, nullptr, image.data(), ImageSize, nullptr)) {
        QString path = s->m_dir.filePath(QStringLiteral("radio.bin"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) &&
            f.write(reinterpret_cast<const char*>(image.data()), ImageSize) == ImageSize)
            options.memoryFile = path.toStdString();
    }

    s->m_radio = std::make_unique<sim::CSimRadio>(options);
    s->m_device = s->m_radio->Start(&error);
    if (s->m_device.empty())
        return nullptr;
    s->m_port = FreePort(lang.settingsPath);
    if (s->m_port == 0) {
        error = "no free port number for the simulated radio";
        return nullptr;
    }
    // The run's port map: the user's entries and the radio's, in a file of the session, so
    // that "Settings.ini" never names a terminal that is gone after the run.
    s->m_portsPath = s->m_dir.filePath(QStringLiteral("Ports.ini")).toStdString();
    CIniFile user(lang.settingsPath);
    CIniFile run(s->m_portsPath);
    for (int port = CPortMap::FirstPort; port <= CPortMap::LastPort; ++port) {
        std::string device =
            port == s->m_port ? s->m_device : user.GetString("Ports", PortKey(port), "", 4096);
        if (!device.empty() && !run.WriteString("Ports", PortKey(port), device)) {
            error = "cannot write the port map of the run";
            return nullptr;
        }
    }
    lang.comPort = s->m_port;
    return s;
}

CSimSession::~CSimSession() {
    if (m_radio)
        m_radio->Stop();
}

} // namespace zev::gui
