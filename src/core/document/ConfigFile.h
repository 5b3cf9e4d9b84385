#pragma once
// Configuration files (and the default-set files, which have the same format):
//
//   offset        size  content
//   0             3     magic "ZEV"
//   3             116   header record (ConfigHeader)
//   119           8     TagComment, length L1 (u32)      then L1 bytes of comment text
//   127+L1        8     TagExtra, length L2              then L2 bytes (0 in our files)
//   135+L1+L2     8     TagImage, length L3              then the memory image (2048)
//
// All integers are little-endian. Text fields hold the text and a zero byte when shorter
// than the field; readers stop at the first zero byte or the field's width. Header texts
// reach the settings and the terminal, so a reader also stops at any other control
// character: a file from elsewhere cannot carry a line break into Settings.ini.
// The image block is exactly 2048 bytes; a file with any other length is damaged. A comment
// is what a person types: one longer than MaxCommentSize is refused as damaged, before
// anything of that length is allocated.

#include "core/store/MemoryMap.h"
#include "core/util/AtomicFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zev {

// The one extension of configuration files: the file dialogs' filter (language text 1211 and
// 1212 name it too), the backups, the files of a fleet read.
inline constexpr std::string_view ConfigExtension = ".zev";

constexpr std::uint32_t TagHeader = 0x10104858;  // 'X' 'H' 0x10 0x10
constexpr std::uint32_t TagComment = 0x10104D58; // 'X' 'M' 0x10 0x10
constexpr std::uint32_t TagExtra = 0x10104658;   // 'X' 'F' 0x10 0x10
constexpr std::uint32_t TagImage = 0x10104558;   // 'X' 'E' 0x10 0x10
constexpr char ConfigMagic[3] = {'Z', 'E', 'V'};
constexpr std::size_t ConfigHeaderSize = 116;
constexpr std::size_t ConfigFirstBlock = 3 + ConfigHeaderSize; // 119
constexpr std::uint32_t MaxCommentSize = 64 * 1024;

struct ConfigHeader {
    // Offsets within the record.
    static constexpr std::size_t Tag = 0;
    static constexpr std::size_t Size = 4;
    static constexpr std::size_t ModelId = 12;         // 16 bytes
    static constexpr std::size_t ModelName = 28;       // 16 bytes
    static constexpr std::size_t LowMHz = 44;          // u16
    static constexpr std::size_t HighMHz = 46;         // u16
    static constexpr std::size_t RadioVersion = 52;    // 16 bytes
    static constexpr std::size_t ToolVersionText = 68; // 12 bytes
    static constexpr std::size_t RangeFlags = 84;
    static constexpr std::size_t Signal = 85;

    std::array<std::uint8_t, ConfigHeaderSize> bytes{};

    bool HasTag() const;
    std::string Text(std::size_t offset, std::size_t width) const;
    void SetText(std::size_t offset, std::size_t width, std::string_view text);
    std::string ModelIdText() const { return Text(ModelId, 16); }
    std::string ModelNameText() const { return Text(ModelName, 16); }
    std::string RadioVersionText() const { return Text(RadioVersion, 16); }
    int Low() const;
    int High() const;
    int Flags() const { return bytes[RangeFlags]; }
    int SignalType() const { return bytes[Signal]; }
};

// The header of a configuration about to be written.
ConfigHeader BuildHeader(const std::string& modelId, const std::string& modelName,
                         const std::string& rangeText, int rangeFlags, int signal,
                         const std::string& radioVersion);

class CConfigFile {
public:
    // Accepts a record whose first four bytes are the header tag.
    bool SetHeader(const ConfigHeader& record);
    const ConfigHeader& Header() const { return m_header; }

    // Writes a complete file. An existing file is replaced only when the new one is complete;
    // an empty comment keeps the comment of the file being replaced. A file that holds a
    // radio's access password as read from the radio is written FileAccess::OwnerOnly;
    // FileReplace::Never keeps a file that took the name meanwhile (the write then fails).
    // Why a write failed: LastWriteError().
    bool Write(const std::string& path, const std::uint8_t* extra, std::uint32_t extraLength,
               const std::uint8_t* image, std::uint32_t imageLength, std::string_view comment,
               FileAccess access = FileAccess::Default,
               FileReplace replace = FileReplace::Allowed) const;

    // Each reader takes a path or the file's bytes in memory; both read the same way.
    static bool ReadHeader(const std::string& path, ConfigHeader& record);
    static bool ReadHeader(std::span<const std::uint8_t> file, ConfigHeader& record);
    static bool ReadComment(const std::string& path, std::string& text);
    static bool ReadComment(std::span<const std::uint8_t> file, std::string& text);
    // The full reader. Reads into buffers of its own and copies into `image` (and `extra`)
    // only when the whole file was read. An image block of other than ImageSize bytes, or
    // larger than `imageCapacity`, fails the read, as does an extra block longer than its
    // buffer or any extra data when no extra buffer is given.
    static bool ReadImage(const std::string& path, std::uint8_t* extra, std::uint32_t extraCapacity,
                          std::uint32_t* extraLength, std::uint8_t* image,
                          std::uint32_t imageCapacity, std::uint32_t* imageLength);
    static bool ReadImage(std::span<const std::uint8_t> file, std::uint8_t* extra,
                          std::uint32_t extraCapacity, std::uint32_t* extraLength,
                          std::uint8_t* image, std::uint32_t imageCapacity,
                          std::uint32_t* imageLength);

private:
    ConfigHeader m_header{};
};

// A configuration file read once: its header, image and comment taken from the same bytes,
// each as ReadHeader, ReadImage (no extra data) and ReadComment take it from the file. A part
// the file does not hold readably is marked absent.
struct ConfigFileParts {
    bool hasHeader = false;
    ConfigHeader header{};
    bool hasImage = false;
    MemoryImage image{};
    bool hasComment = false;
    std::string comment;
};

// The most of a file any of those readers looks at: header, the longest comment, an empty
// extra block and the image. Bytes after that are never read.
constexpr std::size_t MaxConfigRead = ConfigFirstBlock + 8 + MaxCommentSize + 8 + 8 + ImageSize;

// Opens the file as the readers do (a regular file only, never blocking) and reads at most
// MaxConfigRead bytes of it. False, with errno set, only when the file cannot be opened; a
// file that opens but cannot be read gives parts that are all absent.
bool ReadConfigFile(const std::string& path, ConfigFileParts& parts);

} // namespace zev
