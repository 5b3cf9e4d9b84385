#pragma once
// CParamStore: the memory image and the parameter blocks that split it. Forms edit blocks;
// a read or a file load fills the image and unpacks it, a write or a save packs the blocks
// back into it first.

#include "core/channels/ChannelBlock.h"
#include "core/channels/PersonalityBlock.h"
#include "core/features/DtmfSystemBlock.h"
#include "core/features/EmbeddedBlock.h"
#include "core/features/EmergencyBlock.h"
#include "core/features/RadioInfoBlock.h"
#include "core/features/RadioWideBlocks.h"
#include "core/features/ScanListBlock.h"
#include "core/service/TestFreqBlock.h"
#include "core/store/InvalidLog.h"
#include "core/store/RecordLists.h"

#include <array>
#include <memory>
#include <vector>

namespace zev {

class CLanguage;
class CModelCatalog;

// The rows of the print selection table: one per printable form.
constexpr std::size_t PrintPageCount = 12;

// One row of the print selection table.
struct PrintPage {
    int formTemplate;
    int command;
    int value;
    bool selected;
};

// Hooks of the validation pass into the window layer.
class IValidationHooks {
public:
    virtual ~IValidationHooks() = default;
    virtual void CommitFocus() {}    // an edit in progress reaches its block
    virtual void ShowInvalidLog() {} // called when rows were found
};

class CParamStore : public IRecordLists {
public:
    CParamStore(CLanguage& lang, CModelCatalog& catalog);
    ~CParamStore() override;
    CParamStore(const CParamStore&) = delete;
    CParamStore& operator=(const CParamStore&) = delete;

    std::uint8_t* Image() { return m_image->data(); }
    const std::uint8_t* Image() const { return m_image->data(); }
    MemoryImage ImageCopy() const { return *m_image; }

    void Clear();
    void Reset();
    void Unpack(const std::uint8_t* image);
    void Unpack() { Unpack(Image()); }
    void Pack(std::uint8_t* image);
    void Pack() { Pack(Image()); }
    void UnpackRadioInfo(const std::uint8_t* image);

    void Broadcast(const ChangeEvent& event);
    // Clears the invalid-data log, broadcasts the validation, returns the number of rows.
    int Validate(IValidationHooks* hooks = nullptr);

    // The DTMF system at `index` when the signalling kind is 3 and it is in use.
    CDtmfSystemBlock* SignallingSystem(int kind, int index);

    // New records for the lists: defaults for their position and a new block identity of
    // this store.
    std::unique_ptr<CChannelBlock> NewChannel(int position) {
        return NewChannel(position, Defaults());
    }
    std::unique_ptr<CPersonalityBlock> NewPersonality() { return NewPersonality(Defaults()); }
    std::unique_ptr<CScanListBlock> NewScanList() { return NewScanList(Defaults()); }
    std::unique_ptr<CDtmfSystemBlock> NewDtmfSystem() { return NewDtmfSystem(Defaults()); }
    std::unique_ptr<CChannelBlock> NewChannel(int position, const DefaultsContext& ctx);
    std::unique_ptr<CPersonalityBlock> NewPersonality(const DefaultsContext& ctx);
    std::unique_ptr<CScanListBlock> NewScanList(const DefaultsContext& ctx);
    std::unique_ptr<CDtmfSystemBlock> NewDtmfSystem(const DefaultsContext& ctx);

    // The defaults context of the current model and range.
    DefaultsContext Defaults() const;

    // Blocks and lists.
    CRadioInfoBlock& RadioInfo() { return m_radioInfo; }
    CKeyBlock& Keys() { return m_keys; }
    CMiscBlock& Misc() { return m_misc; }
    CVoxBlock& Vox() { return m_vox; }
    CVolumeBlock& Volume() { return m_volume; }
    CMicBlock& Mic() { return m_mic; }
    CModeBlock& Mode() { return m_mode; }
    CTestFreqBlock& TestFreq() { return m_testFreq; }
    CEmbeddedBlock& Embedded() { return m_embedded; }
    CEmergencyBlock& Emergency() { return m_emergency; }
    CTuneDataBlock& TuneData() { return m_tuneData; }
    std::vector<std::unique_ptr<CChannelBlock>>& Channels() override { return m_channels; }
    std::vector<std::unique_ptr<CPersonalityBlock>>& Personalities() override {
        return m_personalities;
    }
    std::vector<std::unique_ptr<CScanListBlock>>& ScanLists() override { return m_scanLists; }
    std::vector<std::unique_ptr<CDtmfSystemBlock>>& DtmfSystems() override { return m_dtmfSystems; }
    std::array<PrintPage, PrintPageCount>& PrintPages() { return m_printPages; }
    CInvalidLog& InvalidLog() override { return m_invalidLog; }

    std::uint16_t channelHead = area::Channels.first;
    std::uint16_t personalityHead = area::Personalities.first;

    CLanguage& Language() override { return m_lang; }
    std::vector<ReferenceChange> FollowChannels(const std::vector<int>& before) override;

private:
    void LinkUpAll();
    void UnpackChannels(const std::uint8_t* image, const DefaultsContext& ctx);
    void PackChannels(std::uint8_t* image);

    CLanguage& m_lang;
    CModelCatalog& m_catalog;
    // Block identities count per store, so two stores made the same way number alike.
    int m_lastIdentity = FirstBlockIdentity;
    int NextIdentity() { return m_lastIdentity += BlockIdentityStep; }
    std::unique_ptr<MemoryImage> m_image;
    CRadioInfoBlock m_radioInfo;
    CKeyBlock m_keys;
    CMiscBlock m_misc;
    CVoxBlock m_vox;
    CVolumeBlock m_volume;
    CMicBlock m_mic;
    CModeBlock m_mode;
    CTestFreqBlock m_testFreq;
    CEmbeddedBlock m_embedded;
    std::array<PrintPage, PrintPageCount> m_printPages;
    CEmergencyBlock m_emergency;
    CTuneDataBlock m_tuneData;
    std::vector<std::unique_ptr<CChannelBlock>> m_channels;
    std::vector<std::unique_ptr<CPersonalityBlock>> m_personalities;
    std::vector<std::unique_ptr<CScanListBlock>> m_scanLists;
    std::vector<std::unique_ptr<CDtmfSystemBlock>> m_dtmfSystems;
    CInvalidLog m_invalidLog;
    ChannelWrapState m_wrap;
};

} // namespace zev
