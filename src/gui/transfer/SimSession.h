#pragma once
// The simulated radio of a `zevcps --simulate` run: it reports the model of the settings
// (or the first model a read accepts), starts with that model's default set in its memory,
// and takes a free port number of the port map for as long as the program runs.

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
    const std::string& Device() const { return m_device; }
    sim::CSimRadio& Radio() { return *m_radio; }

private:
    CSimSession() = default;
    std::string m_settingsPath;
    int m_port = 0;
    std::string m_oldEntry; // the port's own entry, given back at the end
    std::string m_device;
    QTemporaryDir m_dir;
    std::unique_ptr<sim::CSimRadio> m_radio;
};

} // namespace zev::gui
