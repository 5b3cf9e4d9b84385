#pragma once
// What the read, write, info and default-set commands share: the settings and language
// object, the model catalogue, the parameter store and the document controller of one run,
// and a window-less user interface that prints the language file's messages.

#include "Commands.h"
#include "core/document/Document.h"
#include "core/language/Language.h"
#include "core/link/PortMap.h"
#include "core/params/ParamStore.h"
#include "core/store/ModelCatalog.h"
#include "core/transfer/Transfer.h"
#include "core/util/TextFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace zev::cli {

// Texts from files, radios and the language file as the terminal gets them: control
// characters escaped ("\x1b"); a message keeps its line breaks.
std::string Shown(std::string_view text);
std::string ShownMessage(std::string_view text);

// Why `path` cannot be read as an input file (missing, no permission, a pipe or a device,
// which are never waited on), naming it; empty when it can.
std::string InputProblem(const std::string& path);

class CCliUi : public IDocumentUi {
public:
    explicit CCliUi(const CLanguage& lang) : m_lang(lang) {}
    bool AskYesNo(int messageId) override; // nothing to ask in a script: No
    void ShowMessage(int messageId) override;
    bool ChooseOpenPath(std::string& path) override;
    bool ChooseSavePath(std::string& path, std::string& comment,
                        const ConfigHeader& header) override;

    std::string openPath;
    std::string savePath;
    std::string saveComment;
    std::string subject; // the file being opened, named in its refusals

private:
    const CLanguage& m_lang;
};

// Progress on standard error: a bar on a terminal, else a line every 10 %.
class CProgressPrinter : public ITransferObserver {
public:
    explicit CProgressPrinter(const CLanguage& lang);
    bool OnPortAttempt(const PortAttempt& attempt) override;
    void OnProgress(int message, int percent) override;
    bool StopRequested() override;
    void Finish();

private:
    const CLanguage& m_lang;
    bool m_terminal;
    int m_lastDecile = -1;
    bool m_barShown = false;
};

// Ctrl+C and SIGTERM during a read or a write: the transfer stops after the frame in flight
// and says what became of the radio. A second signal ends the program at once.
void CatchStopSignals();
// The signal that asked to stop, 0 while none did.
int StopSignal();
// The exit code of a command that was stopped: 128 + the signal, as a shell reports it.
inline int StoppedExitCode() {
    return 128 + StopSignal();
}

struct CliSession {
    explicit CliSession(const ProgramPaths& paths);

    CLanguage lang;
    CModelCatalog catalog;
    CParamStore store;
    CCliUi ui;
    CDocument doc;
    CPortMap ports;

    // Prints message `id` of the language file (filled with `arg` where it takes a value).
    void PrintMessage(int id) const;
    void PrintMessage(int id, const TextArg& arg) const;
    // The message of a transfer result, filled with the address or range it carries.
    void PrintResult(const TransferResult& result) const;
    std::string ResultText(const TransferResult& result) const;
    // Opens a configuration file as the desktop program's Open does; a file that is missing
    // or not a regular file is named with the reason, and never waited on. The file is read
    // once; `opened` keeps what was read (the report takes the comment from it).
    bool OpenPath(const std::string& path);
    ConfigFileParts opened;
    // Applies --port (a device path, or a port number of the map) to a transfer.
    bool UsePort(CTransfer& transfer, const std::string& portText);
};

// Options shared by read and write: --port (given more than once: one radio on each, at
// once), --level, --trace.
struct LinkOptions {
    std::string port;               // the last --port
    std::vector<std::string> ports; // every --port, in order
    std::optional<int> level;
    std::string trace; // the serial trace file
};
// Takes the option at args[i] when it is one of the shared ones; false otherwise. Sets
// `error` on a bad value.
bool TakeLinkOption(const std::vector<std::string>& args, std::size_t& i, LinkOptions& options,
                    std::string& error);

} // namespace zev::cli
