/*
 * Implements the File commands and the housekeeping around radio transfers for the one
 * configuration held in CParamStore. A load copies an image into the store and then unpacks it
 * into the blocks. A save or write first commits the focused form, then packs the blocks into the
 * image. Model changes go through CLanguage::ChangeModel, and each window action goes through
 * IDocumentUi. The optional undo history is restarted on each load, marked on each save, and told
 * to TakeAsIs when a change is not a user edit.
 */
#include "core/document/Document.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/store/ModelCatalog.h"
#include "core/transfer/FactoryExchange.h"
#include "core/util/AtomicFile.h"

#include <array>
#include <cstring>

namespace zev {

std::string TitleText(const std::string& caption, const std::string& path) {
    if (path.empty())
        return caption;
    return caption + " [ " + path + " ]";
}

std::string DefaultSetPath(const std::string& programDir, const std::string& modelId,
                           const std::string& rangeText) {
    // No separator is inserted, so programDir must end with one: "dir/" + "M1" + "400-470" gives
    // "dir/M1400-470DefaultSet.dat".
    return programDir + modelId + rangeText + "DefaultSet.dat";
}

CDocument::CDocument(CLanguage& lang, CModelCatalog& catalog, CParamStore& store, IDocumentUi& ui)
    : m_lang(lang), m_catalog(catalog), m_store(store), m_ui(ui) {}

void CDocument::SelectLanguage(int index) {
    m_lang.SelectLanguage(index);
}

std::string CDocument::Title() const {
    return TitleText(m_lang.ControlText(ctl::MainCaption), currentPath);
}

void CDocument::RefreshTitle() {
    m_ui.SetTitle(Title());
}

bool CDocument::LoadDefaultSet() {
    m_ui.CloseAllForms();
    const std::string path =
        DefaultSetPath(m_lang.ProgramDir(), m_lang.Model().modelId, m_lang.Model().freqRange);
    ModelIdentity model = m_lang.Model();
    // A default set carries the tool's own version rather than a radio's.
    model.radioVersion = ToolVersion;
    m_lang.ChangeModel(model, ModelSource::DefaultSet); // the catalogue follows
    currentPath.clear();
    m_ui.RefreshStatusBar();
    // The store is cleared and reset before the read, so a missing or damaged default set leaves
    // the reset state in place rather than the previous configuration.
    m_store.Clear();
    m_store.Reset();
    bool loaded =
        CConfigFile::ReadImage(path, nullptr, 0, nullptr, m_store.Image(), ImageSize, nullptr);
    if (loaded) {
        m_ui.CloseAllForms();
        // The current programming stamp goes into the image before Unpack, so the radio
        // information shows it.
        ProgrammingStamp stamp = StampNow();
        std::memcpy(m_store.Image() + area::Stamp.first, stamp.data(), stamp.size());
        m_store.Unpack();
        m_ui.RefreshAfterLoad();
    } else {
        m_ui.RefreshRecordBranches();
    }
    RefreshTitle();
    return loaded;
}

bool CDocument::ConfirmReplace() {
    m_ui.CommitFocus();
    // Without an undo history, as on the command line, the question is always asked.
    if (undo) {
        undo->RecordStep(); // an edit not yet recorded counts
        if (!undo->IsModified())
            return true;
    }
    return m_ui.AskYesNo(msg::ConfirmDiscard);
}

bool CDocument::New() {
    // Only the first New skips the question.
    if (firstNewPending) {
        firstNewPending = false;
    } else if (!ConfirmReplace()) {
        return false;
    }
    // New succeeds even when no default set was read; the store then holds the reset state.
    LoadDefaultSet();
    m_store.InvalidLog().ClearAllInvalid();
    if (undo)
        undo->StartHistory();
    return true;
}

bool CDocument::Open() {
    std::string path;
    // The dialog comes first, so cancelling it asks nothing.
    if (!m_ui.ChooseOpenPath(path) || !ConfirmReplace())
        return false;
    return OpenPath(path);
}

bool CDocument::OpenPath(const std::string& path) {
    ConfigFileParts file;
    // The return value is not checked; OpenRead decides on hasHeader alone.
    ReadConfigFile(path, file);
    return OpenRead(file, path);
}

bool CDocument::OpenRead(const ConfigFileParts& file, const std::string& path) {
    if (!file.hasHeader) {
        m_ui.ShowMessage(msg::FileUnreadable);
        return false;
    }
    return ApplyFile(file, path);
}

bool CDocument::OpenRecent(const std::string& path) {
    if (!ConfirmReplace())
        return false;
    ConfigFileParts file;
    ReadConfigFile(path, file);
    if (!file.hasHeader) {
        m_ui.ShowMessage(msg::RecentFileUnreadable);
        m_ui.RemoveRecentFile(path);
        // The configuration stays but the path is cleared, so a later Save goes through SaveAs.
        currentPath.clear();
        RefreshTitle();
        return false;
    }
    // A file that is readable but refused stays in the recent list.
    if (!ApplyFile(file, path))
        return false;
    m_ui.AddRecentFile(path);
    return true;
}

bool CDocument::ApplyFile(const ConfigFileParts& file, const std::string& path) {
    // Every check comes before anything changes: a refused file leaves the configuration,
    // the current model and the current path as they were.
    const ConfigHeader& header = file.header;
    const std::string modelId = header.ModelIdText();
    // The checks run in this order: family, version, then image. A file of another family is
    // therefore reported as such even when its image is unreadable.
    if (!IsCatalogModel(m_lang.CatalogDir(), modelId)) {
        m_ui.ShowMessage(msg::FileOtherFamily);
        return false;
    }
    // Only an exact version match opens; the sign of the comparison picks the message.
    int cmp = CompareVersion(header.RadioVersionText());
    if (cmp != 0) {
        m_ui.ShowMessage(cmp > 0 ? msg::VersionNewer : msg::VersionOlder);
        return false;
    }
    if (!file.hasImage) {
        m_ui.ShowMessage(msg::FileUnreadable);
        return false;
    }

    m_lang.ChangeModel(ModelIdentity{modelId, header.ModelNameText(),
                                     RangeText(header.Low(), header.High()), header.SignalType(),
                                     header.RadioVersionText()},
                       ModelSource::File);

    m_ui.CloseAllForms();
    // Copies exactly ImageSize bytes, then unpacks them into the blocks.
    std::memcpy(m_store.Image(), file.image.data(), ImageSize);
    m_store.Unpack();
    // The path is taken only after every check passed.
    currentPath = path;
    if (undo)
        undo->StartHistory();
    m_ui.RefreshAfterLoad();
    RefreshTitle();
    return true;
}

ConfigHeader CDocument::CurrentHeader() const {
    return BuildHeader(m_lang.Model().modelId, m_lang.Model().modelName, m_lang.Model().freqRange,
                       m_catalog.CurrentFlags(), m_lang.Model().signal,
                       m_lang.Model().radioVersion);
}

bool CDocument::WriteTo(const std::string& path, const std::string& comment) {
    configFile.SetHeader(CurrentHeader());
    // Save passes an empty comment, so the comment of the file being replaced survives.
    if (!configFile.Write(path, nullptr, 0, m_store.Image(), ImageSize, comment)) {
        m_ui.ShowMessage(msg::FileWriteFailed);
        return false;
    }
    return true;
}

bool CDocument::Save() {
    // Invalid data is refused before any dialog or write.
    if (ValidateConfiguration(m_store, &m_ui) != 0) {
        m_ui.ShowMessage(msg::InvalidData);
        return false;
    }
    // A path whose file no longer exists falls back to the save dialog.
    if (currentPath.empty() || !FileExists(currentPath))
        return SaveAs();
    // The focused form's pending edit must reach the blocks before Pack builds the image;
    // otherwise the file would miss it.
    m_ui.CommitFocus();
    m_store.Pack();
    if (!WriteTo(currentPath, ""))
        return false;
    if (undo)
        undo->MarkSaved();
    return true;
}

bool CDocument::SaveAs() {
    if (ValidateConfiguration(m_store, &m_ui) != 0) {
        m_ui.ShowMessage(msg::InvalidData);
        return false;
    }
    // The dialog starts at the current path.
    std::string path = currentPath;
    std::string comment;
    if (!m_ui.ChooseSavePath(path, comment, CurrentHeader()))
        return false;
    m_ui.CommitFocus();
    m_store.Pack();
    if (!WriteTo(path, comment))
        return false; // the current path and the title stay as they were
    currentPath = path;
    if (undo)
        undo->MarkSaved();
    RefreshTitle();
    m_ui.AddRecentFile(path);
    return true;
}

ReadFindings CDocument::AfterRead(const MemoryImage& image, const ModelIdentity& radio, int port) {
    // The configuration no longer matches any file, so the title shows the caption alone.
    currentPath.clear();
    RefreshTitle();
    m_ui.CloseAllForms();
    // Port 0 keeps the remembered port.
    if (port != 0)
        m_lang.Settings().SetComPort(port);
    m_lang.ChangeModel(radio, ModelSource::RadioRead);
    std::memcpy(m_store.Image(), image.data(), ImageSize);
    m_store.Unpack();
    // An erased radio, or codes no list names, read without an error: the log lists what has
    // no valid value, so Save and Write refuse until it is corrected.
    ReadFindings findings;
    findings.erased = IsErasedImage(image.data());
    findings.unsetFields = static_cast<int>(FindUnsetFields(m_store).size());
    // Called without hooks, only to fill the invalid-data log; its count is not used here.
    ValidateConfiguration(m_store);
    if (undo)
        undo->StartHistory();
    m_ui.RefreshAfterLoad();
    return findings;
}

bool CDocument::AfterServiceConnect(const ModelIdentity& radio, bool modelChanged, int port) {
    // A radio of another model brings that model's default set: unsaved edits are asked for
    // first, and No leaves everything as it was.
    if (modelChanged && !ConfirmReplace())
        return false;
    m_ui.CloseAllForms();
    if (port != 0)
        m_lang.Settings().SetComPort(port);
    // The range was checked equal to the current one; the rest is the radio's.
    m_lang.ChangeModel(radio, ModelSource::RadioRead);
    if (modelChanged) {
        currentPath.clear();
        // LoadDefaultSet derives its path from the model just taken, so the radio's model and
        // range choose the default set.
        LoadDefaultSet();
        m_lang.ChangeModel(radio, ModelSource::RadioRead); // the radio's version, not the set's
        RefreshTitle();
        if (undo)
            undo->StartHistory();
    } else if (undo) {
        undo->TakeAsIs(); // the radio's name and version are no edit of the user's
    }
    m_ui.RefreshAfterLoad();
    return true;
}

bool CDocument::PrepareWrite(MemoryImage& image) {
    if (ValidateConfiguration(m_store, &m_ui) != 0) {
        m_ui.ShowMessage(msg::InvalidData);
        return false;
    }
    m_ui.CommitFocus();
    m_store.Pack();
    std::memcpy(image.data(), m_store.Image(), ImageSize);
    return true;
}

// Unlike PrepareWrite, there is no validation here; invalid data is still packed and returned.
void CDocument::PrepareTuneDataWrite(MemoryImage& image) {
    m_ui.CommitFocus();
    m_store.Pack();
    std::memcpy(image.data(), m_store.Image(), ImageSize);
}

void CDocument::ApplyFactoryChanges(const FactoryChanges& changes, const CRadioInfoBlock& copy,
                                    IRangeQuestion& question) {
    if (changes.Any())
        m_ui.CloseAllForms();
    const ModelIdentity before = m_lang.Model();
    ModelIdentity model = before;
    bool loadDefaultSet = false;
    if (changes.modelName)
        model.modelName = changes.newModelName;
    if (changes.signal)
        model.signal = changes.newSignal;
    if (changes.range) {
        const int flags = copy[RadioInfoRecord::RangeFlags];
        FreqRangeEntry entry{changes.lowMHz, changes.highMHz, changes.lowMHz, changes.highMHz,
                             flags};
        const int offered = m_catalog.OfferNewRange(entry, question);
        // Only the results 0 and 2 of OfferNewRange take the new range and its default set; any
        // other value keeps the current range.
        if (offered == 0 || offered == 2) {
            model.freqRange = RangeText(changes.lowMHz, changes.highMHz);
            loadDefaultSet = true;
        }
    }
    // ChangeModel runs only when a field actually differs.
    if (!(model == before))
        m_lang.ChangeModel(model, ModelSource::ModelDialog); // tree root and status bar follow
    // This runs after ChangeModel so the path uses the new range. The serial number is copied
    // afterwards, so it survives the store being reset.
    if (loadDefaultSet)
        LoadDefaultSet();
    // The serial number goes into the configuration whatever was answered.
    std::copy_n(copy.Buffer() + RadioInfoRecord::Serial, RadioInfoRecord::SerialWidth,
                m_store.RadioInfo().Buffer() + RadioInfoRecord::Serial);
}

void CDocument::AfterWrite(const ProgrammingStamp& stamp, int port) {
    if (port != 0)
        m_lang.Settings().SetComPort(port);
    std::memcpy(m_store.Image() + area::Stamp.first, stamp.data(), stamp.size());
    // Only the radio information is unpacked again; the other blocks keep their state.
    m_store.UnpackRadioInfo(m_store.Image());
    // The new stamp is no edit: it is taken into the current state without a step.
    if (undo)
        undo->TakeAsIs();
    m_ui.RefreshRadioInfoForms();
    m_ui.RefreshStatusBar();
}

} // namespace zev
