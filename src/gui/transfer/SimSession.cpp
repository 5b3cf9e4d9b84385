#include "gui/transfer/SimSession.h"

#include "core/document/DefaultModel.h"
#include "core/document/Document.h"
#include "core/language/IniFile.h"
#include "core/language/Language.h"
#include "core/link/PortMap.h"
#include "core/store/MemoryMap.h"
#include "core/store/ModelCatalog.h"
#include "core/transfer/Transfer.h"

#include <QDir>
#include <QFile>

#include <array>
#include <optional>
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

// What a radio of the current model reports, and the default set it starts with.
struct SimulatedRadio {
    sim::SimIdentity identity;
    std::optional<sim::SimMemory> memory; // none when the default set cannot be read
};

// The default set is in its memory as a write leaves it in a radio of that firmware version
// (the version adjustment of a radio older than x.x.15), so a read takes it back unchanged.
SimulatedRadio RadioOfCurrentModel(const CLanguage& lang, const CModelCatalog& catalog,
                                   const std::string& version) {
    SimulatedRadio radio;
    radio.identity.version = version;
    ModelChoice model = SimulatedModel(lang, catalog.CurrentFlags());
    radio.identity.modelId = model.modelId;
    radio.identity.modelName = model.modelName;
    radio.identity.rangeFlags = static_cast<std::uint8_t>(model.flags);
    radio.identity.signal = static_cast<std::uint8_t>(lang.Model().signal);
    int low = 0, high = 0;
    SplitRangeText(model.rangeText, low, high);
    radio.identity.lowUnits = static_cast<std::uint32_t>(low) * 100000u;
    radio.identity.highUnits = static_cast<std::uint32_t>(high) * 100000u;
    sim::SimMemory image{};
    if (CConfigFile::ReadImage(DefaultSetPath(lang.ProgramDir(), model.modelId, model.rangeText),
                               nullptr, 0, nullptr, image.data(), ImageSize, nullptr)) {
        if (AdjustsForVersion(lang, model.modelId))
            ApplyVersionAdjustment(image, version);
        radio.memory = image;
    }
    return radio;
}
} // namespace

std::unique_ptr<CSimSession> CSimSession::Start(CLanguage& lang, const CModelCatalog& catalog,
                                                bool fast, std::string& error) {
    std::unique_ptr<CSimSession> s(new CSimSession);
    SimulatedRadio radio = RadioOfCurrentModel(lang, catalog, sim::SimIdentity{}.version);
    sim::SimOptions options;
    options.fast = fast;
    options.identity = radio.identity;

    // The radio starts with its model's default set, as a new radio would.
    if (s->m_dir.isValid() && radio.memory) {
        QString path = s->m_dir.filePath(QStringLiteral("radio.bin"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) &&
            f.write(reinterpret_cast<const char*>(radio.memory->data()), ImageSize) == ImageSize)
            options.memoryFile = path.toStdString();
    }

    s->m_radio = std::make_unique<sim::CSimRadio>(options);
    s->m_device = s->m_radio->Start(&error);
    if (s->m_device.empty())
        return nullptr;
    s->m_port = FreePort(lang.SettingsPath());
    if (s->m_port == 0) {
        error = "no free port number for the simulated radio";
        return nullptr;
    }
    // The run's port map: the user's entries and the radio's, in a file of the session, so
    // that "Settings.ini" never names a terminal that is gone after the run.
    s->m_portsPath = s->m_dir.filePath(QStringLiteral("Ports.ini")).toStdString();
    CIniFile user(lang.SettingsPath());
    CIniFile run(s->m_portsPath);
    for (int port = CPortMap::FirstPort; port <= CPortMap::LastPort; ++port) {
        std::string device =
            port == s->m_port ? s->m_device : user.GetString("Ports", PortKey(port), "", 4096);
        if (!device.empty() && !run.WriteString("Ports", PortKey(port), device)) {
            error = "cannot write the port map of the run";
            return nullptr;
        }
    }
    lang.Settings().SetComPort(s->m_port);
    return s;
}

bool CSimSession::FollowModel(const CLanguage& lang, const CModelCatalog& catalog) {
    if (!m_radio)
        return false;
    // The radio keeps its firmware version; only what the model says changes.
    SimulatedRadio radio = RadioOfCurrentModel(lang, catalog, m_radio->Identity().version);
    if (radio.identity == m_radio->Identity())
        return false;
    m_radio->Reidentify(radio.identity, radio.memory ? &*radio.memory : nullptr);
    return true;
}

CSimSession::~CSimSession() {
    if (m_radio)
        m_radio->Stop();
}

} // namespace zev::gui
