#include "document/Document.h"

#include "language/Language.h"
#include "language/TextIds.h"
#include "store/ModelCatalog.h"
#include "util/AtomicFile.h"

#include <array>
#include <cstring>

namespace zev {

std::string TitleText(const std::string& caption, const std::string& path) {
    if (path.empty())
        return caption;
    return caption + " [ " + path + " ]";
}

std::string HelpPathFor(const std::string& programPath, int languageIndex) {
    std::string base = programPath;
    auto slash = base.rfind('/');
    auto dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        base.erase(dot);
    return base + (languageIndex == 1 ? "_S" : "_E") + ".chm";
}

std::string DefaultSetPath(const std::string& programDir, const std::string& modelId,
                           const std::string& rangeText) {
    return programDir + modelId + rangeText + "DefaultSet.dat";
}

int CompareVersion(const std::string& version) {
    // Byte for byte over the first four characters, as unsigned values.
    const char* ours = ToolVersion;
    for (std::size_t i = 0; i < 4; ++i) {
        unsigned a = i < version.size() ? static_cast<unsigned char>(version[i]) : 0u;
        unsigned b = static_cast<unsigned char>(ours[i]);
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

CDocument::CDocument(CLanguage& lang, CModelCatalog& catalog, CParamStore& store, IDocumentUi& ui)
    : m_lang(lang), m_catalog(catalog), m_store(store), m_ui(ui) {}

void CDocument::StartUp(const std::string& programPath) {
    m_lang.SelectLanguage(m_lang.ReadLanguageSetting());
    helpPath = HelpPathFor(programPath, m_lang.languageIndex);
}

void CDocument::SelectLanguage(int index, const std::string& programPath) {
    m_lang.SelectLanguage(index);
    helpPath = HelpPathFor(programPath, m_lang.languageIndex);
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
        DefaultSetPath(m_lang.programDir, m_lang.Model().modelId, m_lang.Model().freqRange);
    ModelIdentity model = m_lang.Model();
    model.radioVersion = ToolVersion;
    m_lang.ChangeModel(model, ModelSource::DefaultSet); // the catalogue follows
    currentPath.clear();
    m_ui.RefreshStatusBar();
    m_store.Clear();
    m_store.Reset();
    bool loaded =
        CConfigFile::ReadImage(path, nullptr, 0, nullptr, m_store.Image(), ImageSize, nullptr);
    if (loaded) {
        m_ui.CloseAllForms();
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
    if (undo) {
        undo->RecordStep(); // an edit not yet recorded counts
        if (!undo->IsModified())
            return true;
    }
    return m_ui.AskYesNo(msg::ConfirmDiscard);
}

bool CDocument::New() {
    if (firstNewPending) {
        firstNewPending = false;
    } else if (!ConfirmReplace()) {
        return false;
    }
    LoadDefaultSet();
    m_store.InvalidLog().ClearAllInvalid();
    if (undo)
        undo->StartHistory();
    return true;
}

bool CDocument::Open() {
    std::string path;
    if (!m_ui.ChooseOpenPath(path) || !ConfirmReplace())
        return false;
    return OpenPath(path);
}

bool CDocument::OpenPath(const std::string& path) {
    ConfigHeader header;
    if (!CConfigFile::ReadHeader(path, header)) {
        m_ui.ShowMessage(msg::FileUnreadable);
        return false;
    }
    return ApplyFile(header, path);
}

bool CDocument::OpenRecent(const std::string& path) {
    if (!ConfirmReplace())
        return false;
    ConfigHeader header;
    if (!CConfigFile::ReadHeader(path, header)) {
        m_ui.ShowMessage(msg::RecentFileUnreadable);
        m_ui.RemoveRecentFile(path);
        currentPath.clear();
        RefreshTitle();
        return false;
    }
    if (!ApplyFile(header, path))
        return false;
    m_ui.AddRecentFile(path);
    return true;
}

bool CDocument::ApplyFile(const ConfigHeader& header, const std::string& path) {
    // Every check comes before anything changes: a refused file leaves the configuration,
    // the current model and the current path as they were.
    const std::string modelId = header.ModelIdText();
    if (!IsCatalogModel(m_lang.CatalogDir(), modelId)) {
        m_ui.ShowMessage(msg::FileOtherFamily);
        return false;
    }
    int cmp = CompareVersion(header.RadioVersionText());
    if (cmp != 0) {
        m_ui.ShowMessage(cmp > 0 ? msg::VersionNewer : msg::VersionOlder);
        return false;
    }
    std::array<std::uint8_t, ImageSize> image;
    std::memcpy(image.data(), m_store.Image(), ImageSize);
    if (!CConfigFile::ReadImage(path, nullptr, 0, nullptr, image.data(), ImageSize, nullptr)) {
        m_ui.ShowMessage(msg::FileUnreadable);
        return false;
    }

    m_lang.ChangeModel(ModelIdentity{modelId, header.ModelNameText(),
                                     RangeText(header.Low(), header.High()), header.SignalType(),
                                     header.RadioVersionText()},
                       ModelSource::File);

    m_ui.CloseAllForms();
    std::memcpy(m_store.Image(), image.data(), ImageSize);
    m_store.Unpack();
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
    if (!configFile.Write(path, nullptr, 0, m_store.Image(), ImageSize, comment)) {
        m_ui.ShowMessage(msg::FileWriteFailed);
        return false;
    }
    return true;
}

bool CDocument::Save() {
    if (ValidateConfiguration(m_store, &m_ui) != 0) {
        m_ui.ShowMessage(msg::InvalidData);
        return false;
    }
    if (currentPath.empty() || !FileExists(currentPath))
        return SaveAs();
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
    currentPath.clear();
    RefreshTitle();
    m_ui.CloseAllForms();
    if (port != 0)
        m_lang.comPort = port;
    m_lang.ChangeModel(radio, ModelSource::RadioRead);
    std::memcpy(m_store.Image(), image.data(), ImageSize);
    m_store.Unpack();
    // An erased radio, or codes no list names, read without an error: the log lists what has
    // no valid value, so Save and Write refuse until it is corrected.
    ReadFindings findings;
    findings.erased = IsErasedImage(image.data());
    findings.unsetFields = static_cast<int>(FindUnsetFields(m_store).size());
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
        m_lang.comPort = port;
    // The range was checked equal to the current one; the rest is the radio's.
    m_lang.ChangeModel(radio, ModelSource::RadioRead);
    if (modelChanged) {
        currentPath.clear();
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

void CDocument::AfterWrite(const ProgrammingStamp& stamp, int port) {
    if (port != 0)
        m_lang.comPort = port;
    std::memcpy(m_store.Image() + area::Stamp.first, stamp.data(), stamp.size());
    m_store.UnpackRadioInfo(m_store.Image());
    // The new stamp is no edit: it is taken into the current state without a step.
    if (undo)
        undo->TakeAsIs();
    m_ui.RefreshRadioInfoForms();
    m_ui.RefreshStatusBar();
}

} // namespace zev
