#pragma once
// Parameter blocks: each owns a byte buffer of exactly its image area's size and keeps its
// values there in image format, so unpack and pack are byte copies. Defaults are written
// after the buffer has been filled with 0xFF.

#include "core/store/ChangeEvent.h"
#include "core/store/FreqCodec.h"
#include "core/store/MemoryMap.h"
#include "core/store/Stamp.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zev {

class IRecordLists;

// What the defaults of a new configuration depend on: the current model and range.
struct DefaultsContext {
    bool reducedModel = false;
    StepFamily family = StepFamily::Other;
    int lowMHz = 0; // of the current range text
    int highMHz = 0;
    bool fixedBand = false;
    std::string modelName;
    int signal = 0;
    int rangeFlags = 0;
    ProgrammingStamp stamp{};
};

class CParamBlock {
public:
    explicit CParamBlock(std::size_t size) : m_buf(size, Erased) {}
    virtual ~CParamBlock() = default;
    CParamBlock(const CParamBlock&) = delete;
    CParamBlock& operator=(const CParamBlock&) = delete;

    std::uint8_t* Buffer() { return m_buf.data(); }
    const std::uint8_t* Buffer() const { return m_buf.data(); }
    std::size_t Size() const { return m_buf.size(); }
    std::uint8_t& operator[](std::size_t i) { return m_buf.at(i); }
    std::uint8_t operator[](std::size_t i) const { return m_buf.at(i); }

    void CopyIn(const std::uint8_t* src) { std::memcpy(m_buf.data(), src, m_buf.size()); }
    void CopyOut(std::uint8_t* dst) const { std::memcpy(dst, m_buf.data(), m_buf.size()); }
    void Erase() { std::fill(m_buf.begin(), m_buf.end(), Erased); }

    // Sets bits [first, first + count) of byte `index` to `value`, keeping the others.
    void SetBits(std::size_t index, int first, int count, int value);
    int Bits(std::size_t index, int first, int count) const;

    virtual void Reset(const DefaultsContext& ctx) {
        (void)ctx;
        Erase();
    }

protected:
    std::vector<std::uint8_t> m_buf;
};

// Block identities: each store numbers its record blocks 65535 + 200, + 400, ... as it makes
// them. 0 is no block.
inline constexpr int FirstBlockIdentity = 65535;
inline constexpr int BlockIdentityStep = 200;

// Record blocks: members of the store's lists (and the miscellaneous and emergency blocks).
class CRecordBlock : public CParamBlock {
public:
    CRecordBlock(std::size_t size, int identity) : CParamBlock(size), m_identity(identity) {}

    int used = 1;
    int Identity() const { return m_identity; }

    virtual void LinkUp(IRecordLists& store) { (void)store; }
    // A change event of the store's broadcast.
    virtual void Notify(const ChangeEvent& event, IRecordLists& store) {
        (void)event;
        (void)store;
    }

private:
    int m_identity;
};

} // namespace zev
