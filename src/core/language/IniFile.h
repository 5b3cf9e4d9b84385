#pragma once
// Initialisation files (Settings.ini, Model.dat, the language files): named sections of
// key=value lines. Section and key names compare case-insensitively; values are UTF-8.
// Reads follow the classic semantics the tool relies on: a string read takes a default and a
// buffer size (the result holds at most size - 1 bytes), an integer read takes a default that
// applies only when the key is absent.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

struct IniData {
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections;
    // The file was larger than MaxTextFileSize and was not read (it reads as empty).
    bool tooLarge = false;

    const Section* FindSection(std::string_view name) const;
    // Null when the key is absent (an empty value is present).
    const std::string* Find(std::string_view section, std::string_view key) const;

    static IniData Parse(std::string_view text);
};

bool EqualsNoCase(std::string_view a, std::string_view b);

// The text for a file refused for its size. It is not a language text: the language file may
// be the one refused.
std::string TooLargeText(const std::string& path);

// `content` with the key set: the one place that knows how a key line is written. Section,
// key and value are cut at their first control character, so no line break ever gets in;
// false for a name that cannot be written as itself (an empty or blank-edged key, a key with
// '=' or starting with '[', ';' or '#', a section with ']').
bool IniWithKey(std::string_view content, std::string_view section, std::string_view key,
                std::string_view value, std::string& out);

// The parsed file as it is on disk now. Parsed files are cached and re-read when the file's
// identity, size or modification time changes. A missing file reads as empty.
std::shared_ptr<const IniData> LoadIni(const std::string& path);
// How many times LoadIni has read and parsed a file since the process started.
std::size_t LoadIniReadCount();

struct IniKeyValue {
    std::string_view key;
    std::string_view value;
};

class CIniFile {
public:
    explicit CIniFile(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferSize) const;
    int GetInt(std::string_view section, std::string_view key, int def) const;
    bool HasKey(std::string_view section, std::string_view key) const;

    // Sets the key, adding section and key when they are missing; the file is replaced only
    // when the new one is complete. Returns false when it cannot be written, when the names
    // cannot be written (IniWithKey), or when the file exists but cannot be read whole (too
    // large, no permission): it is then left as it is.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Sets several keys of one section with one replacement of the file: all of them or none.
    bool WriteStrings(std::string_view section, const std::vector<IniKeyValue>& entries);

private:
    std::string m_path;
};

// Cut a text to at most size - 1 bytes without splitting a UTF-8 sequence.
std::string CutToBuffer(std::string_view text, std::size_t bufferSize);

} // namespace zev
