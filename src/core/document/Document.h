#pragma once
// The document controller: the one configuration the tool edits (the store's image and
// blocks, the current model, the current file path) and the File commands and radio
// housekeeping around it. Everything a window would do goes through IDocumentUi, which the
// desktop program and the command line implement.

#include "core/document/ConfigFile.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/params/ParamStore.h"
#include "core/shell/UndoHistory.h"
#include "core/shell/UnsetFields.h"

#include <string>

namespace zev {

class CLanguage;
class CModelCatalog;
class CRadioInfoBlock;
class IRangeQuestion;
struct FactoryChanges;

class IDocumentUi : public IValidationHooks {
public:
    // A Yes/No question with a message text; true for Yes.
    virtual bool AskYesNo(int messageId) = 0;
    virtual void ShowMessage(int messageId) = 0;
    virtual void CloseAllForms() {}
    // Tree, record branches, status bar and the model-dependent items after a load.
    virtual void RefreshAfterLoad() {}
    virtual void RefreshRecordBranches() {}
    virtual void RefreshStatusBar() {}
    virtual void RefreshRadioInfoForms() {}
    virtual void SetTitle(const std::string& title) { (void)title; }
    // File dialogs; false when cancelled. The save dialog shows the header about to be
    // written and lets the user edit the comment.
    virtual bool ChooseOpenPath(std::string& path) = 0;
    virtual bool ChooseSavePath(std::string& path, std::string& comment,
                                const ConfigHeader& header) = 0;
    virtual void AddRecentFile(const std::string& path) { (void)path; }
    virtual void RemoveRecentFile(const std::string& path) { (void)path; }
};

// "caption" or "caption [ path ]".
std::string TitleText(const std::string& caption, const std::string& path);
// program directory + model identifier + range text + "DefaultSet.dat".
std::string DefaultSetPath(const std::string& programDir, const std::string& modelId,
                           const std::string& rangeText);

class CDocument {
public:
    CDocument(CLanguage& lang, CModelCatalog& catalog, CParamStore& store, IDocumentUi& ui);

    std::string currentPath;
    CConfigFile configFile;
    bool firstNewPending = true;
    // The undo history of the desktop program (none on the command line): New, Open and a read
    // start a new one, Save marks the state the file holds.
    CUndoSteps* undo = nullptr;

    // Language change: the texts of language `index`; the configuration stays.
    void SelectLanguage(int index);

    bool LoadDefaultSet();
    // Whether the configuration may be replaced: true without a question when it holds no
    // unsaved edits (a history that says it is unmodified), else question 800's answer. Every
    // command that replaces the configuration (New, Open, a recent file, Read, a model change)
    // asks it first.
    bool ConfirmReplace();
    // New: asks question 800 (when there are unsaved edits) unless it is the first New. False
    // when the user said No.
    bool New();
    // Open and a recent file ask question 800 before the file replaces unsaved edits; OpenPath
    // (the command line's) does not ask.
    bool Open();
    // The file is read once (ReadConfigFile); OpenRead takes a file already read that way.
    bool OpenPath(const std::string& path);
    bool OpenRead(const ConfigFileParts& file, const std::string& path);
    bool OpenRecent(const std::string& path);
    bool ApplyFile(const ConfigFileParts& file, const std::string& path);
    bool Save();
    bool SaveAs();
    // Save for Exit's Yes: true when the window may close (the save succeeded).
    bool SaveForExit() { return Save(); }

    ConfigHeader CurrentHeader() const;
    std::string Title() const;

    // Read from radio, after the transfer succeeded: the received image replaces the
    // configuration, the settings take the radio's model and identity and remember the port it
    // answered on (0: keep the remembered one).
    // Returns what the read found wrong in the radio's memory (an erased radio, fields without
    // a valid value, which the invalid-data log then lists); the caller shows it.
    ReadFindings AfterRead(const MemoryImage& image, const ModelIdentity& radio, int port);
    // A service command found the radio (Write Tune Data, Adjustment, Base Band): the forms
    // close, the settings take the radio's identity and port, and a radio of another model
    // brings that model's default set, after question 800 when there are unsaved edits. The
    // configuration is otherwise kept. False when the user kept the configuration (nothing
    // was taken; the caller leaves the radio).
    bool AfterServiceConnect(const ModelIdentity& radio, bool modelChanged, int port);
    // Write to radio, before the transfer: validation, commit, pack; `image` gets the packed
    // image to send. False with message 814.
    bool PrepareWrite(MemoryImage& image);
    // Write Tune Data, before the radio is sought: the forms' edits committed and the
    // configuration packed (as Memory Update does), so the tune data sent is the one the
    // configuration holds; `image` gets the packed image. Every caller goes through it.
    void PrepareTuneDataWrite(MemoryImage& image);
    // The factory dialog's Close, once FactoryCloseQuestions has asked: `copy` is the dialog's
    // radio information after the answers. A changed value closes the forms first; a new
    // model name or signalling type is taken into the current model; a new range is taken
    // when the catalogue knows it or `question` lets it add it, and then brings that range's
    // default set. The serial number of `copy` goes into the configuration whatever was
    // answered.
    void ApplyFactoryChanges(const FactoryChanges& changes, const CRadioInfoBlock& copy,
                             IRangeQuestion& question);
    // After a successful write: the new programming stamp reaches the image and the radio
    // information; the port is remembered as after a read.
    void AfterWrite(const ProgrammingStamp& stamp, int port);

private:
    bool WriteTo(const std::string& path, const std::string& comment);
    void RefreshTitle();

    CLanguage& m_lang;
    CModelCatalog& m_catalog;
    CParamStore& m_store;
    IDocumentUi& m_ui;
};

} // namespace zev
