// zev info, zev diff and zev default-set: configuration files without a radio.

#include "CliSession.h"
#include "core/language/TextIds.h"
#include "core/params/FormTables.h"
#include "core/shell/DataWatch.h"
#include "core/shell/ImageDiff.h"
#include "core/store/ToneCodec.h"
#include "core/util/AtomicFile.h"
#include "core/util/NumText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zev::cli {

namespace {

// A file that is missing, or a pipe or a device (never waited on), is named with the reason.
bool LoadImage(const std::string& path, MemoryImage& image, ConfigHeader& header) {
    // The image starts erased, so any byte the file does not supply keeps the erased value.
    image.fill(Erased);
    // The input is checked before any read, so a pipe or a device never reaches ReadHeader and is
    // never waited on.
    if (const std::string problem = InputProblem(path); !problem.empty()) {
        std::fprintf(stderr, "zev: %s\n", Shown(problem).c_str());
        return false;
    }
    // Both the header and the image must read, or the load fails without a reason of its own.
    return CConfigFile::ReadHeader(path, header) &&
           CConfigFile::ReadImage(path, nullptr, 0, nullptr, image.data(), ImageSize, nullptr);
}

// The tone type decides the text: CTCSS gets a fixed prefix, the two DCS kinds take their name
// from the language file's list, and any other type shows "-".
std::string ToneSummary(std::uint16_t word, const CLanguage& lang) {
    ToneTextPair t = ToneTexts(word);
    switch (ToneType(word)) {
    case ToneCtcss:
        return "CTCSS " + t.ctcss;
    case ToneDcs:
    case ToneDcsInverted:
        return lang.ListItemText(lst::RxToneType, ToneType(word)) + " " + t.dcs;
    default:
        return "-";
    }
}

} // namespace

// Exactly one argument, the file, is accepted.
int CmdInfo(CliContext& context) {
    if (context.args.size() != 1)
        return UsageError("info", "usage: zev info FILE");
    const std::string& path = context.args[0];
    CliSession s(context.paths);
    MemoryImage image;
    ConfigHeader h;
    if (!LoadImage(path, image, h)) {
        // An empty InputProblem means the file opened but did not parse, and only then is the file
        // named as unreadable. This avoids a second message.
        if (InputProblem(path).empty()) { // else LoadImage said why
            std::fprintf(stderr, "%s: ", Shown(path).c_str());
            s.PrintMessage(msg::FileUnreadable);
        }
        return 1;
    }
    std::string comment;
    CConfigFile::ReadComment(path, comment);
    std::printf("file:        %s\n", Shown(path).c_str());
    std::printf("model:       %s (%s)\n", Shown(h.ModelNameText()).c_str(),
                Shown(h.ModelIdText()).c_str());
    std::printf("range:       %s\n", SpacedRangeText(h.Low(), h.High()).c_str());
    std::printf("version:     %s\n", Shown(h.RadioVersionText()).c_str());
    std::printf("range flags: 0x%02X\n", h.Flags());
    std::printf("signalling:  %d\n", h.SignalType());
    std::printf("comment:     %s\n", Shown(comment).c_str());

    // The channels as the tool would unpack them for this file's model.
    ModelIdentity model = s.lang.Model();
    // The model comes from the file's header, not from the settings, so the channels unpack as
    // they would for the file's own model.
    model.modelId = h.ModelIdText();
    model.modelName = h.ModelNameText();
    model.freqRange = RangeText(h.Low(), h.High());
    // The model change must come before Unpack, because the catalogue it loads decides how the
    // image is read.
    s.lang.ChangeModel(model, ModelSource::CommandLine); // the catalogue follows
    s.store.Unpack(image.data());
    std::printf("channels:    %zu\n", s.store.Channels().size());
    std::printf("  no.  receive     transmit    rx tone      tx tone      spacing\n");
    // Slots are numbered from 1 in the order of the store, with unused slots counted too.
    int n = 0;
    for (const auto& c : s.store.Channels()) {
        ++n;
        const std::uint8_t* b = c->Buffer();
        if (!c->used) {
            std::printf("  %-4d (not in use)\n", n);
            continue;
        }
        std::printf(
            "  %-4d %-11s %-11s %-12s %-12s %s\n", n, FormatFreq(c->RxWord(), true).c_str(),
            FormatFreq(c->TxWord(), true).c_str(),
            Shown(ToneSummary(ChannelRecord::ToneWord(b, ChannelSide::Receive), s.lang)).c_str(),
            Shown(ToneSummary(ChannelRecord::ToneWord(b, ChannelSide::Transmit), s.lang)).c_str(),
            Shown(s.lang.ListItemText(lst::ChannelSpacing, ChannelRecord::Spacing(b))).c_str());
    }
    std::printf("personalities: %zu, scan lists: %zu\n", s.store.Personalities().size(),
                s.store.ScanLists().size());
    return 0;
}

// Only arguments starting with "--" are options, so a name like "-" or "-x" is taken as a file.
int CmdDiff(CliContext& context) {
    const char* const usage = "usage: zev diff [--ignore-stamp] FILE_A FILE_B";
    std::vector<std::string> files;
    bool ignoreStamp = false;
    for (const std::string& a : context.args) {
        if (a == "--ignore-stamp")
            ignoreStamp = true;
        else if (a.rfind("--", 0) == 0)
            return UsageError("diff", "unexpected argument '" + a + "'\n" + usage);
        else
            files.push_back(a);
    }
    if (files.size() != 2)
        return UsageError("diff", usage);
    CliSession s(context.paths);
    MemoryImage a, b;
    ConfigHeader ha, hb;
    for (int i = 0; i < 2; ++i) {
        // An unreadable file exits with 2, to tell it apart from 1 (files differ) and 0 (files
        // equal).
        if (!LoadImage(files[static_cast<std::size_t>(i)], i == 0 ? a : b, i == 0 ? ha : hb)) {
            std::fprintf(stderr, "%s: ", Shown(files[static_cast<std::size_t>(i)]).c_str());
            s.PrintMessage(msg::FileUnreadable);
            return 2;
        }
    }
    const std::vector<ByteDifference> differences = DiffImages(a, b, s.lang, ignoreStamp);
    for (const ByteDifference& d : differences) {
        // The access password differs, but its bytes are the owner's secret.
        std::printf("0x%03X %4d  %s -> %s  %s\n", d.address, d.address,
                    CDataWatch::CellTextAt(d.address, d.a).c_str(),
                    CDataWatch::CellTextAt(d.address, d.b).c_str(), Shown(d.owner).c_str());
    }
    const std::size_t n = differences.size();
    // For example, n = 1 prints "1 byte differs" and n = 3 prints "3 bytes differ".
    std::printf("%zu byte%s differ%s\n", n, n == 1 ? "" : "s",
                ignoreStamp ? " (the programming stamp not compared)" : "");
    return n == 0 ? 0 : 1;
}

int CmdPorts(CliContext& context) {
    if (!context.args.empty())
        return UsageError("ports", "usage: zev ports");
    CliSession s(context.paths);
    std::printf("port  device              now\n");
    for (const PortProbe& p : ProbePorts(s.ports)) {
        // The first match wins: an openable port reads "can be opened", and any error not named
        // here reads "cannot be opened".
        const char* state = p.available                              ? "can be opened"
                            : p.error == LinkError::PermissionDenied ? "no permission"
                            : p.error == LinkError::Busy             ? "busy"
                            : p.error == LinkError::NotFound         ? "absent"
                                                                     : "cannot be opened";
        std::printf("COM%-2d %-19s %s%s\n", p.port, Shown(p.devicePath).c_str(), state,
                    p.port == s.lang.ComPort() ? " (tried first)" : "");
        // Only a permission problem gets a second line that explains it.
        if (p.error == LinkError::PermissionDenied)
            std::printf("      %s\n", Shown(ExplainLinkError(p.error, p.devicePath, 0)).c_str());
    }
    return 0;
}

namespace {

// The signalling type a new configuration of this model starts with: the model dialog's
// rule (family 510 the list's second item, the PMR families the first, others 0).
int DefaultSignal(const CLanguage& lang, const std::string& modelId) {
    // If the list has fewer items than a rule needs, that rule falls through, and 0 is the result.
    auto items = lang.ListItems(1076);
    if (lang.IsFamily(510, modelId) && items.size() > 1)
        return items[1].code;
    if ((lang.IsFamily(300, modelId) || lang.IsFamily(310, modelId)) && !items.empty())
        return items[0].code;
    return 0;
}

// The order matters: the model change reloads the catalogue, and that fixes the flags and
// signalling that the header takes. Clear and Reset rebuild the store from defaults, and Pack
// fills the image that is written.
bool WriteDefaultSet(CliSession& s, const std::string& modelId, const std::string& range,
                     const std::string& output) {
    CModelFile file(s.lang.CatalogDir(), modelId);
    // A model with no name in the catalogue is named by its identifier.
    auto names = file.NamesOf(modelId);
    s.lang.ChangeModel(ModelIdentity{modelId, names.empty() ? modelId : names.front(), range,
                                     DefaultSignal(s.lang, modelId), ToolVersion},
                       ModelSource::CommandLine);
    s.lang.Settings().SetLevelOverride(0); // a default set never keeps stray bytes
    s.store.Clear();
    s.store.Reset();
    s.store.Pack();
    CConfigFile config;
    config.SetHeader(BuildHeader(modelId, s.lang.Model().modelName, range, s.catalog.CurrentFlags(),
                                 s.lang.Model().signal, ToolVersion));
    return config.Write(output, nullptr, 0, s.store.Image(), ImageSize, "Default set");
}

} // namespace

// Every option except --all takes the next argument as its value. An unknown option takes its
// value first and is then refused, and an option at the end with no value is refused at once.
int CmdDefaultSet(CliContext& context) {
    std::string model, range, output, dir;
    bool all = false;
    const auto& args = context.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--all") {
            all = true;
            continue;
        }
        if (i + 1 >= args.size())
            return UsageError("default-set", a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--model")
            model = v;
        else if (a == "--range")
            range = v;
        else if (a == "-o" || a == "--output")
            output = v;
        else if (a == "--dir")
            dir = v;
        else
            return UsageError("default-set", "unexpected argument '" + a + "'");
    }
    CliSession s(context.paths);
    if (all) {
        // Every model and range of the catalogue, into the program directory (or --dir).
        // An installed program's data files are not the user's to change: it writes where
        // --dir says only.
        if (dir.empty() && s.lang.Paths().installed)
            return UsageError("default-set", "--all needs --dir DIR when zev is installed");
        // The target gets a trailing '/' so that DefaultSetPath can append file names directly.
        std::string target = dir.empty() ? s.lang.ProgramDir() : dir;
        if (target.back() != '/')
            target.push_back('/');
        CModelFile file(s.lang.CatalogDir(), "");
        int written = 0;
        for (const auto& id : file.ModelIds()) {
            file.SetModelId(id);
            // Ranges 0 to number - 1 of each model are tried, and a range that cannot be read is
            // skipped.
            for (int i = 0; i < file.number; ++i) {
                FreqRangeEntry e;
                if (!file.ReadRange(i, e))
                    continue;
                std::string r = RangeText(e.lowMHz, e.highMHz);
                // The first failed write stops the whole run, and the count of sets already
                // written is not printed.
                if (!WriteDefaultSet(s, id, r, DefaultSetPath(target, id, r))) {
                    s.PrintMessage(msg::FileWriteFailed);
                    return 1;
                }
                ++written;
            }
        }
        std::printf("%d default sets written to %s\n", written, Shown(target).c_str());
        return 0;
    }
    int low = 0, high = 0;
    SplitRangeText(range, low, high);
    // Both bounds start at 0, so a range text that does not set both of them to non-zero values
    // gets the usage text.
    if (model.empty() || output.empty() || low == 0 || high == 0)
        return UsageError("default-set",
                          "usage: zev default-set --model ID --range LOW-HIGH -o FILE\n"
                          "       zev default-set --all [--dir DIR]");
    // The model must be one of the catalogue's identifiers. The refusal lists them joined with ",
    // ", or "none" when the catalogue has none.
    const std::vector<std::string> known = CModelFile(s.lang.CatalogDir(), "").ModelIds();
    if (std::find(known.begin(), known.end(), model) == known.end()) {
        std::string list;
        for (const std::string& id : known)
            list += (list.empty() ? "" : ", ") + id;
        return UsageError("default-set", "model '" + model + "' is not in the catalogue (" +
                                             (list.empty() ? std::string("none") : list) + ")");
    }
    if (!WriteDefaultSet(s, model, RangeText(low, high), output)) {
        s.PrintMessage(msg::FileWriteFailed);
        return 1;
    }
    return 0;
}

} // namespace zev::cli
