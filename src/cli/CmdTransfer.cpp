// zev read and zev write: the desktop tool's Read from radio and Write to radio, from a script.

#include "CliSession.h"
#include "Fleet.h"
#include "core/link/FrameTrace.h"
#include "core/shell/UnsetFields.h"
#include "core/util/AtomicFile.h"

#include <cstdio>

namespace zev::cli {

namespace {

const char* const ReadUsage =
    "usage: zev read [--port DEV|N] [--level N] [--trace FILE] -o FILE [--comment TEXT]\n"
    "       zev read --port A --port B ... [--trace FILE] -o DIR [--comment TEXT]";
const char* const WriteUsage =
    "usage: zev write [--port DEV|N ...] [--level N] [--trace FILE] [--verify] FILE";

// The --trace file, open for the whole command; false (after saying why) when it cannot be
// made, or when it names a file the command reads or writes: the trace would replace it.
bool OpenTrace(const std::string& path, const std::string& commandFile,
               std::unique_ptr<CSerialTrace>& trace) {
    if (path.empty())
        return true;
    if (!commandFile.empty() && SameFile(path, commandFile)) {
        std::fprintf(stderr,
                     "zev: the serial trace %s would replace %s: give the trace a name of "
                     "its own\n",
                     Shown(path).c_str(), Shown(commandFile).c_str());
        return false;
    }
    trace = std::make_unique<CSerialTrace>(path);
    if (!trace->IsOpen()) {
        std::fprintf(stderr, "zev: cannot write the serial trace: %s\n",
                     Shown(trace->Error()).c_str());
        return false;
    }
    return true;
}

// Puts the trace in place and says where, or why it failed. Returns the command's exit code,
// made 1 when the trace could not be written.
int SayTrace(const std::unique_ptr<CSerialTrace>& trace, int code) {
    if (!trace)
        return code;
    if (!trace->Finish()) {
        std::fprintf(stderr, "zev: the serial trace was not saved: %s\n",
                     Shown(trace->Error()).c_str());
        return code == 0 ? 1 : code;
    }
    std::fprintf(stderr, "serial trace: %s (%ld frames)\n", Shown(trace->Path()).c_str(),
                 trace->Frames());
    return code;
}

// The reason of the last failed file write, on a line of its own after the message.
void SayWriteError() {
    const std::string why = LastWriteError();
    if (!why.empty())
        std::fprintf(stderr, "zev: %s\n", Shown(why).c_str());
}

// Settings.ini keeps the port and model for the next run; a run that cannot keep them says so.
int SaveSettings(CliSession& s, int code) {
    if (s.lang.SaveSettings())
        return code;
    std::fprintf(stderr, "zev: the settings could not be saved to %s\n",
                 Shown(s.lang.SettingsPath()).c_str());
    SayWriteError();
    return code == 0 ? 1 : code;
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
        std::fprintf(stderr, "warning: %s %s: %s\n", Shown(row.location).c_str(),
                     Shown(row.label).c_str(), Shown(row.problem).c_str());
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
    s.lang.Settings().SetLevelOverride(link.level);
    // The file is checked before the radio is read: a read that cannot be saved is lost.
    std::string whyNot;
    if (link.ports.size() <= 1 && !CheckWritable(output, whyNot)) {
        std::fprintf(stderr, "zev read: %s\n", Shown(whyNot).c_str());
        return 1;
    }
    std::unique_ptr<CSerialTrace> trace;
    if (!OpenTrace(link.trace, link.ports.size() > 1 ? std::string() : output, trace))
        return 1;
    if (link.ports.size() > 1) {
        int code = FleetRead(s, link, output, comment, trace.get());
        return SayTrace(trace, code);
    }
    CProgressPrinter progress(s.lang);
    CTransfer transfer(s.lang, s.ports, progress);
    transfer.Link().SetFrameObserver(trace.get());
    if (!s.UsePort(transfer, link.port))
        return 2;
    CatchStopSignals();
    ReadResult result = transfer.Read();
    progress.Finish();
    transfer.Link().SetFrameObserver(nullptr);
    const int traced = SayTrace(trace, 0);
    // Stopped: whatever was read goes nowhere, even when the last block came in.
    if (StopSignal() != 0) {
        s.PrintMessage(msg::ReadStopped);
        return StoppedExitCode();
    }
    if (!result.ok())
        return Failed(s, transfer, result, link.port);
    transfer.Link().Close();

    // The configuration takes the radio's memory and identity; the validation's findings are
    // warnings.
    const ReadFindings found = s.doc.AfterRead(result.image, result.radio, result.port);
    if (found.Any())
        std::fprintf(stderr, "%s\n", ShownMessage(ReadFindingsText(found, s.lang)).c_str());
    if (ValidateConfiguration(s.store, &s.ui) > 0)
        PrintInvalidRows(s.store);

    // The file holds what the radio holds: the received image, not a packed one, with the
    // radio's access password in it; only its owner may read it.
    s.doc.configFile.SetHeader(s.doc.CurrentHeader());
    if (!s.doc.configFile.Write(output, nullptr, 0, result.image.data(), ImageSize, comment,
                                FileAccess::OwnerOnly)) {
        s.PrintMessage(msg::FileWriteFailed);
        return SaveSettings(s, 1);
    }
    s.PrintMessage(msg::ReadComplete);
    return SaveSettings(s, traced);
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
    s.lang.Settings().SetLevelOverride(link.level);
    if (!s.OpenPath(file))
        return 1;
    MemoryImage image;
    if (!s.doc.PrepareWrite(image)) {
        PrintInvalidRows(s.store);
        return 1;
    }
    std::unique_ptr<CSerialTrace> trace;
    if (!OpenTrace(link.trace, file, trace))
        return 1;
    if (link.ports.size() > 1) {
        int code = FleetWrite(s, link, image, verify, trace.get());
        return SayTrace(trace, code);
    }
    CProgressPrinter progress(s.lang);
    CTransfer transfer(s.lang, s.ports, progress);
    transfer.Link().SetFrameObserver(trace.get());
    transfer.VerifyAfterWrite(verify);
    if (!s.UsePort(transfer, link.port))
        return 2;
    CatchStopSignals();
    WriteResult result = transfer.Write(image);
    progress.Finish();
    transfer.Link().SetFrameObserver(nullptr);
    const int traced = SayTrace(trace, 0);
    if (!result.ok() && StopSignal() != 0) {
        // Stopped in the port search or the identification: nothing was written.
        if (result.state != TransferState::Interrupted && result.state != TransferState::Failed)
            result.messageId = msg::WriteStoppedBefore;
        s.PrintResult(result);
        return StoppedExitCode();
    }
    if (!result.ok())
        return Failed(s, transfer, result, link.port);
    // The radio took the stamp whatever the verify finds: the configuration shows it.
    s.doc.AfterWrite(result.stamp, result.port);
    if (!verify) {
        s.PrintMessage(msg::WriteComplete);
        return SaveSettings(s, traced);
    }
    const bool verified = result.verify.state == VerifyState::Verified;
    std::fprintf(verified ? stdout : stderr, "%s\n",
                 ShownMessage(VerifyText(result.verify, s.lang)).c_str());
    return SaveSettings(s, verified ? traced : 1);
}

} // namespace zev::cli
