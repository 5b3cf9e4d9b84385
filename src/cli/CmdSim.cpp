// zev sim: a simulated radio on a pseudo-terminal, answering until SIGINT or SIGTERM.

#include "CliSession.h"
#include "Commands.h"
#include "core/language/IniFile.h"
#include "sim/SimRadio.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <pthread.h>
#include <unistd.h>

namespace zev::cli {

namespace {

// Printed to stdout by --help. The fault grammar shown here is the one ParseFault reads from the
// right, one marker at a time.
const char* const SimUsage =
    "usage: zev sim [options]\n"
    "Prints the device path of the simulated radio on its first line, then answers until\n"
    "interrupted (SIGINT or SIGTERM); on exit it says on stderr how the radio was left:\n"
    "'zev sim: at exit: transmitter off, mode 1' (or 'transmitting (output a)', another mode).\n"
    "  --link PATH          make PATH a symbolic link to the device\n"
    "  --port N             point COM<N> of [Ports] in Settings.ini at the device while running\n"
    "  --memory FILE        start with this memory: a raw 2048-byte image (default: all 0xFF)\n"
    "  --save FILE          write the memory to FILE (raw 2048-byte image) on exit\n"
    "  --log FILE           log every received frame, one line each\n"
    "  --fast               no line pacing (default: 11 bit times per byte at 9600 bit/s)\n"
    "  --reply-delay MS     wait MS before each reply\n"
    "  --model-id ID  --model-name NAME  --version TEXT  --signal N\n"
    "  --range LOW-HIGH     range limits in MHz (e.g. 400-470), 'empty' for none\n"
    "  --range-flags N      flags byte of the range record\n"
    "  --tune INDEX=HEX     a tune value (e.g. 5=0a1b); --tune-length N for the others\n"
    "  --mode-c M           acknowledge mode M with 02 'A' 'c' 'M' 'a' 03\n"
    "  --refuse-mode M      do not answer mode M\n"
    "  --fault FAULT        KIND[:CMD][@WHERE][=VALUE][*TIMES], KIND one of no-answer,\n"
    "                       bad-checksum, garbage, short, wrong-ack, late, hang-up,\n"
    "                       changed-byte (changed-byte@ADDR[=BYTE]: a write is acknowledged\n"
    "                       but the radio keeps that byte inverted, or as BYTE);\n"
    "                       CMD Pa Ma Eb Ea Bb Vb Va Vj Vk O; WHERE an address, mode, item,\n"
    "                       index or code (e.g. bad-checksum:Eb@1408, late:Pa=150*1);\n"
    "                       KIND+tx hits only while the radio transmits (no-answer+tx: a\n"
    "                       radio that stops answering once its transmitter is on)\n"
    "  --hang-up-after N    hang up the line after N answered frames\n";

// Fills `fault` from one --fault value and returns false for any malformed part. "+tx" is removed
// first, wherever it appears. The tail markers are then cut off from the right: '*', then '=',
// then '@', then ':'. Whatever is left must be exactly a kind name. For example, "late:Pa=150*1"
// gives times "1", value "150", command "Pa" and kind Late. "bad-checksum:Eb@1408" gives where
// 1408 and command "Eb".
bool ParseFault(const std::string& text, sim::SimFault& fault) {
    static const std::map<std::string, sim::FaultKind> Kinds = {
        {"no-answer", sim::FaultKind::NoAnswer}, {"bad-checksum", sim::FaultKind::BadChecksum},
        {"garbage", sim::FaultKind::Garbage},    {"short", sim::FaultKind::ShortReply},
        {"wrong-ack", sim::FaultKind::WrongAck}, {"late", sim::FaultKind::Late},
        {"hang-up", sim::FaultKind::HangUp},     {"changed-byte", sim::FaultKind::ChangedByte}};
    // Split at the markers, in their fixed order.
    std::string rest = text;
    static const std::string WhileTransmitting = "+tx";
    // Only the first "+tx" is removed. "no-answer+tx" leaves "no-answer" and marks the fault as
    // one that applies only while the radio transmits.
    if (auto at = rest.find(WhileTransmitting); at != std::string::npos) {
        fault.whileTransmitting = true;
        rest.erase(at, WhileTransmitting.size());
    }
    // A missing marker is accepted and leaves `part` empty. A marker with nothing after it, as in
    // "late*", makes the whole fault invalid.
    auto cut = [&](char marker, std::string& part) {
        auto at = rest.rfind(marker);
        if (at == std::string::npos)
            return true;
        part = rest.substr(at + 1);
        rest.erase(at);
        return !part.empty();
    };
    std::string times, value, where, command;
    // The order of the cuts is the reverse of KIND[:CMD][@WHERE][=VALUE][*TIMES]. Each cut
    // shortens `rest` before the next marker is looked for.
    if (!cut('*', times) || !cut('=', value) || !cut('@', where) || !cut(':', command))
        return false;
    // The remainder must match a key exactly. The user writes "short", and it becomes ShortReply.
    auto kind = Kinds.find(rest);
    if (kind == Kinds.end())
        return false;
    fault.kind = kind->second;
    // The command text is stored as given; it is not checked against the commands listed in the
    // usage text.
    fault.command = command;
    long long n = 0;
    // A changed byte needs the address it applies to. A command, if one is given, may only be Ea.
    if (fault.kind == sim::FaultKind::ChangedByte &&
        (where.empty() || (!command.empty() && command != "Ea")))
        return false; // it needs the byte's address, and only a write keeps bytes
    // WHERE must be a non-negative number. It has no upper bound here.
    if (!where.empty()) {
        if (!ParseNumber(where, n) || n < 0)
            return false;
        fault.where = n;
    }
    // VALUE must lie between 0 and 1000000. For changed-byte it must also fit one byte, so
    // "changed-byte@16=256" is rejected.
    if (!value.empty()) {
        if (!ParseNumber(value, n) || n < 0 || n > 1000000 ||
            (fault.kind == sim::FaultKind::ChangedByte && n > 0xFF))
            return false;
        fault.value = static_cast<int>(n);
    }
    // TIMES must lie between 1 and 1000000, so a fault cannot be set to hit zero times.
    if (!times.empty()) {
        if (!ParseNumber(times, n) || n < 1 || n > 1000000)
            return false;
        fault.times = static_cast<int>(n);
    }
    return true;
}

// Reads pairs of hex digits through ParseNumber with a "0x" prefix, so "0a1b" gives {0x0a, 0x1b}.
// Empty or odd-length text fails. On failure, `bytes` may hold a partial result, which the caller
// ignores.
bool ParseHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    if (text.empty() || text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        long long v = 0;
        if (!ParseNumber("0x" + text.substr(i, 2), v))
            return false;
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

// "empty" sets both limits to NoLimit. Otherwise the value is two whole MHz numbers from 0 to 999,
// each scaled by 100000. "400-470" gives 40000000 and 47000000. A low limit above the high one is
// not rejected.
bool ParseRange(const std::string& text, sim::SimIdentity& id) {
    if (text == "empty") {
        id.lowUnits = id.highUnits = sim::NoLimit;
        return true;
    }
    auto dash = text.find('-');
    long long low = 0, high = 0;
    if (dash == std::string::npos || !ParseNumber(text.substr(0, dash), low) ||
        !ParseNumber(text.substr(dash + 1), high) || low < 0 || high < 0 || low > 999 || high > 999)
        return false;
    id.lowUnits = static_cast<std::uint32_t>(low * 100000);
    id.highUnits = static_cast<std::uint32_t>(high * 100000);
    return true;
}

// Points COM<n> of the port map at the radio while it runs, and puts the old entry back.
class PortMapping {
public:
    // The entry carries this process's id (CPortMap::OwnerKey): when the process is killed
    // before it can put the old entry back, the port map no longer follows it.
    PortMapping(const std::string& settingsPath, int port, const std::string& device)
        : m_ini(settingsPath), m_key("COM" + std::to_string(port)),
          m_ownerKey(CPortMap::OwnerKey(port)) {
        // Records whether the key existed, so the destructor can tell an absent entry from one
        // that was present.
        m_hadKey = m_ini.HasKey("Ports", m_key);
        m_old = m_ini.GetString("Ports", m_key, "", 4096);
        m_oldOwner = m_ini.GetString("Ports", m_ownerKey, "", 32);
        // An owner left by a killed run is not put back.
        if (!m_oldOwner.empty() && !ProcessRuns(m_ini.GetInt("Ports", m_ownerKey, 0))) {
            m_oldOwner.clear();
            m_old.clear();
        }
        const std::string pid = std::to_string(getpid());
        // Both entries are written together. Only when this write succeeds will the destructor
        // restore them.
        m_ok = m_ini.WriteStrings("Ports", {{m_key, device}, {m_ownerKey, pid}});
    }
    // Puts back the old device, or an empty value when there was no entry, and the old owner, or
    // an empty one.
    ~PortMapping() {
        if (m_ok)
            m_ini.WriteStrings(
                "Ports", {{m_key, m_hadKey ? m_old : std::string()}, {m_ownerKey, m_oldOwner}});
    }
    // A copy would restore the entries a second time, so copying is forbidden.
    PortMapping(const PortMapping&) = delete;
    PortMapping& operator=(const PortMapping&) = delete;
    bool Ok() const { return m_ok; }

private:
    CIniFile m_ini;
    std::string m_key;
    std::string m_ownerKey;
    std::string m_old;
    std::string m_oldOwner;
    bool m_hadKey = false;
    bool m_ok = false;
};

// The last line on stderr: how the tool left the radio.
std::string SimExitReport(std::uint8_t transmitting, int mode) {
    std::string line = "zev sim: at exit: ";
    // A non-zero code is the output's letter, printed as a character. For example, 'a' with mode 1
    // gives "zev sim: at exit: transmitting (output a), mode 1".
    if (transmitting != 0)
        line += std::string("transmitting (output ") + static_cast<char>(transmitting) + ")";
    else
        line += "transmitter off";
    return line + ", mode " + std::to_string(mode);
}

} // namespace

int CmdSim(CliContext& context) {
    sim::SimOptions options;
    long long port = 0;
    const auto& a = context.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& opt = a[i];
        // --help ends parsing at once with exit code 0. Options after it are not checked.
        if (opt == "--help" || opt == "-h") {
            std::fputs(SimUsage, stdout);
            return 0;
        }
        // --fast is the only option that takes no value.
        if (opt == "--fast") {
            options.fast = true;
            continue;
        }
        // Every other option consumes the next argument. A last argument with nothing after it is
        // reported as needing a value if it starts with "--", and as unknown otherwise.
        if (i + 1 >= a.size())
            return UsageError("sim", opt.rfind("--", 0) == 0 ? opt + " needs a value"
                                                             : "unknown argument " + opt);
        const std::string& v = a[++i];
        long long n = 0;
        // Both bounds are inclusive. On success the parsed number is left in `n` for the
        // assignments below.
        auto number = [&](long long lo, long long hi) {
            return ParseNumber(v, n) && n >= lo && n <= hi;
        };
        bool ok = true;
        if (opt == "--link")
            options.linkPath = v;
        else if (opt == "--memory")
            options.memoryFile = v;
        else if (opt == "--save")
            options.saveFile = v;
        else if (opt == "--log")
            options.logFile = v;
        else if (opt == "--port")
            ok = number(1, 16) && (port = n, true);
        else if (opt == "--reply-delay")
            ok = number(0, 60000) && (options.replyDelayMs = static_cast<unsigned>(n), true);
        else if (opt == "--model-id")
            options.identity.modelId = v;
        else if (opt == "--model-name")
            options.identity.modelName = v;
        else if (opt == "--version")
            options.identity.version = v;
        else if (opt == "--signal")
            ok = number(0, 255) && (options.identity.signal = static_cast<std::uint8_t>(n), true);
        else if (opt == "--range")
            ok = ParseRange(v, options.identity);
        else if (opt == "--range-flags")
            ok = number(0, 255) &&
                 (options.identity.rangeFlags = static_cast<std::uint8_t>(n), true);
        else if (opt == "--tune-length")
            ok = number(0, 64) && (options.tuneLength = static_cast<std::size_t>(n), true);
        else if (opt == "--tune") {
            // The index runs from 0 to 0xFFFF. A later --tune for the same index replaces the
            // earlier bytes.
            auto eq = v.find('=');
            std::vector<std::uint8_t> bytes;
            ok = eq != std::string::npos && ParseNumber(v.substr(0, eq), n) && n >= 0 &&
                 n <= 0xFFFF && ParseHex(v.substr(eq + 1), bytes);
            if (ok)
                options.tune[static_cast<std::uint16_t>(n)] = bytes;
        } else if (opt == "--mode-c")
            ok = number(0, 0xFFFF) &&
                 (options.modesAnsweredC.insert(static_cast<std::uint16_t>(n)), true);
        else if (opt == "--refuse-mode")
            ok = number(0, 0xFFFF) &&
                 (options.modesIgnored.insert(static_cast<std::uint16_t>(n)), true);
        else if (opt == "--fault") {
            // Each --fault appends to the list, so several faults can be active together.
            sim::SimFault fault;
            ok = ParseFault(v, fault);
            if (ok)
                options.faults.push_back(fault);
        } else if (opt == "--hang-up-after")
            ok = number(1, 1000000) && (options.hangUpAfterFrames = static_cast<int>(n), true);
        else
            return UsageError("sim", "unknown option " + opt + " (zev sim --help lists them)");
        // Any value that a branch above rejected ends the command with a usage error naming the
        // option.
        if (!ok)
            return UsageError("sim", "bad value '" + v + "' for " + opt);
    }

    // The signals are taken by sigwait below; block them before the radio's thread starts so
    // that it inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // If SIGINT or SIGTERM arrived before sigwait without this block, the default action would end
    // the process, skipping the port map restore and the memory save.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The transmitter is the one state of the radio that matters outside it: say when it
    // changes.
    options.onTransmit = [](std::uint8_t code) {
        // A zero code means the transmitter went off. Any other code is printed as the output's
        // letter.
        if (code != 0)
            std::fprintf(stderr, "zev sim: transmitting (output %c)\n", static_cast<char>(code));
        else
            std::fprintf(stderr, "zev sim: transmitter off\n");
    };
    sim::CSimRadio radio(options);
    std::string error;
    // An empty device path means the radio did not start, and `error` says why.
    std::string device = radio.Start(&error);
    if (device.empty()) {
        std::fprintf(stderr, "zev sim: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<PortMapping> mapping;
    // The mapping is made only when --port was given. It names the --link path when there is one,
    // so Settings.ini shows the stable name. If the write fails, only a warning is printed and the
    // radio keeps running.
    if (port != 0) {
        mapping = std::make_unique<PortMapping>(
            context.paths.configDir + "Settings.ini", static_cast<int>(port),
            options.linkPath.empty() ? device : options.linkPath);
        if (!mapping->Ok())
            std::fprintf(stderr, "zev sim: cannot write the port map in %sSettings.ini\n",
                         context.paths.configDir.c_str());
    }
    // The device path is the first line on stdout and is flushed at once, so a script reading the
    // pipe gets it before the simulator blocks.
    std::printf("%s\n", device.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "zev sim: simulated radio '%s' (%s) on %s%s%s; Ctrl+C stops it\n",
                 Shown(options.identity.modelName).c_str(), Shown(options.identity.modelId).c_str(),
                 device.c_str(), options.linkPath.empty() ? "" : ", linked as ",
                 options.linkPath.c_str());

    int signal = 0;
    // Blocks until SIGINT or SIGTERM. Which of the two arrived does not change what follows.
    sigwait(&stopSignals, &signal);
    // The port map is restored before the radio is stopped.
    mapping.reset();
    // A false result is reported as unsaved memory and gives exit code 1. The exit report is
    // printed first in either case.
    const bool saved = radio.Stop(&error);
    // How the tool left the radio: a script or a test reads this line.
    std::fprintf(stderr, "%s\n", SimExitReport(radio.Transmitting(), radio.Mode()).c_str());
    if (!saved) {
        std::fprintf(stderr, "zev sim: the memory was not saved: %s\n", error.c_str());
        return 1;
    }
    // The confirmation appears only when --save named a file.
    if (!options.saveFile.empty())
        std::fprintf(stderr, "zev sim: memory saved to %s\n", options.saveFile.c_str());
    return 0;
}

} // namespace zev::cli
