#include "CliSession.h"

#include "core/language/TextIds.h"
#include "core/util/AtomicFile.h"
#include "core/util/SafeText.h"
#include "core/util/TextFormat.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zev::cli {

bool CCliUi::AskYesNo(int messageId) {
    std::fprintf(stderr, "%s (answered No)\n", ShownMessage(m_lang.MessageText(messageId)).c_str());
    return false;
}

void CCliUi::ShowMessage(int messageId) {
    // A refusal of a file names it: a script may open several.
    const bool aboutFile = messageId == msg::FileUnreadable || messageId == msg::FileOtherFamily ||
                           messageId == msg::VersionNewer || messageId == msg::VersionOlder;
    if (aboutFile && !subject.empty())
        std::fprintf(stderr, "%s: ", Shown(subject).c_str());
    std::fprintf(stderr, "%s\n", ShownMessage(m_lang.MessageText(messageId)).c_str());
    // A failed save also says which file and why (a full disk, a device, a missing folder).
    if (messageId == msg::FileWriteFailed && !LastWriteError().empty())
        std::fprintf(stderr, "zev: %s\n", Shown(LastWriteError()).c_str());
}

bool CCliUi::ChooseOpenPath(std::string& path) {
    path = openPath;
    return !path.empty();
}

bool CCliUi::ChooseSavePath(std::string& path, std::string& comment, const ConfigHeader&) {
    path = savePath;
    comment = saveComment;
    return !path.empty();
}

CProgressPrinter::CProgressPrinter(const CLanguage& lang)
    : m_lang(lang), m_terminal(isatty(STDERR_FILENO) == 1) {}

namespace {

// Set in the handler, read by the transfer threads: a lock-free atomic is safe for both.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal) {
    g_stopSignal.store(signal);
}

} // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the link's waits wake up and look again. SA_RESETHAND: the second
    // signal is the default one and ends the program.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
    return g_stopSignal.load();
}

bool CProgressPrinter::StopRequested() {
    return StopSignal() != 0;
}

bool CProgressPrinter::OnPortAttempt(const PortAttempt& attempt) {
    if (StopSignal() != 0)
        return false;
    if (m_terminal)
        std::fprintf(stderr, "trying COM%d (%s)\n", attempt.port,
                     attempt.devicePath.empty() ? "no device" : Shown(attempt.devicePath).c_str());
    return true;
}

void CProgressPrinter::OnProgress(int message, int percent) {
    std::string label =
        m_lang.ControlText(message == ReadProgressMessage ? ctl::ReadProgress : ctl::WriteProgress);
    std::string text =
        label.empty() ? std::to_string(percent) : ShownMessage(FormatText(label, {percent}));
    if (m_terminal) {
        const int width = 30;
        int filled = percent * width / 100;
        std::fprintf(
            stderr, "\r[%s%s] %s%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
            std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), text.c_str());
        std::fflush(stderr);
        m_barShown = true;
        return;
    }
    int decile = percent / 10;
    if (decile != m_lastDecile) {
        m_lastDecile = decile;
        std::fprintf(stderr, "%s%%\n", text.c_str());
    }
}

void CProgressPrinter::Finish() {
    if (m_barShown)
        std::fprintf(stderr, "\n");
    m_barShown = false;
}

CliSession::CliSession(const ProgramPaths& paths)
    : lang(paths), catalog(lang), store(lang, catalog), ui(lang), doc(lang, catalog, store, ui),
      ports(lang.SettingsPath()) {
    lang.SelectLanguage(lang.ReadLanguageSetting(), false);
    catalog.Load(lang.Model().modelId);
    // A data file refused for its size reads as empty; say so, or every text just goes missing.
    // The catalogue as just loaded answers both checks below: Model.dat is read once.
    const auto catalogData = catalog.Data();
    for (const std::string& path : lang.TooLargeFiles(catalogData.get()))
        std::fprintf(stderr, "zev: %s\n", Shown(TooLargeText(path)).c_str());
    for (const std::string& id : CModelFile(catalogData, "").RefusedModelIds())
        std::fprintf(stderr,
                     "zev: %sModel.dat: model identifier '%s' refused (letters, digits, - and _ "
                     "only)\n",
                     Shown(lang.CatalogDir()).c_str(), Shown(id).c_str());
    // A value put right where no form could correct it is said on standard error.
    store.InvalidLog().AddObserver([this](const InvalidLogChange& change) {
        if (change.kind != InvalidLogChange::Kind::Repaired)
            return;
        const RepairEntry& r = store.InvalidLog().Repairs()[static_cast<std::size_t>(change.row)];
        std::fprintf(stderr, "%s\n",
                     ShownMessage(FormatText(lang.MessageText(msg::ValueRepaired),
                                             {r.source, r.oldValue, r.newValue}))
                         .c_str());
    });
}

namespace {

// Why `path` could not be opened to read, from the errno of the attempt.
std::string OpenProblem(const std::string& path, int error) {
    if (error == EINVAL)
        return path + " is not a regular file (a pipe, a device or a folder)";
    return path + ": " + std::strerror(error);
}

} // namespace

std::string InputProblem(const std::string& path) {
    int fd = OpenRegularForReading(path);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    return OpenProblem(path, errno);
}

bool CliSession::OpenPath(const std::string& path) {
    if (!ReadConfigFile(path, opened)) {
        std::fprintf(stderr, "zev: %s\n", Shown(OpenProblem(path, errno)).c_str());
        return false;
    }
    ui.subject = path;
    const bool ok = doc.OpenRead(opened, path);
    ui.subject.clear();
    return ok;
}

std::string Shown(std::string_view text) {
    return EscapeForTerminal(text);
}

std::string ShownMessage(std::string_view text) {
    return EscapeForTerminal(text, true);
}

void CliSession::PrintMessage(int id) const {
    std::fprintf(stderr, "%s\n", ShownMessage(lang.MessageText(id)).c_str());
    if (id == msg::FileWriteFailed && !LastWriteError().empty())
        std::fprintf(stderr, "zev: %s\n", Shown(LastWriteError()).c_str());
}

void CliSession::PrintMessage(int id, const TextArg& arg) const {
    // The value may come from a radio or a file: it gets no line breaks of its own.
    TextArg shown = arg.IsNumber() ? arg : TextArg(Shown(arg.Text()));
    std::fprintf(stderr, "%s\n", ShownMessage(FormatText(lang.MessageText(id), {shown})).c_str());
}

void CliSession::PrintResult(const TransferResult& result) const {
    if (result.messageId == 0)
        return;
    std::fprintf(stderr, "%s\n", ResultText(result).c_str());
}

std::string CliSession::ResultText(const TransferResult& result) const {
    if (result.messageId == 0)
        return {};
    std::string text = lang.MessageText(result.messageId);
    if (result.messageId == msg::ReadFailedAt || result.messageId == msg::WriteFailedAt)
        text = FormatText(text, {static_cast<int>(static_cast<std::uint16_t>(result.address))});
    else if (result.messageId == msg::WriteStoppedAt)
        text = FormatText(text, {TextArg(Shown(result.device)), result.address});
    else if (result.messageId == msg::BandMismatch)
        text = FormatText(text, {TextArg(Shown(result.rangeText))});
    std::string shown = ShownMessage(text);
    // "No radio answered" says where it was looked for; device paths are outside text.
    if (result.state == TransferState::NoRadio && !result.portsTried.empty())
        shown += "\n" + ShownMessage(PortsTriedText(result.portsTried, lang));
    return shown;
}

bool CliSession::UsePort(CTransfer& transfer, const std::string& portText) {
    if (portText.empty())
        return true;
    std::string device = ports.Resolve(portText);
    if (device.empty()) {
        std::fprintf(stderr, "zev: '%s' names no port (a device path or a number 1 to 16)\n",
                     Shown(portText).c_str());
        return false;
    }
    // A device that is not there is said as such, before any radio is looked for.
    struct stat st {};
    if (stat(device.c_str(), &st) != 0 && errno == ENOENT) {
        std::fprintf(stderr, "%s\n",
                     Shown(ExplainLinkError(LinkError::NotFound, device, ENOENT)).c_str());
        return false;
    }
    transfer.UseDevice(device);
    return true;
}

bool TakeLinkOption(const std::vector<std::string>& args, std::size_t& i, LinkOptions& options,
                    std::string& error) {
    const std::string& a = args[i];
    if (a != "--port" && a != "--level" && a != "--trace")
        return false;
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return true;
    }
    const std::string& v = args[++i];
    if (a == "--port") {
        options.port = v;
        options.ports.push_back(v);
    } else if (a == "--trace") {
        options.trace = v;
    } else {
        long long level = 0;
        if (!ParseNumber(v, level))
            error = "--level needs a number";
        else
            options.level = static_cast<int>(level);
    }
    ++i;
    return true;
}

} // namespace zev::cli
