// zev read and zev write with several --port options: one radio on each port, all at once,
// each on its own thread with its own link. A radio that fails or is refused fails alone; the
// others go on at their own pace.

#include "CliSession.h"
#include "Fleet.h"
#include "core/document/ConfigFile.h"
#include "core/link/FrameTrace.h"
#include "core/util/TimeText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace zev::cli {

namespace {

using Clock = std::chrono::steady_clock;

// The progress of every radio: a line each on a terminal, redrawn in place; otherwise a line
// per 10 % per radio.
class CFleetBoard {
public:
    CFleetBoard(const CLanguage& lang, std::vector<std::string> labels)
        : m_lang(lang), m_terminal(isatty(STDERR_FILENO) == 1), m_labels(std::move(labels)),
          m_percent(m_labels.size(), -1), m_status(m_labels.size()), m_decile(m_labels.size(), -1) {
        m_width = 0;
        for (const std::string& l : m_labels)
            m_width = std::max(m_width, l.size());
    }

    void Progress(std::size_t radio, int message, int percent) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_percent[radio] = percent;
        m_message = message;
        if (m_terminal) {
            Draw();
            return;
        }
        int decile = percent / 10;
        if (decile != m_decile[radio]) {
            m_decile[radio] = decile;
            std::fprintf(stderr, "%-*s %s%%\n", static_cast<int>(m_width), m_labels[radio].c_str(),
                         PercentText(percent).c_str());
        }
    }

    void Done(std::size_t radio, const std::string& status) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status[radio] = status;
        if (m_terminal)
            Draw();
        else
            std::fprintf(stderr, "%-*s %s\n", static_cast<int>(m_width), m_labels[radio].c_str(),
                         status.c_str());
    }

private:
    std::string PercentText(int percent) const {
        std::string label = m_lang.ControlText(
            m_message == ReadProgressMessage ? ctl::ReadProgress : ctl::WriteProgress);
        return label.empty() ? std::to_string(percent) : ShownMessage(FormatText(label, {percent}));
    }

    void Draw() {
        if (m_drawn)
            std::fprintf(stderr, "\x1b[%zuA", m_labels.size());
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
            std::string line;
            if (!m_status[i].empty()) {
                line = m_status[i];
            } else if (m_percent[i] >= 0) {
                const int width = 30;
                int filled = m_percent[i] * width / 100;
                line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(width - filled), ' ') + "] " +
                       PercentText(m_percent[i]) + "%";
            }
            std::fprintf(stderr, "\r\x1b[K%-*s %s\n", static_cast<int>(m_width),
                         m_labels[i].c_str(), line.c_str());
        }
        std::fflush(stderr);
        m_drawn = true;
    }

    const CLanguage& m_lang;
    const bool m_terminal;
    std::mutex m_mutex;
    std::vector<std::string> m_labels;
    std::vector<int> m_percent;
    std::vector<std::string> m_status;
    std::vector<int> m_decile;
    std::size_t m_width = 0;
    int m_message = ReadProgressMessage;
    bool m_drawn = false;
};

class CFleetObserver : public ITransferObserver {
public:
    CFleetObserver(CFleetBoard& board, std::size_t radio) : m_board(board), m_radio(radio) {}
    void OnProgress(int message, int percent) override {
        m_board.Progress(m_radio, message, percent);
    }
    bool OnPortAttempt(const PortAttempt&) override { return StopSignal() == 0; }
    bool StopRequested() override { return StopSignal() != 0; }

private:
    CFleetBoard& m_board;
    std::size_t m_radio;
};

// One radio of the fleet: where it is, and what became of it.
struct Radio {
    std::string portText; // as given
    std::string device;
    std::string label; // "COM3" or the device path
    std::string model, serial, result;
    bool ok = false;
    double seconds = 0;
};

// The radios of the --port options; false (after saying why) when one names no port or two
// name the same device.
bool ResolveRadios(CliSession& s, const LinkOptions& link, std::vector<Radio>& radios) {
    for (const std::string& text : link.ports) {
        Radio r;
        r.portText = text;
        r.device = s.ports.Resolve(text);
        if (r.device.empty()) {
            std::fprintf(stderr, "zev: '%s' names no port (a device path or a number 1 to 16)\n",
                         Shown(text).c_str());
            return false;
        }
        for (const Radio& other : radios)
            if (other.device == r.device) {
                std::fprintf(stderr, "zev: %s is given twice\n", Shown(r.device).c_str());
                return false;
            }
        int number = s.ports.PortOf(r.device);
        r.label = text.rfind('/', 0) == 0 || number == 0 ? Shown(r.device)
                                                         : "COM" + std::to_string(number);
        radios.push_back(std::move(r));
    }
    return true;
}

// A name part made of letters, digits, '.', '_' and '-' only: what comes from a radio or a
// device path never steers where a file goes.
std::string FileNamePart(const std::string& text, const char* fallback) {
    std::string out;
    for (char c : text)
        out.push_back(
            std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ? c
                                                                                            : '_');
    while (!out.empty() && out.front() == '.')
        out.erase(out.begin());
    return out.empty() ? fallback : out;
}

// Port, model, serial number, result and seconds of every radio; the failed ports on stderr.
// Returns the exit code: 0 when every radio succeeded.
int Summary(const std::vector<Radio>& radios) {
    const char* heads[] = {"port", "model", "serial", "result", "seconds"};
    std::vector<std::array<std::string, 5>> rows;
    for (const Radio& r : radios) {
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.1f", r.seconds);
        rows.push_back({r.label, r.model.empty() ? "-" : Shown(r.model),
                        r.serial.empty() ? "-" : Shown(r.serial), r.result, secs});
    }
    std::array<std::size_t, 5> width{};
    for (std::size_t c = 0; c < 5; ++c) {
        width[c] = std::string(heads[c]).size();
        for (const auto& row : rows)
            width[c] = std::max(width[c], row[c].size());
    }
    auto print = [&](const std::array<std::string, 5>& cells) {
        std::string line;
        for (std::size_t c = 0; c < 5; ++c) {
            std::string cell = cells[c];
            if (c + 1 < 5)
                cell.resize(width[c], ' ');
            line += cell + (c + 1 < 5 ? "  " : "");
        }
        std::printf("%s\n", line.c_str());
    };
    print({heads[0], heads[1], heads[2], heads[3], heads[4]});
    for (const auto& row : rows)
        print(row);
    std::fflush(stdout);

    std::string failed;
    for (const Radio& r : radios)
        if (!r.ok)
            failed += " " + r.label;
    if (failed.empty())
        return 0;
    std::fprintf(stderr, "zev: failed:%s\n", failed.c_str());
    return 1;
}

std::vector<std::string> Labels(const std::vector<Radio>& radios) {
    std::vector<std::string> labels;
    for (const Radio& r : radios)
        labels.push_back(r.label);
    return labels;
}

// A message on one line of the table.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The line of a radio's result: a port that could not be opened says why (in use by another
// program, absent, no permission), not that no radio answered.
std::string ResultLine(const CliSession& s, const TransferResult& result, CTransfer& transfer,
                       const std::string& device) {
    if (result.state == TransferState::NoRadio) {
        const LinkError e = transfer.Link().LastError();
        if (e == LinkError::Busy || e == LinkError::NotFound || e == LinkError::PermissionDenied)
            return OneLine(Shown(ExplainLinkError(e, device, transfer.Link().LastErrno())));
    }
    return OneLine(s.ResultText(result));
}

// A file name in `dir` that no file has yet: `stem` + ".zev", else `stem` + "-2.zev" and on (the
// extension the desktop program's Open lists).
// Two radios of one serial number read in the same second keep a file each.
std::string UnusedPath(const std::string& dir, const std::string& stem) {
    namespace fs = std::filesystem;
    for (int n = 1;; ++n) {
        const std::string ext(ConfigExtension);
        const std::string name = n == 1 ? stem + ext : stem + "-" + std::to_string(n) + ext;
        const fs::path path = fs::path(dir) / name;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(path, ec)))
            return path.string();
    }
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every radio at once, a thread each with its own observer and transfer on its device: `run`
// does the transfer, and the radio's line says how it went; `finish` (may be empty) then has
// the last word on the line. The board shows the progress of all.
template <class Result>
std::vector<Result> RunFleet(CliSession& s, std::vector<Radio>& radios, IFrameObserver* trace,
                             const std::function<Result(CTransfer&)>& run,
                             const std::function<void(Radio&, const Result&)>& finish) {
    CFleetBoard board(s.lang, Labels(radios));
    std::vector<Result> results(radios.size());
    CatchStopSignals();
    std::vector<std::thread> workers;
    for (std::size_t k = 0; k < radios.size(); ++k)
        workers.emplace_back([&, k] {
            const auto start = Clock::now();
            CFleetObserver observer(board, k);
            CTransfer transfer(s.lang, s.ports, observer);
            Radio& radio = radios[k];
            transfer.UseDevice(radio.device);
            transfer.Link().SetFrameObserver(trace);
            results[k] = run(transfer);
            radio.seconds = SecondsSince(start);
            radio.ok = results[k].ok();
            radio.result = ResultLine(s, results[k], transfer, radio.device);
            transfer.Link().Close();
            if (finish)
                finish(radio, results[k]);
            board.Done(k, radio.result);
        });
    for (std::thread& t : workers)
        t.join();
    return results;
}

} // namespace

int FleetWrite(CliSession& s, const LinkOptions& link, const MemoryImage& image, bool verify,
               IFrameObserver* trace) {
    std::vector<Radio> radios;
    if (!ResolveRadios(s, link, radios))
        return 2;
    const std::vector<WriteResult> results = RunFleet<WriteResult>(
        s, radios, trace,
        [&](CTransfer& transfer) {
            transfer.ReadSerialFirst(true);
            transfer.VerifyAfterWrite(verify);
            WriteResult result = transfer.Write(image);
            if (!result.ok() && StopSignal() != 0 && result.state != TransferState::Interrupted &&
                result.state != TransferState::Failed)
                result.messageId = msg::WriteStoppedBefore;
            return result;
        },
        [&](Radio& radio, const WriteResult& result) {
            if (verify && result.ok()) {
                radio.ok = result.verify.state == VerifyState::Verified;
                radio.result = OneLine(ShownMessage(VerifyText(result.verify, s.lang)));
            }
        });
    for (std::size_t k = 0; k < radios.size(); ++k) {
        radios[k].model = results[k].radioModel;
        radios[k].serial = results[k].serial;
    }
    // Many radios name no single port to remember: the settings stay as they were.
    const int code = Summary(radios);
    return code != 0 && StopSignal() != 0 ? StoppedExitCode() : code;
}

int FleetRead(CliSession& s, const LinkOptions& link, const std::string& dir,
              const std::string& comment, IFrameObserver* trace) {
    std::vector<Radio> radios;
    if (!ResolveRadios(s, link, radios))
        return 2;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "zev read: %s is not a directory\n", Shown(dir).c_str());
        return 1;
    }
    const std::vector<ReadResult> results = RunFleet<ReadResult>(
        s, radios, trace, [](CTransfer& transfer) { return transfer.Read(); }, {});
    if (StopSignal() != 0) {
        // A stopped fleet read writes no file, not even of the radios already read.
        for (std::size_t k = 0; k < radios.size(); ++k) {
            radios[k].model = results[k].radioModel;
            radios[k].ok = false;
            radios[k].result = OneLine(ShownMessage(s.lang.MessageText(msg::ReadStopped)));
        }
        Summary(radios);
        return StoppedExitCode();
    }
    // The files are made here, one after the other, on the thread that owns the document.
    const std::string date = DateStamp(LocalTime(std::time(nullptr)));
    for (std::size_t k = 0; k < radios.size(); ++k) {
        Radio& r = radios[k];
        const ReadResult& result = results[k];
        r.model = result.radioModel;
        if (!result.ok())
            continue;
        r.serial = SerialOfImage(result.image);
        s.doc.AfterRead(result.image, result.radio, result.port);
        s.doc.configFile.SetHeader(s.doc.CurrentHeader());
        const std::string stem =
            FileNamePart(r.label.rfind("COM", 0) == 0
                             ? r.label
                             : std::filesystem::path(r.device).filename().string(),
                         "port") +
            "_" + FileNamePart(r.serial, "no-serial") + "_" + date;
        const std::string path = UnusedPath(dir, stem);
        // Each file holds its radio's access password: for its owner only.
        if (!s.doc.configFile.Write(path, nullptr, 0, result.image.data(), ImageSize, comment,
                                    FileAccess::OwnerOnly, FileReplace::Never)) {
            r.ok = false;
            r.result = OneLine(ShownMessage(s.lang.MessageText(msg::FileWriteFailed)) + " " +
                               Shown(LastWriteError()));
            continue;
        }
        r.result += " " + Shown(path);
    }
    // The settings keep the model they had: the radios read may be of several.
    return Summary(radios);
}

} // namespace zev::cli
