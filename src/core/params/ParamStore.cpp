/*
 * Builds, fills and flattens the parameter store. The constructor erases the memory image and
 * gives every fixed block its defaults, while the lists stay empty. Reset builds a fresh set of
 * list records. Unpack creates each record with defaults and then copies the image bytes over it,
 * and Pack writes blocks and records back at their areas. Records are linked to each other only by
 * LinkUpAll, which Reset and Unpack both call last. Block identities come from one counter per
 * store, so the order in which records are created decides their identity numbers.
 */
#include "core/params/ParamStore.h"

#include "core/features/ChannelReferences.h"
#include "core/language/Language.h"
#include "core/store/ModelCatalog.h"

#include <algorithm>

namespace zev {

namespace {

// The starting print selection table: each row has a form template and a command, a value of 0 and
// is unselected. The std::array size makes exactly PrintPageCount (12) rows required.
constexpr std::array<PrintPage, PrintPageCount> InitialPrintPages = {{
    {1109, 32800, 0, false},
    {6601, 32802, 0, false},
    {1400, 32803, 0, false},
    {4900, 32805, 0, false},
    {4420, 32809, 0, false},
    {4650, 32815, 0, false},
    {3655, 32821, 0, false},
    {2310, 32823, 0, false},
    {5300, 32854, 0, false},
    {3801, 32884, 0, false},
    {4000, 32887, 0, false},
    // The emergency form, offered at the full service level of the models that have it.
    {7301, 32885, 0, false},
}};

// Only the area's start address is used here; how many bytes are copied is up to the block's own
// CopyIn and CopyOut.
template <typename Block> void UnpackBlock(Block& block, const std::uint8_t* image, Area a) {
    block.CopyIn(image + a.first);
}
template <typename Block> void PackBlock(const Block& block, std::uint8_t* image, Area a) {
    block.CopyOut(image + a.first);
}

} // namespace

// Members are initialised in declaration order, so m_misc takes the first identity after
// FirstBlockIdentity and m_emergency the one after it, before any list record exists.
CParamStore::CParamStore(CLanguage& lang, CModelCatalog& catalog)
    : m_lang(lang), m_catalog(catalog), m_image(std::make_unique<MemoryImage>()),
      m_misc(NextIdentity()), m_printPages(InitialPrintPages), m_emergency(NextIdentity()),
      m_invalidLog(lang) {
    // The image starts fully erased, so any area no block writes keeps the erased value.
    m_image->fill(Erased);
    DefaultsContext ctx = Defaults();
    // Only the fixed blocks get defaults here; the four lists stay empty until Reset or Unpack
    // fills them.
    for (CParamBlock* b : std::initializer_list<CParamBlock*>{
             &m_radioInfo, &m_keys, &m_misc, &m_vox, &m_volume, &m_mic, &m_mode, &m_testFreq,
             &m_embedded, &m_emergency, &m_tuneData})
        b->Reset(ctx);
}

CParamStore::~CParamStore() = default;

// Collects the current model's context at the moment of the call, including a fresh StampNow, so
// two calls may carry different stamps.
DefaultsContext CParamStore::Defaults() const {
    DefaultsContext ctx;
    ctx.reducedModel = m_lang.Context().IsReduced();
    ctx.family = StepFamilyOf(m_lang.Context());
    SplitRangeText(m_lang.Model().freqRange, ctx.lowMHz, ctx.highMHz);
    ctx.fixedBand = m_catalog.IsFixedBand();
    ctx.modelName = m_lang.Model().modelName;
    ctx.signal = m_lang.Model().signal;
    ctx.rangeFlags = m_catalog.CurrentFlags();
    ctx.stamp = StampNow();
    return ctx;
}

// Empties only the four lists; the fixed blocks and the image are untouched. Reset appends to the
// lists, so Clear comes first when a fresh set is wanted.
void CParamStore::Clear() {
    m_channels.clear();
    m_personalities.clear();
    m_scanLists.clear();
    m_dtmfSystems.clear();
}

// Each new record takes the next identity of this store; a channel also gets its position and the
// shared wrap state m_wrap.
std::unique_ptr<CChannelBlock> CParamStore::NewChannel(int position, const DefaultsContext& ctx) {
    auto c = std::make_unique<CChannelBlock>(NextIdentity());
    c->ResetFor(ctx, position, m_wrap);
    return c;
}

std::unique_ptr<CPersonalityBlock> CParamStore::NewPersonality(const DefaultsContext& ctx) {
    auto p = std::make_unique<CPersonalityBlock>(NextIdentity());
    p->Reset(ctx);
    return p;
}

std::unique_ptr<CScanListBlock> CParamStore::NewScanList(const DefaultsContext& ctx) {
    auto s = std::make_unique<CScanListBlock>(NextIdentity());
    s->Reset(ctx);
    return s;
}

std::unique_ptr<CDtmfSystemBlock> CParamStore::NewDtmfSystem(const DefaultsContext& ctx) {
    auto d = std::make_unique<CDtmfSystemBlock>(NextIdentity());
    d->Reset(ctx);
    return d;
}

// Gives one personality, one scan list, MaxChannels channels at positions 0, 1, 2… in list order,
// and one DTMF system, all from one defaults context. The creation order fixes their identities.
void CParamStore::Reset() {
    channelHead = static_cast<std::uint16_t>(area::Channels.first);
    personalityHead = static_cast<std::uint16_t>(area::Personalities.first);
    DefaultsContext ctx = Defaults();

    m_personalities.push_back(NewPersonality(ctx));
    m_scanLists.push_back(NewScanList(ctx));
    for (int i = 0; i < MaxChannels; ++i)
        m_channels.push_back(NewChannel(static_cast<int>(m_channels.size()), ctx));

    for (CParamBlock* b : std::initializer_list<CParamBlock*>{
             &m_keys, &m_misc, &m_vox, &m_mic, &m_volume, &m_mode, &m_embedded, &m_radioInfo})
        b->Reset(ctx);

    m_testFreq.Reset(ctx);
    m_dtmfSystems.push_back(NewDtmfSystem(ctx));
    m_emergency.Reset(ctx);
    m_tuneData.Reset(ctx);
    // Linking runs last, once every record it may refer to exists.
    LinkUpAll();
}

// A head outside the channel area start .. start + 320 gives a single default channel. Otherwise
// records are read until one's next link leaves that range, returns to the head or the record's
// personality index is 0xFF. Example: three records linked start → start + size → start + 2·size →
// start; the third one's link equals the head, so three channels result.
void CParamStore::UnpackChannels(const std::uint8_t* image, const DefaultsContext& ctx) {
    m_channels.clear();
    if (channelHead < area::Channels.first || channelHead > area::Channels.first + 320) {
        m_channels.push_back(NewChannel(0, ctx));
        return;
    }
    // Records are taken in address order; the next-record address only decides when to stop.
    for (int i = 0; i < MaxChannels; ++i) {
        auto c = NewChannel(i, ctx);
        const std::uint8_t* rec = image + area::Channels.first + i * ChannelRecordSize;
        c->CopyIn(rec);
        c->SetUsedFromRecord();
        m_channels.push_back(std::move(c));
        int next = ChannelRecord::NextLink(rec);
        if (next < area::Channels.first || next > area::Channels.first + 320 ||
            next == channelHead || ChannelRecord::PersonalityIndex(rec) == 0xFF)
            break;
    }
}

// One defaults context is taken for the whole unpack, so every record made here carries the same
// stamp.
void CParamStore::Unpack(const std::uint8_t* image) {
    // Every record is created with its defaults first, then takes the image bytes.
    const DefaultsContext ctx = Defaults();
    UnpackChannels(image, ctx);
    UnpackBlock(m_testFreq, image, area::TestFreq);
    UnpackBlock(m_radioInfo, image, area::RadioInfo);

    m_personalities.clear();
    // Record i is always taken; then the TxAdmit byte of the following slot decides: 0xFF there
    // ends the list. So at least one personality results.
    for (int i = 0; i < MaxPersonalities; ++i) {
        auto p = NewPersonality(ctx);
        p->CopyIn(image + area::Personalities.first + i * PersonalityRecordSize);
        m_personalities.push_back(std::move(p));
        int nextByte1 = area::Personalities.first + (i + 1) * PersonalityRecordSize +
                        PersonalityRecord::TxAdmit;
        if (image[nextByte1] == 0xFF)
            break;
    }

    m_scanLists.clear();
    // The first scan list slot is always taken; each later one ends the list when its EntryCount
    // byte is 0xFF.
    for (int i = 0; i < MaxScanLists; ++i) {
        const std::uint8_t* rec = image + area::ScanLists.first + i * ScanListRecordSize;
        if (i > 0 && rec[ScanListRecord::EntryCount] == 0xFF)
            break;
        auto s = NewScanList(ctx);
        s->CopyIn(rec);
        m_scanLists.push_back(std::move(s));
    }

    UnpackBlock(m_embedded, image, area::Embedded);
    UnpackBlock(m_keys, image, area::Keys);
    UnpackBlock(m_vox, image, area::Vox);
    UnpackBlock(m_mic, image, area::Mic);
    UnpackBlock(m_misc, image, area::Misc);
    UnpackBlock(m_mode, image, area::Mode);
    UnpackBlock(m_volume, image, area::Volume);

    // Only the first DTMF slot is read back, at the area's start.
    m_dtmfSystems.clear();
    auto d = NewDtmfSystem(ctx);
    d->CopyIn(image + area::Dtmf.first);
    m_dtmfSystems.push_back(std::move(d));

    UnpackBlock(m_emergency, image, area::Emergency);
    UnpackBlock(m_tuneData, image, area::TuneData);
    // Links are made after every list and block holds its image bytes.
    LinkUpAll();
}

// Order: channels, scan lists, personalities, DTMF systems, then the misc and emergency blocks.
void CParamStore::LinkUpAll() {
    for (auto& c : m_channels)
        c->LinkUp(*this);
    for (auto& s : m_scanLists)
        s->LinkUp(*this);
    for (auto& p : m_personalities)
        p->LinkUp(*this);
    for (auto& d : m_dtmfSystems)
        d->LinkUp(*this);
    m_misc.LinkUp(*this);
    m_emergency.LinkUp(*this);
}

// Writes the channels as a closed ring in list order. Example with n = 3: record 0 gets prev base
// + 2·size and next base + size, record 2 gets next base. With n = 1 both links point at base. An
// empty list writes nothing and leaves channelHead as it was; channels past MaxChannels are
// dropped.
void CParamStore::PackChannels(std::uint8_t* image) {
    int n = std::min<int>(static_cast<int>(m_channels.size()), MaxChannels);
    if (n == 0)
        return;
    channelHead = static_cast<std::uint16_t>(area::Channels.first);
    const int base = area::Channels.first;
    for (int i = 0; i < n; ++i) {
        CChannelBlock& c = *m_channels[static_cast<std::size_t>(i)];
        int prev = i == 0 ? base + ChannelRecordSize * (n - 1) : base + ChannelRecordSize * (i - 1);
        int next = i == n - 1 ? base : base + ChannelRecordSize * (i + 1);
        ChannelRecord::SetLinks(c.Buffer(), prev, next);
        ChannelRecord::SetPower(c.Buffer(), 0); // the power level is always written as 0
        c.CopyOut(image + base + ChannelRecordSize * i);
    }
}

// Below the service level the whole image is erased first. At the service level, bytes outside the
// areas written below keep their previous contents, as do channel slots past the last channel.
void CParamStore::Pack(std::uint8_t* image) {
    if (!m_lang.IsServiceLevel())
        std::fill(image, image + ImageSize, Erased);

    PackBlock(m_radioInfo, image, area::RadioInfo);
    PackBlock(m_keys, image, area::Keys);
    PackBlock(m_vox, image, area::Vox);
    PackBlock(m_mic, image, area::Mic);
    PackBlock(m_misc, image, area::Misc);
    PackBlock(m_mode, image, area::Mode);
    PackBlock(m_volume, image, area::Volume);

    PackChannels(image);

    // The slots behind a list's last record are the list's too: erased at every level, so a
    // deleted record does not come back with the next unpack (whose end marks are 0xFF).
    personalityHead = static_cast<std::uint16_t>(area::Personalities.first);
    // At most MaxPersonalities records are written; the rest of the list is not packed.
    int np = std::min<int>(static_cast<int>(m_personalities.size()), MaxPersonalities);
    for (int i = 0; i < np; ++i)
        m_personalities[static_cast<std::size_t>(i)]->CopyOut(image + area::Personalities.first +
                                                              i * PersonalityRecordSize);
    std::fill(image + area::Personalities.first + np * PersonalityRecordSize,
              image + area::Personalities.first + MaxPersonalities * PersonalityRecordSize, Erased);

    int ns = std::min<int>(static_cast<int>(m_scanLists.size()), MaxScanLists);
    for (int i = 0; i < ns; ++i)
        m_scanLists[static_cast<std::size_t>(i)]->CopyOut(image + area::ScanLists.first +
                                                          i * ScanListRecordSize);
    std::fill(image + area::ScanLists.first + ns * ScanListRecordSize,
              image + area::ScanLists.first + MaxScanLists * ScanListRecordSize, Erased);

    PackBlock(m_testFreq, image, area::TestFreq);
    PackBlock(m_embedded, image, area::Embedded);

    // Every DTMF record gets the same count, nd - 1, through SetBits on its Options byte before it
    // is copied out. Example: two systems write 1 into both records.
    int nd = std::min<int>(static_cast<int>(m_dtmfSystems.size()), MaxDtmfSystems);
    for (int i = 0; i < nd; ++i) {
        CDtmfSystemBlock& d = *m_dtmfSystems[static_cast<std::size_t>(i)];
        d.SetBits(DtmfRecord::Options, 6, 2, nd - 1);
        d.CopyOut(image + area::Dtmf.first + i * DtmfRecordSize);
    }

    PackBlock(m_emergency, image, area::Emergency);
    PackBlock(m_tuneData, image, area::TuneData);
    // The layout byte is written after every block, so no block write comes after it.
    image[LayoutByte] = LayoutByteValue;
}

// Refreshes the radio info block alone: the lists are untouched and nothing is linked again.
void CParamStore::UnpackRadioInfo(const std::uint8_t* image) {
    UnpackBlock(m_radioInfo, image, area::RadioInfo);
}

// Order: channels, scan lists, DTMF systems, emergency, then keys (which receive no store).
// Personalities and the other fixed blocks get no event.
void CParamStore::Broadcast(const ChangeEvent& event) {
    for (auto& c : m_channels)
        c->Notify(event, *this);
    for (auto& s : m_scanLists)
        s->Notify(event, *this);
    for (auto& d : m_dtmfSystems)
        d->Notify(event, *this);
    m_emergency.Notify(event, *this);
    m_keys.Notify(event);
}

// The focus is committed first so that an edit still in progress is validated too. With null hooks
// the count is only returned; the log is shown only when rows were found.
int CParamStore::Validate(IValidationHooks* hooks) {
    if (hooks)
        hooks->CommitFocus();
    m_invalidLog.ClearAllInvalid();
    ChangeEvent pass;
    pass.kind = ChangeKind::ValidationPass;
    Broadcast(pass);
    int count = m_invalidLog.Count();
    if (count > 0 && hooks)
        hooks->ShowInvalidLog();
    return count;
}

// Scan lists are numbered from 1 in list order, then the emergency block is followed; all changes
// gather in one vector.
std::vector<ReferenceChange> CParamStore::FollowChannels(const std::vector<int>& before) {
    std::vector<ReferenceChange> changes;
    for (std::size_t i = 0; i < m_scanLists.size(); ++i)
        FollowChannelsInScanList(*m_scanLists[i], static_cast<int>(i) + 1, before, *this, changes);
    FollowChannelsInEmergency(m_emergency, before, *this, changes);
    return changes;
}

// Null for any kind other than 3, an index outside the list, or a system not in use. Example: kind
// 3, index 0, with one used system returns that system.
CDtmfSystemBlock* CParamStore::SignallingSystem(int kind, int index) {
    if (kind != 3 || index < 0 || index >= static_cast<int>(m_dtmfSystems.size()))
        return nullptr;
    CDtmfSystemBlock* d = m_dtmfSystems[static_cast<std::size_t>(index)].get();
    return d->used ? d : nullptr;
}

} // namespace zev
