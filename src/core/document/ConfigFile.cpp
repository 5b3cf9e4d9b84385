#include "document/ConfigFile.h"

#include "language/Language.h"
#include "store/FreqCodec.h"
#include "store/FreqRange.h"
#include "util/AtomicFile.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace zev {

namespace {

// Sequential reader over a file with an explicit position, never reading past the end.
class CFileReader {
public:
    explicit CFileReader(const std::string& path) : m_in(path, std::ios::binary) {
        if (m_in) {
            m_in.seekg(0, std::ios::end);
            m_size = static_cast<std::uint64_t>(m_in.tellg());
            m_in.seekg(0);
        }
    }
    bool IsOpen() const { return static_cast<bool>(m_in); }
    std::uint64_t Remaining() const { return m_size - m_pos; }
    std::uint64_t Position() const { return m_pos; }

    bool Read(void* out, std::uint64_t count) {
        if (count > Remaining())
            return false;
        m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        if (!m_in)
            return false;
        m_pos += count;
        return true;
    }
    bool Skip(std::uint64_t count) {
        if (count > Remaining())
            return false;
        m_pos += count;
        m_in.seekg(static_cast<std::streamoff>(m_pos));
        return static_cast<bool>(m_in);
    }
    bool ReadBlockHead(std::uint32_t& tag, std::uint32_t& length) {
        std::uint8_t head[8];
        if (!Read(head, sizeof head))
            return false;
        tag = GetU32(head);
        length = GetU32(head + 4);
        return true;
    }
    bool ReadMagic() {
        char magic[3];
        return Read(magic, 3) && std::memcmp(magic, ConfigMagic, 3) == 0;
    }

private:
    std::ifstream m_in;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
};

void PutBlockHead(std::uint8_t* p, std::uint32_t tag, std::uint32_t length) {
    PutU32(p, tag);
    PutU32(p + 4, length);
}

} // namespace

bool ConfigHeader::HasTag() const {
    return GetU32(bytes.data() + Tag) == TagHeader;
}

std::string ConfigHeader::Text(std::size_t offset, std::size_t width) const {
    const auto* p = reinterpret_cast<const char*>(bytes.data() + offset);
    std::size_t n = 0;
    while (n < width && p[n] != '\0')
        ++n;
    return std::string(p, n);
}

void ConfigHeader::SetText(std::size_t offset, std::size_t width, std::string_view text) {
    std::memset(bytes.data() + offset, 0, width);
    std::memcpy(bytes.data() + offset, text.data(), std::min(width, text.size()));
}

int ConfigHeader::Low() const {
    return GetU16(bytes.data() + LowMHz);
}
int ConfigHeader::High() const {
    return GetU16(bytes.data() + HighMHz);
}

ConfigHeader BuildHeader(const std::string& modelId, const std::string& modelName,
                         const std::string& rangeText, int rangeFlags, int signal,
                         const std::string& radioVersion) {
    ConfigHeader h;
    PutU32(h.bytes.data() + ConfigHeader::Tag, TagHeader);
    PutU32(h.bytes.data() + ConfigHeader::Size, ConfigHeaderSize);
    h.SetText(ConfigHeader::ModelId, 16, modelId);
    h.SetText(ConfigHeader::ModelName, 16, modelName);
    int low = 0, high = 0;
    SplitRangeText(rangeText, low, high);
    PutU16(h.bytes.data() + ConfigHeader::LowMHz, static_cast<std::uint16_t>(low));
    PutU16(h.bytes.data() + ConfigHeader::HighMHz, static_cast<std::uint16_t>(high));
    h.bytes[ConfigHeader::RangeFlags] = static_cast<std::uint8_t>(rangeFlags);
    h.bytes[ConfigHeader::Signal] = static_cast<std::uint8_t>(signal);
    h.SetText(ConfigHeader::ToolVersionText, 12, ToolVersion);
    h.SetText(ConfigHeader::RadioVersion, 16, radioVersion);
    return h;
}

bool CConfigFile::SetHeader(const ConfigHeader& record) {
    if (!record.HasTag())
        return false;
    m_header = record;
    return true;
}

bool CConfigFile::Write(const std::string& path, const std::uint8_t* extra,
                        std::uint32_t extraLength, const std::uint8_t* image,
                        std::uint32_t imageLength, std::string_view comment) const {
    if (path.empty())
        return false;
    std::string keptComment;
    if (comment.empty() && FileExists(path))
        ReadComment(path, keptComment);
    std::string_view text = comment.empty() ? std::string_view(keptComment) : comment;

    CAtomicFile file(path);
    if (!file.IsOpen())
        return false;
    std::uint8_t head[8];
    bool ok = file.Write(ConfigMagic, 3) && file.Write(m_header.bytes.data(), ConfigHeaderSize);
    PutBlockHead(head, TagComment, static_cast<std::uint32_t>(text.size()));
    ok = ok && file.Write(head, 8) && file.Write(text);
    PutBlockHead(head, TagExtra, extra ? extraLength : 0);
    ok = ok && file.Write(head, 8) && (!extra || file.Write(extra, extraLength));
    PutBlockHead(head, TagImage, imageLength);
    ok = ok && file.Write(head, 8) && file.Write(image, imageLength);
    return ok && file.Commit();
}

bool CConfigFile::ReadHeader(const std::string& path, ConfigHeader& record) {
    CFileReader in(path);
    ConfigHeader h;
    if (!in.IsOpen() || !in.ReadMagic() || !in.Read(h.bytes.data(), ConfigHeaderSize) ||
        !h.HasTag())
        return false;
    record = h;
    return true;
}

bool CConfigFile::ReadComment(const std::string& path, std::string& text) {
    CFileReader in(path);
    if (!in.IsOpen() || !in.ReadMagic() || !in.Skip(ConfigHeaderSize))
        return false;
    std::uint32_t tag = 0, length = 0;
    if (!in.ReadBlockHead(tag, length) || tag != TagComment || length == 0 ||
        length > in.Remaining())
        return false;
    std::string comment(length, '\0');
    if (!in.Read(comment.data(), length))
        return false;
    text = std::move(comment);
    return true;
}

bool CConfigFile::ReadImage(const std::string& path, std::uint8_t* extra,
                            std::uint32_t extraCapacity, std::uint32_t* extraLength,
                            std::uint8_t* image, std::uint32_t imageCapacity,
                            std::uint32_t* imageLength) {
    if (path.empty())
        return false;
    CFileReader in(path);
    if (!in.IsOpen() || !in.ReadMagic() || !in.Skip(ConfigHeaderSize) ||
        in.Position() != ConfigFirstBlock)
        return false;
    std::uint32_t tag = 0, length = 0;
    if (!in.ReadBlockHead(tag, length) || tag != TagComment || !in.Skip(length))
        return false;

    std::vector<std::uint8_t> extraData;
    bool haveExtra = false;
    if (!in.ReadBlockHead(tag, length))
        return false;
    if (tag == TagExtra) {
        if (length > 0 && (!extra || length > extraCapacity))
            return false;
        extraData.resize(length);
        if (!in.Read(extraData.data(), length))
            return false;
        haveExtra = true;
    }
    // With another tag the reader goes on right after that block head.

    if (!in.ReadBlockHead(tag, length) || tag != TagImage || length > imageCapacity ||
        length > in.Remaining())
        return false;
    std::vector<std::uint8_t> imageData(length);
    if (!in.Read(imageData.data(), length))
        return false;

    // The whole file was read: only now do the caller's buffers change.
    if (haveExtra) {
        if (!extraData.empty())
            std::memcpy(extra, extraData.data(), extraData.size());
        if (extraLength)
            *extraLength = static_cast<std::uint32_t>(extraData.size());
    }
    if (!imageData.empty())
        std::memcpy(image, imageData.data(), imageData.size());
    if (imageLength)
        *imageLength = length;
    return true;
}

} // namespace zev
