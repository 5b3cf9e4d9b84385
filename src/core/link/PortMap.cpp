/*
 * Maps serial port numbers 1..16 to device paths through section [Ports] of a settings file,
 * opened as a new CIniFile on every lookup and write. DevicePath is the core: PortOf and Resolve
 * build on it, and SetDevice writes an entry back while ending any process's claim on it.
 */
#include "core/link/PortMap.h"

#include "core/language/IniFile.h"

#include <cctype>
#include <cerrno>
#include <csignal>

namespace zev {

namespace {

constexpr const char* PortsSection = "Ports";
constexpr std::size_t PathBuffer = 4096;

struct DefaultGroup {
    int firstPort;
    int count;
    const char* prefix;
};

constexpr DefaultGroup DefaultGroups[] = {
    {1, 4, "/dev/ttyUSB"},
    {5, 4, "/dev/ttyACM"},
    {9, 8, "/dev/ttyS"},
};

// "3" or "COM3" (any case) as a port number; 0 when the text is neither.
int PortNumber(const std::string& text) {
    // Example: "com12" skips the letters and reads 12. "COM" alone and "123" both exceed two
    // digits and give 0, so results run 0..99.
    std::size_t at = 0;
    if (text.size() > 3 && std::toupper(static_cast<unsigned char>(text[0])) == 'C' &&
        std::toupper(static_cast<unsigned char>(text[1])) == 'O' &&
        std::toupper(static_cast<unsigned char>(text[2])) == 'M')
        at = 3;
    if (at >= text.size() || text.size() - at > 2)
        return 0;
    int n = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

} // namespace

// Example: port 10 falls in the group starting at 9, giving "/dev/ttyS" plus 1, which is
// "/dev/ttyS1".
std::string CPortMap::DefaultDevice(int port) {
    for (const DefaultGroup& g : DefaultGroups) {
        if (port >= g.firstPort && port < g.firstPort + g.count)
            return g.prefix + std::to_string(port - g.firstPort);
    }
    return {};
}

bool ProcessRuns(int pid) {
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
    // user, which still counts as running.
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

std::string CPortMap::DevicePath(int port) const {
    if (port < FirstPort || port > LastPort)
        return {};
    CIniFile settings(m_settingsPath);
    const std::string key = "COM" + std::to_string(port);
    std::string path = settings.GetString(PortsSection, key, "", PathBuffer);
    // A simulator's entry names its pseudo-terminal only while it runs: after a kill the
    // number may be handed to another program's terminal.
    if (!path.empty() && !settings.GetString(PortsSection, OwnerKey(port), "", 32).empty() &&
        !ProcessRuns(settings.GetInt(PortsSection, OwnerKey(port), 0)))
        path.clear();
    return path.empty() ? DefaultDevice(port) : path;
}

std::string CPortMap::OwnerKey(int port) {
    return "COM" + std::to_string(port) + "Pid";
}

// Walks the numbers in order, so the lowest match wins. Each step builds its own CIniFile.
int CPortMap::PortOf(const std::string& devicePath) const {
    for (int port = FirstPort; port <= LastPort; ++port) {
        if (DevicePath(port) == devicePath)
            return port;
    }
    return 0;
}

bool CPortMap::SetDevice(int port, const std::string& devicePath) const {
    if (port < FirstPort || port > LastPort || devicePath.empty() || devicePath.front() != '/')
        return false;
    const std::string key = "COM" + std::to_string(port);
    const std::string value = devicePath == DefaultDevice(port) ? std::string() : devicePath;
    CIniFile settings(m_settingsPath);
    if (settings.HasKey(PortsSection, OwnerKey(port)))
        return settings.WriteStrings(PortsSection, {{key, value}, {OwnerKey(port), ""}});
    // With no owner key and nothing to store, an absent key already means the default, so the file
    // is left untouched.
    if (value.empty() && !settings.HasKey(PortsSection, key))
        return true; // the default already
    return settings.WriteString(PortsSection, key, value);
}

std::string CPortMap::Resolve(const std::string& portText) const {
    // Paths pass through unchecked. Anything else goes through PortNumber, whose 0 makes
    // DevicePath return empty.
    if (!portText.empty() && portText.front() == '/')
        return portText;
    return DevicePath(PortNumber(portText));
}

} // namespace zev
