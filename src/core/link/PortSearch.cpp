// The search for the port a radio is connected to, and the port probe of the Communication
// Port dialog.

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/LinkProtocol.h"
#include "core/link/PortMap.h"
#include "core/link/RadioLink.h"
#include "core/util/TextFormat.h"

#include <algorithm>

namespace zev {

// Returns false when the path is empty or Open fails. The line settings, read deadline and settle
// pause are applied only after a successful open.
bool CRadioLink::OpenForSearch(const std::string& devicePath) {
    if (devicePath.empty() || !Open(devicePath))
        return false;
    // A port that takes no settings is still tried: the handshake tells.
    Configure(proto::LineBaud, proto::LineDataBits, proto::LineParityNone, proto::LineStopBitsTwo);
    SetDeadline(proto::ReadDeadlineMs);
    Sleep(proto::PortSettleMs);
    return true;
}

// Tries firstPort with the persistent handshake, then every port 1..16 in order with the plain
// one, stopping at the first answer. The link stays open on success. When no port answers,
// messageId is NoRadio and no port is set.
ConnectResult CRadioLink::Connect(const CPortMap& ports, int firstPort,
                                  const ConnectObserver& observer) {
    ConnectResult result;
    Close();
    // 1 answered, 0 not, -1 the observer asked to stop.
    auto tryPort = [&](int port, bool persistent) {
        PortAttempt attempt{port, ports.DevicePath(port), persistent};
        if (observer && !observer(attempt))
            return -1;
        const bool opened = OpenForSearch(attempt.devicePath);
        // The remembered port is tried twice (first, and in its place); it is named once.
        auto same = [port](const TriedPort& t) { return t.port == port; };
        if (std::find_if(result.tried.begin(), result.tried.end(), same) == result.tried.end())
            result.tried.push_back({port, attempt.devicePath, opened});
        if (!opened)
            return 0; // absent or held by another program
        if (persistent ? HandshakePersistent() : Handshake())
            return 1;
        Close();
        return 0;
    };
    auto finish = [&](int port, int outcome) {
        // Only a negative outcome reaches the else branch, since finish is called only for nonzero
        // outcomes.
        if (outcome > 0)
            result.port = port;
        else
            result.cancelled = true;
        return result;
    };

    // A firstPort outside 1..16, such as 0, skips the persistent try and starts the plain scan.
    if (firstPort >= CPortMap::FirstPort && firstPort <= CPortMap::LastPort) {
        if (int outcome = tryPort(firstPort, true); outcome != 0)
            return finish(firstPort, outcome);
    }
    for (int port = CPortMap::FirstPort; port <= CPortMap::LastPort; ++port) {
        if (int outcome = tryPort(port, false); outcome != 0)
            return finish(port, outcome);
    }
    result.messageId = msg::NoRadio;
    return result;
}

ConnectResult CRadioLink::Connect(const CLanguage& settings, const ConnectObserver& observer) {
    return Connect(CPortMap(settings.SettingsPath()), settings.ComPort(), observer);
}

std::string PortsTriedText(const std::vector<TriedPort>& tried, const CLanguage& lang) {
    std::string silent;
    std::string unusable;
    for (const TriedPort& t : tried) {
        // Ports that opened but never answered go to one list, and ports that could not be opened
        // go to the other. An entry with port 0 is named by its path alone.
        std::string& list = t.opened ? silent : unusable;
        if (!list.empty())
            list += ", ";
        if (t.port == 0)
            list += t.devicePath;
        else
            list += "COM" + std::to_string(t.port) + " (" + t.devicePath + ")";
    }
    std::string text;
    // Example: COM1 opened but silent and COM2 failing to open give the PortsTried text with "COM1
    // (its path)", a newline, then PortsUnusable with "COM2 (its path)".
    if (!silent.empty())
        text = FormatText(lang.MessageText(msg::PortsTried), {silent});
    if (!unusable.empty())
        text += (text.empty() ? "" : "\n") +
                FormatText(lang.MessageText(msg::PortsUnusable), {unusable});
    return text;
}

// Opens and closes each of the 16 ports with a fresh link, sending nothing, and records whether
// Open succeeded together with the error the link reports.
std::vector<PortProbe> ProbePorts(const CPortMap& ports) {
    std::vector<PortProbe> probes;
    for (int port = CPortMap::FirstPort; port <= CPortMap::LastPort; ++port) {
        PortProbe probe;
        probe.port = port;
        probe.devicePath = ports.DevicePath(port);
        CRadioLink link;
        probe.available = link.Open(probe.devicePath) != 0;
        probe.error = link.LastError();
        link.Close();
        probes.push_back(std::move(probe));
    }
    return probes;
}

} // namespace zev
