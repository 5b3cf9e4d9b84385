// zev read and zev write: the desktop tool's Read from radio and Write to radio, from a script.

#include "CliSession.h"
#include "Fleet.h"
#include "link/FrameTrace.h"
#include "util/AtomicFile.h"

#include <cstdio>

namespace zev::cli {

namespace {

const char* const ReadUsage =
    "usage: zev read [--port DEV|N] [--level N] [--trace FILE] -o FILE [--comment TEXT]\n"
    "       zev read --port A --port B ... [--trace FILE] -o DIR [--comment TEXT]";
const char* const WriteUsage =
    "usage: zev write [--port DEV|N ...] [--level N] [--trace FILE] [--verify] FILE";

// The --trace file, open for the whole command; false (after saying why) when it cannot be
// made.
bool OpenTrace(const std::string& path, std::unique_ptr<CSerialTrace>& trace) {
    if (path.empty())
        return true;
    trace = std::make_unique<CSerialTrace>(path);
    if (!trace->IsOpen()) {
        std::fprintf(stderr, "zev: cannot write the serial trace %s\n", Shown(path).c_str());
        return false;
    }
    return true;
}

void SayTrace(const std::unique_ptr<CSerialTrace>& trace) {
    if (trace)
        std::fprintf(stderr, "serial trace: %s (%ld frames)\n", Shown(trace->Path()).c_str(),
                     trace->Frames());
}

// After "no radio": a port that exists but may not be opened is the likely reason.
void ExplainUnreachablePorts(CliSession& s, CTransfer& transfer, const std::string& portText) {
    if (!portText.empty()) {
        LinkError e = transfer.Link().LastError();
        if (e == LinkError::PermissionDenied || e == LinkError::Busy || e == LinkError::NotFound)
            std::fprintf(
                stderr, "%s\n",
                Shown(ExplainLinkError(e, s.ports.Resolve(portText), transfer.Link().LastErrno()))
                    .c_str());
        return;
    }
    for (const PortProbe& p : ProbePorts(s.ports)) {
        if (p.error == LinkError::PermissionDenied) {
            s.PrintMessage(msg::PortNoAccess);
            std::fprintf(stderr, "%s\n", Shown(ExplainLinkError(p.error, p.devicePath, 0)).c_str());
            return;
        }
    }
}

// A transfer that did not complete: its message, the likely reason when no radio answered.
int Failed(CliSession& s, CTransfer& transfer, const TransferResult& result,
           const std::string& portText) {
    // Nothing was taken over: the settings stay as they were.
    s.PrintResult(result);
    if (result.state == TransferState::NoRadio)
        ExplainUnreachablePorts(s, transfer, portText);
    return 1;
}

void PrintInvalidRows(CParamStore& store) {
    for (const InvalidEntry& row : store.InvalidLog().Rows())
        std::fprintf(stderr, "warning: %s %s\n", Shown(row.location).c_str(),
                     Shown(row.label).c_str());
}

} // namespace

int CmdRead(CliContext& context) {
    LinkOptions link;
    std::string output, comment, error;
    const auto& args = context.args;
    for (std::size_t i = 0; i < args.size();) {
        if (TakeLinkOption(args, i, link, error)) {
            if (!error.empty())
                return UsageError("read", error);
            continue;
        }
        if ((args[i] == "-o" || args[i] == "--output" || args[i] == "--comment") &&
            i + 1 < args.size()) {
            (args[i] == "--comment" ? comment : output) = args[i + 1];
            i += 2;
            continue;
        }
        return UsageError("read",
                          std::string("unexpected argument '") + args[i] + "'\n" + ReadUsage);
    }
    if (output.empty())
        return UsageError("read", std::string("an output file is needed (-o FILE, or -o DIR for "
                                              "several ports)\n") +
                                      ReadUsage);

    CliSession s(context.paths);
    s.lang.levelOverride = link.level;
    std::unique_ptr<CSerialTrace> trace;
    if (!OpenTrace(link.trace, trace))
        return 1;
    if (link.ports.size() > 1) {
        int code = FleetRead(s, link, output, comment, trace.get());
        SayTrace(trace);
        return code;
    }
    CProgressPrinter progress(s.lang);
    CTransfer transfer(s.lang, s.ports, progress);
    transfer.Link().SetFrameObserver(trace.get());
    if (!s.UsePort(transfer, link.port))
        return 2;
    ReadResult result = transfer.Read();
    progress.Finish();
    SayTrace(trace);
    if (!result.ok())
        return Failed(s, transfer, result, link.port);
    transfer.Link().Close();

    // The configuration takes the radio's memory and identity; the validation's findings are
    // warnings.
    s.doc.AfterRead(result.image, result.radio, result.port);
    if (s.store.Validate(&s.ui) > 0)
        PrintInvalidRows(s.store);

    // The file holds what the radio holds: the received image, not a packed one.
    s.doc.configFile.SetHeader(s.doc.CurrentHeader());
    if (!s.doc.configFile.Write(output, nullptr, 0, result.image.data(), ImageSize, comment)) {
        s.PrintMessage(msg::FileWriteFailed);
        s.lang.SaveSettings();
        return 1;
    }
    s.PrintMessage(msg::ReadComplete);
    s.lang.SaveSettings();
    return 0;
}

int CmdWrite(CliContext& context) {
    LinkOptions link;
    std::string file, error;
    bool verify = false;
    const auto& args = context.args;
    for (std::size_t i = 0; i < args.size();) {
        if (TakeLinkOption(args, i, link, error)) {
            if (!error.empty())
                return UsageError("write", error);
            continue;
        }
        if (args[i] == "--verify") {
            verify = true;
            ++i;
            continue;
        }
        if (!file.empty() || args[i].rfind("--", 0) == 0)
            return UsageError("write",
                              std::string("unexpected argument '") + args[i] + "'\n" + WriteUsage);
        file = args[i++];
    }
    if (file.empty())
        return UsageError("write", std::string("a configuration file is needed\n") + WriteUsage);

    CliSession s(context.paths);
    s.lang.levelOverride = link.level;
    if (!s.doc.OpenPath(file))
        return 1;
    MemoryImage image;
    if (!s.doc.PrepareWrite(image)) {
        PrintInvalidRows(s.store);
        return 1;
    }
    std::unique_ptr<CSerialTrace> trace;
    if (!OpenTrace(link.trace, trace))
        return 1;
    if (link.ports.size() > 1) {
        int code = FleetWrite(s, link, image, verify, trace.get());
        SayTrace(trace);
        return code;
    }
    CProgressPrinter progress(s.lang);
    CTransfer transfer(s.lang, s.ports, progress);
    transfer.Link().SetFrameObserver(trace.get());
    transfer.VerifyAfterWrite(verify);
    if (!s.UsePort(transfer, link.port))
        return 2;
    WriteResult result = transfer.Write(image);
    progress.Finish();
    SayTrace(trace);
    if (!result.ok())
        return Failed(s, transfer, result, link.port);
    // The radio took the stamp whatever the verify finds: the configuration shows it.
    s.doc.AfterWrite(result.stamp, result.port);
    s.lang.SaveSettings();
    if (!verify) {
        s.PrintMessage(msg::WriteComplete);
        return 0;
    }
    const bool verified = result.verify.state == VerifyState::Verified;
    std::fprintf(verified ? stdout : stderr, "%s\n",
                 ShownMessage(VerifyText(result.verify, s.lang)).c_str());
    return verified ? 0 : 1;
}

} // namespace zev::cli
