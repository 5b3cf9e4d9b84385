/*
 * Writes and reads configuration files laid out as a three-byte magic, a fixed-size header, then a
 * comment block, an extra block and an image block, each led by an 8-byte head of tag and length.
 * The read routines are templates over a reader with IsOpen, Remaining, Position, Read and Skip,
 * instantiated for a file read with pread and for bytes in memory, so the path and span overloads
 * share one parser. Each part is read by starting again from the magic, so header, comment and
 * image succeed or fail independently. Readers change the caller's buffers only after the whole
 * part has been read.
 */
#include "core/document/ConfigFile.h"

#include "core/language/Language.h"
#include "core/store/FreqCodec.h"
#include "core/store/FreqRange.h"
#include "core/store/MemoryMap.h"
#include "core/util/AtomicFile.h"
#include "core/util/SafeText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zev {

namespace {

// Sequential reader over a file with an explicit position, never reading past the end. Only a
// regular file is read, and it is opened without blocking: a pipe or a device named as a
// configuration would otherwise wait for ever.
class CFileReader {
public:
    // If fstat fails, the size stays 0, so Remaining is 0 and any Read or Skip of more than zero
    // bytes fails without touching the descriptor.
    explicit CFileReader(const std::string& path) : m_fd(OpenRegularForReading(path)) {
        struct stat st {};
        if (m_fd >= 0 && fstat(m_fd, &st) == 0)
            m_size = static_cast<std::uint64_t>(st.st_size);
    }
    ~CFileReader() {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    // Read and Skip never move m_pos past m_size, so this subtraction cannot wrap.
    std::uint64_t Remaining() const { return m_size - m_pos; }
    std::uint64_t Position() const { return m_pos; }

    bool Read(void* out, std::uint64_t count) {
        if (count > Remaining())
            return false;
        auto* p = static_cast<char*>(out);
        std::uint64_t done = 0;
        while (done < count) {
            // pread takes an explicit offset, so the descriptor's own file position is never used
            // or moved; after a short read, each pass resumes at m_pos + done.
            ssize_t n = pread(m_fd, p + done, static_cast<std::size_t>(count - done),
                              static_cast<off_t>(m_pos + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false; // an error, or the file shrank under us
            done += static_cast<std::uint64_t>(n);
        }
        // m_pos moves only after the full count has arrived, so a failed Read leaves the position
        // where it was.
        m_pos += count;
        return true;
    }
    bool Skip(std::uint64_t count) {
        if (count > Remaining())
            return false;
        m_pos += count;
        return true;
    }

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
};

// The same over a file's bytes in memory.
class CMemoryReader {
public:
    explicit CMemoryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool IsOpen() const { return true; }
    std::uint64_t Remaining() const { return m_bytes.size() - m_pos; }
    std::uint64_t Position() const { return m_pos; }

    bool Read(void* out, std::uint64_t count) {
        if (count > Remaining())
            return false;
        // The copy is skipped for zero bytes, so an empty span's data pointer is never passed to
        // memcpy.
        if (count > 0)
            std::memcpy(out, m_bytes.data() + m_pos, static_cast<std::size_t>(count));
        m_pos += static_cast<std::size_t>(count);
        return true;
    }
    bool Skip(std::uint64_t count) {
        if (count > Remaining())
            return false;
        m_pos += static_cast<std::size_t>(count);
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

template <class Reader> bool ReadBlockHead(Reader& in, std::uint32_t& tag, std::uint32_t& length) {
    std::uint8_t head[8];
    if (!in.Read(head, sizeof head))
        return false;
    tag = GetU32(head);
    length = GetU32(head + 4);
    return true;
}

template <class Reader> bool ReadMagic(Reader& in) {
    char magic[3];
    return in.Read(magic, 3) && std::memcmp(magic, ConfigMagic, 3) == 0;
}

template <class Reader> bool HeaderFrom(Reader& in, ConfigHeader& record) {
    ConfigHeader h;
    // The header goes into a local first, so record keeps its old contents when the open, magic,
    // size or tag check fails.
    if (!in.IsOpen() || !ReadMagic(in) || !in.Read(h.bytes.data(), ConfigHeaderSize) || !h.HasTag())
        return false;
    record = h;
    return true;
}

template <class Reader> bool CommentFrom(Reader& in, std::string& text) {
    if (!in.IsOpen() || !ReadMagic(in) || !in.Skip(ConfigHeaderSize))
        return false;
    std::uint32_t tag = 0, length = 0;
    // The length is checked before anything is allocated: a sparse file can claim any size.
    if (!ReadBlockHead(in, tag, length) || tag != TagComment || length == 0 ||
        length > MaxCommentSize || length > in.Remaining())
        return false;
    // A zero length is refused above as well, so a file written with an empty comment reads back
    // as having no comment.
    std::string comment(length, '\0');
    if (!in.Read(comment.data(), length))
        return false;
    text = std::move(comment);
    return true;
}

template <class Reader>
bool ImageFrom(Reader& in, std::uint8_t* extra, std::uint32_t extraCapacity,
               std::uint32_t* extraLength, std::uint8_t* image, std::uint32_t imageCapacity,
               std::uint32_t* imageLength) {
    // The position check refuses the file unless the magic plus the header end exactly at
    // ConfigFirstBlock.
    if (!in.IsOpen() || !ReadMagic(in) || !in.Skip(ConfigHeaderSize) ||
        in.Position() != ConfigFirstBlock)
        return false;
    std::uint32_t tag = 0, length = 0;
    // Here the comment is only skipped, and unlike in CommentFrom, a zero-length comment is
    // accepted.
    if (!ReadBlockHead(in, tag, length) || tag != TagComment || length > MaxCommentSize ||
        !in.Skip(length))
        return false;

    std::vector<std::uint8_t> extraData;
    bool haveExtra = false;
    if (!ReadBlockHead(in, tag, length))
        return false;
    if (tag == TagExtra) {
        // A non-empty extra block needs a caller buffer that is large enough; with extra null, as
        // ReadConfigFile passes, only a zero-length extra block is accepted.
        if (length > 0 && (!extra || length > extraCapacity))
            return false;
        if (length > in.Remaining())
            return false;
        extraData.resize(length);
        if (!in.Read(extraData.data(), length))
            return false;
        haveExtra = true;
    }
    // With another tag the reader goes on right after that block head.

    // A shorter image would leave the rest of the caller's image as it was: damaged file.
    if (!ReadBlockHead(in, tag, length) || tag != TagImage ||
        length != static_cast<std::uint32_t>(ImageSize) || length > imageCapacity ||
        length > in.Remaining())
        return false;
    // The image head must give exactly ImageSize bytes, fit imageCapacity and lie within the
    // remaining bytes before this buffer is allocated.
    std::vector<std::uint8_t> imageData(length);
    if (!in.Read(imageData.data(), length))
        return false;

    // The whole file was read: only now do the caller's buffers change.
    if (haveExtra) {
        // extra is written only for a non-empty block, and extraLength only when an extra block
        // was present; otherwise both stay as the caller left them.
        if (!extraData.empty())
            std::memcpy(extra, extraData.data(), extraData.size());
        if (extraLength)
            *extraLength = static_cast<std::uint32_t>(extraData.size());
    }
    std::memcpy(image, imageData.data(), imageData.size());
    if (imageLength)
        *imageLength = length;
    return true;
}

void PutBlockHead(std::uint8_t* p, std::uint32_t tag, std::uint32_t length) {
    PutU32(p, tag);
    PutU32(p + 4, length);
}

} // namespace

bool ConfigHeader::HasTag() const {
    // A header counts as valid only when its Tag field holds TagHeader; SetHeader and HeaderFrom
    // both rely on this check.
    return GetU32(bytes.data() + Tag) == TagHeader;
}

std::string ConfigHeader::Text(std::size_t offset, std::size_t width) const {
    const auto* p = reinterpret_cast<const char*>(bytes.data() + offset);
    std::size_t n = 0;
    // A field ends at the first byte IsControlChar flags or after width bytes, so a text filling
    // the whole field needs no terminator.
    while (n < width && !IsControlChar(p[n]))
        ++n;
    return std::string(p, n);
}

void ConfigHeader::SetText(std::size_t offset, std::size_t width, std::string_view text) {
    // The field is zeroed first, so a shorter text leaves none of the old one; a longer text is
    // cut to width bytes.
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
    // low and high start at 0 and are stored cut to 16 bits by the casts below.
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
    // A record without the tag is refused, and the stored header stays unchanged.
    if (!record.HasTag())
        return false;
    m_header = record;
    return true;
}

bool CConfigFile::Write(const std::string& path, const std::uint8_t* extra,
                        std::uint32_t extraLength, const std::uint8_t* image,
                        std::uint32_t imageLength, std::string_view comment, FileAccess access,
                        FileReplace replace) const {
    if (path.empty())
        return false;
    std::string keptComment;
    // With no comment given, the one already in the file is carried over; if it cannot be read,
    // keptComment stays empty and an empty comment block is written.
    if (comment.empty() && FileExists(path))
        ReadComment(path, keptComment);
    std::string_view text = comment.empty() ? std::string_view(keptComment) : comment;
    // This check comes before CAtomicFile is constructed, so nothing is opened or written for an
    // over-long comment.
    if (text.size() > MaxCommentSize)
        return false; // no reader would take the file back

    CAtomicFile file(path, access, replace);
    if (!file.IsOpen())
        return false;
    std::uint8_t head[8];
    // Each step joins ok with &&, so no write runs after the first failed one, and Commit is
    // reached only when all of them succeeded.
    bool ok = file.Write(ConfigMagic, 3) && file.Write(m_header.bytes.data(), ConfigHeaderSize);
    PutBlockHead(head, TagComment, static_cast<std::uint32_t>(text.size()));
    ok = ok && file.Write(head, 8) && file.Write(text);
    // A null extra still writes an extra block head, with length 0 and no data, so readers find
    // the extra head between the comment and the image.
    PutBlockHead(head, TagExtra, extra ? extraLength : 0);
    ok = ok && file.Write(head, 8) && (!extra || file.Write(extra, extraLength));
    PutBlockHead(head, TagImage, imageLength);
    ok = ok && file.Write(head, 8) && file.Write(image, imageLength);
    return ok && file.Commit();
}

bool CConfigFile::ReadHeader(const std::string& path, ConfigHeader& record) {
    CFileReader in(path);
    return HeaderFrom(in, record);
}

bool CConfigFile::ReadHeader(std::span<const std::uint8_t> file, ConfigHeader& record) {
    CMemoryReader in(file);
    return HeaderFrom(in, record);
}

bool CConfigFile::ReadComment(const std::string& path, std::string& text) {
    CFileReader in(path);
    return CommentFrom(in, text);
}

bool CConfigFile::ReadComment(std::span<const std::uint8_t> file, std::string& text) {
    CMemoryReader in(file);
    return CommentFrom(in, text);
}

bool CConfigFile::ReadImage(const std::string& path, std::uint8_t* extra,
                            std::uint32_t extraCapacity, std::uint32_t* extraLength,
                            std::uint8_t* image, std::uint32_t imageCapacity,
                            std::uint32_t* imageLength) {
    if (path.empty())
        return false;
    CFileReader in(path);
    return ImageFrom(in, extra, extraCapacity, extraLength, image, imageCapacity, imageLength);
}

bool CConfigFile::ReadImage(std::span<const std::uint8_t> file, std::uint8_t* extra,
                            std::uint32_t extraCapacity, std::uint32_t* extraLength,
                            std::uint8_t* image, std::uint32_t imageCapacity,
                            std::uint32_t* imageLength) {
    CMemoryReader in(file);
    return ImageFrom(in, extra, extraCapacity, extraLength, image, imageCapacity, imageLength);
}

bool ReadConfigFile(const std::string& path, ConfigFileParts& parts) {
    parts = ConfigFileParts{};
    const int fd = OpenRegularForReading(path);
    if (fd < 0)
        return false;
    // At most MaxConfigRead bytes are read; a longer file is parsed from its first MaxConfigRead
    // bytes only.
    std::vector<std::uint8_t> bytes(MaxConfigRead);
    std::size_t done = 0;
    bool readOk = true;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readOk = false;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    // Only a failed open returns false; a read error still returns true, with every has-flag false
    // from the reset above.
    if (!readOk)
        return true; // opened but unreadable: every part absent
    bytes.resize(done);
    const std::span<const std::uint8_t> file(bytes);
    // Each part is parsed on its own from the start of the copy, so a damaged image does not hide
    // a readable header or comment.
    parts.hasHeader = CConfigFile::ReadHeader(file, parts.header);
    parts.hasImage =
        CConfigFile::ReadImage(file, nullptr, 0, nullptr, parts.image.data(), ImageSize, nullptr);
    parts.hasComment = CConfigFile::ReadComment(file, parts.comment);
    return true;
}

} // namespace zev
