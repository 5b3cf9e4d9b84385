#pragma once
// The simulated radio of a `zevcps --simulate` run: it reports the current model and range
// of the settings (or, for a model the catalogue does not list, the first model of family
// 300), starts with that model's default set in its memory, and takes a free port number for
// as long as the program runs. When the current model changes, the same radio is identified
// anew as the new model and range and holds that model's default set, as a new radio of it
// would. The run uses a port map of its own (the user's entries plus the radio's);
// "Settings.ini" is not changed.

#include "sim/SimRadio.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace zev {
class CLanguage;
class CModelCatalog;
} // namespace zev

namespace zev::gui {

class CSimSession {
public:
    // Starts the radio and maps it; nullptr with `error` when it cannot start.
    static std::unique_ptr<CSimSession> Start(CLanguage& lang, const CModelCatalog& catalog,
                                              bool fast, std::string& error);
    ~CSimSession(); // stops the radio and gives the port number back
    CSimSession(const CSimSession&) = delete;
    CSimSession& operator=(const CSimSession&) = delete;

    int Port() const { return m_port; }
    // The settings file whose [Ports] section is the run's port map.
    const std::string& PortsPath() const { return m_portsPath; }
    const std::string& Device() const { return m_device; }
    sim::CSimRadio& Radio() { return *m_radio; }

    // Follows the current model: a radio of another model or range than the settings' now is
    // identified anew (a change of the model name or signalling type too). True when it was.
    bool FollowModel(const CLanguage& lang, const CModelCatalog& catalog);

private:
    CSimSession() = default;
    int m_port = 0;
    std::string m_portsPath;
    std::string m_device;
    QTemporaryDir m_dir;
    std::unique_ptr<sim::CSimRadio> m_radio;
};

} // namespace zev::gui
