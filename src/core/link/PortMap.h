#pragma once
// CPortMap: the serial port numbers 1..16 the tool and its settings speak of, and the device
// each one names. Keys COM1..COM16 of section [Ports] in "Settings.ini" name a device path;
// a number without a key takes its fixed default device, so a number always names the same
// device on every machine:
//
//   COM1..COM4   /dev/ttyUSB0..3   (USB programming cables)
//   COM5..COM8   /dev/ttyACM0..3   (USB modem-class adapters)
//   COM9..COM16  /dev/ttyS0..7     (built-in serial ports)
//
// A key a running program set for a while (a simulated radio's pseudo-terminal) has a key
// COM<n>Pid beside it with that program's process id; once that process is gone, the entry
// is stale and the number takes its default device again.

#include <string>

namespace zev {

// Whether the process of that id is running.
bool ProcessRuns(int pid);

class CPortMap {
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 16;

    // Reads section [Ports] of the given settings file each time a port is looked up.
    explicit CPortMap(std::string settingsPath) : m_settingsPath(std::move(settingsPath)) {}

    // The device path of port 1..16; empty for any other number.
    std::string DevicePath(int port) const;
    // The port number whose device is devicePath, 0 when none.
    int PortOf(const std::string& devicePath) const;

    // The fixed default device of port 1..16; empty for any other number.
    static std::string DefaultDevice(int port);
    // "COM3Pid": the key of the process that owns port 3's entry while it runs.
    static std::string OwnerKey(int port);

    // A port given by a user: a device path (anything starting with '/'), a port number
    // ("3") or a COM name ("COM3", any case). Empty when it names no port.
    std::string Resolve(const std::string& portText) const;

    // Points port 1..16 at devicePath (a path starting with '/'), as a key COM<n> of [Ports]
    // would by hand; its default device removes the key's value again. A simulator's claim
    // on the entry ends. False for another number or path, or when the file cannot be written.
    bool SetDevice(int port, const std::string& devicePath) const;

    const std::string& SettingsPath() const { return m_settingsPath; }

private:
    std::string m_settingsPath;
};

} // namespace zev
