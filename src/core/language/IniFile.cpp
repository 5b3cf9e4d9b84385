/*
 * Reads and writes files of named sections holding key=value lines. LoadIni stats the path and
 * returns a cached parse while the file's device, inode, size and modification time are unchanged;
 * otherwise it reads the file under a size cap, parses it into IniData (sections and entries in
 * file order) and caches the result under one global mutex. Every CIniFile getter calls LoadIni,
 * so each read sees the file as it is on disk at that moment. Writes never edit in place:
 * IniWithKey rebuilds the whole text line by line, and WriteStrings runs it once per key over a
 * single buffer before one atomic replacement.
 */
#include "core/language/IniFile.h"

#include "core/util/AtomicFile.h"
#include "core/util/NumText.h"
#include "core/util/SafeText.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

namespace zev {

namespace {

// Only ASCII letters fold, so bytes of UTF-8 sequences compare exactly and names match
// case-insensitively only in their ASCII part.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Stripping '\r' here is how \r\n lines lose their carriage return, since Lines splits only on
// '\n'.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits into lines; understands \n and \r\n.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    // A trailing newline adds no empty last line, because the loop ends once the text is used up;
    // "a\n\nb" gives "a", "" and "b".
    while (!text.empty()) {
        auto nl = text.find('\n');
        if (nl == std::string_view::npos) {
            out.push_back(text);
            break;
        }
        out.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    return out;
}

std::string_view StripBom(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    return text;
}

// The first ']' closes the name and anything after it is ignored, so "[Main] x" is section "Main";
// "[]" is a section with an empty name.
bool IsSectionLine(std::string_view line, std::string_view& name) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return false;
    auto close = line.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c"; lines starting with ';'
// or '#' are comments.
bool IsKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return false;
    auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    if (key.empty())
        return false;
    // A value in matching double quotes is read without them.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return true;
}

// A snapshot of the file's identity taken when it was parsed; a size of -1 matches no real file.
struct CacheEntry {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};
    std::shared_ptr<const IniData> data;
};

// Entries are keyed by the path text exactly as given, so two spellings of one file are cached and
// read separately.
std::mutex g_cacheMutex;
std::map<std::string, CacheEntry> g_cache;
std::size_t g_readCount = 0; // guarded by g_cacheMutex

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

const IniData::Section* IniData::FindSection(std::string_view name) const {
    for (const auto& s : sections)
        if (EqualsNoCase(s.name, name))
            return &s;
    return nullptr;
}

const std::string* IniData::Find(std::string_view section, std::string_view key) const {
    // Sections of the same name are one section; the first occurrence of a key wins.
    for (const auto& s : sections) {
        if (!EqualsNoCase(s.name, section))
            continue;
        for (const auto& e : s.entries)
            if (EqualsNoCase(e.key, key))
                return &e.value;
    }
    return nullptr;
}

// Key lines before the first section header are dropped because current is still null. Taking
// back() again after each push keeps current valid even when the sections vector reallocates.
IniData IniData::Parse(std::string_view text) {
    IniData data;
    Section* current = nullptr;
    for (std::string_view line : Lines(StripBom(text))) {
        std::string_view name, key, value;
        if (IsSectionLine(line, name)) {
            data.sections.push_back(Section{std::string(name), {}});
            current = &data.sections.back();
        } else if (current && IsKeyLine(line, key, value)) {
            current->entries.push_back(Entry{std::string(key), std::string(value)});
        }
    }
    return data;
}

std::shared_ptr<const IniData> LoadIni(const std::string& path) {
    struct stat st {};
    // A missing path or a directory reads as empty without touching the cache.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::make_shared<const IniData>();

    std::lock_guard<std::mutex> lock(g_cacheMutex);
    auto it = g_cache.find(path);
    if (it != g_cache.end()) {
        const CacheEntry& e = it->second;
        // All four must match; a file replaced atomically gets a new inode and is read again even
        // when its size and time are unchanged.
        if (e.dev == st.st_dev && e.ino == st.st_ino && e.size == st.st_size &&
            e.mtime.tv_sec == st.st_mtim.tv_sec && e.mtime.tv_nsec == st.st_mtim.tv_nsec)
            return e.data;
    }
    std::string content;
    // The count goes up before the read, so failed reads are counted too.
    ++g_readCount;
    FileReadResult read = ReadFileCapped(path, content);
    // A failed read is not cached, so the next call tries again.
    if (read == FileReadResult::Failed || read == FileReadResult::NotRegular)
        return std::make_shared<const IniData>();
    CacheEntry e;
    e.dev = st.st_dev;
    e.ino = st.st_ino;
    e.size = st.st_size;
    e.mtime = st.st_mtim;
    // A refused file is cached as an empty IniData with tooLarge set, so callers can report it
    // while it still reads as empty.
    if (read == FileReadResult::TooLarge) {
        IniData refused;
        refused.tooLarge = true;
        e.data = std::make_shared<const IniData>(std::move(refused));
    } else {
        e.data = std::make_shared<const IniData>(IniData::Parse(content));
    }
    g_cache[path] = e;
    return e.data;
}

std::size_t LoadIniReadCount() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    return g_readCount;
}

// Example: "aé" (bytes 61 C3 A9) with bufferSize 3 gives max 2; text[2] is a continuation byte, so
// n drops to 1 and the result is "a".
std::string CutToBuffer(std::string_view text, std::size_t bufferSize) {
    if (bufferSize == 0)
        return {};
    std::size_t max = bufferSize - 1;
    if (text.size() <= max)
        return std::string(text);
    std::size_t n = max;
    // Step back over UTF-8 continuation bytes so no character is cut in half.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return std::string(text.substr(0, n));
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view def, std::size_t bufferSize) const {
    auto data = LoadIni(m_path);
    const std::string* v = data->Find(section, key);
    // The default is cut to the buffer size as well.
    return CutToBuffer(v ? std::string_view(*v) : def, bufferSize);
}

int CIniFile::GetInt(std::string_view section, std::string_view key, int def) const {
    auto data = LoadIni(m_path);
    const std::string* v = data->Find(section, key);
    if (!v)
        return def;
    // A key that is present with an empty or non-numeric value still goes to AtoI and does not
    // fall back to def.
    return AtoI(*v);
}

bool CIniFile::HasKey(std::string_view section, std::string_view key) const {
    return LoadIni(m_path)->Find(section, key) != nullptr;
}

std::string TooLargeText(const std::string& path) {
    // The division rounds down to whole megabytes.
    return path + " is larger than " + FormatInt(MaxTextFileSize / (1024 * 1024)) +
           " MB and was not read";
}

bool IniWithKey(std::string_view content, std::string_view rawSection, std::string_view rawKey,
                std::string_view rawValue, std::string& result) {
    const std::string_view section = CutAtControl(rawSection);
    const std::string_view key = CutAtControl(rawKey);
    const std::string_view value = CutAtControl(rawValue);
    // These checks run on the cut names; a blank-edged key would be trimmed when read and so could
    // never be found again as written.
    if (key.empty() || Trim(key) != key || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';' || key.front() == '#' ||
        section.find(']') != std::string_view::npos || Trim(section) != section)
        return false;

    std::string_view body = StripBom(content);
    std::vector<std::string_view> lines = Lines(body);

    // Locate the first section of this name and the key inside it.
    long sectionLine = -1, keyLine = -1, lastEntryLine = -1;
    // The scan stops at the next section header, so only the first section of this name is edited.
    // Adding the key there also makes the new value the one Find returns, since its first
    // occurrence wins.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name, k, v;
        if (IsSectionLine(lines[i], name)) {
            if (sectionLine >= 0)
                break;
            if (EqualsNoCase(name, section)) {
                sectionLine = static_cast<long>(i);
                lastEntryLine = sectionLine;
            }
        } else if (sectionLine >= 0) {
            // Only non-blank lines, comments included, move the insertion point, so a new key goes
            // before the blank lines that separate sections.
            if (!Trim(lines[i]).empty())
                lastEntryLine = static_cast<long>(i);
            if (IsKeyLine(lines[i], k, v) && EqualsNoCase(k, key)) {
                keyLine = static_cast<long>(i);
                break;
            }
        }
    }

    std::string newLine = std::string(key) + "=" + std::string(value);
    // A byte order mark stays: without it a second one (or any line after it) would read
    // differently from now on.
    std::string out(content.substr(0, content.size() - body.size()));
    // Each line keeps any '\r' it had and gets '\n' appended, so \r\n lines stay \r\n while new
    // lines get '\n'; a file without a final newline gains one.
    auto emit = [&out](std::string_view l) {
        out.append(l);
        out.push_back('\n');
    };
    if (sectionLine < 0) {
        for (auto l : lines)
            emit(l);
        // A blank line separates the new section, unless the file already ends with one.
        if (!lines.empty() && !Trim(lines.back()).empty())
            out.push_back('\n');
        emit("[" + std::string(section) + "]");
        emit(newLine);
    } else {
        // When the key exists it is only replaced in place; otherwise it goes after the section's
        // last non-blank line, which is the header itself when the section is empty.
        long insertAfter = keyLine >= 0 ? -1 : lastEntryLine;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (static_cast<long>(i) == keyLine)
                emit(newLine);
            else
                emit(lines[i]);
            if (static_cast<long>(i) == insertAfter)
                emit(newLine);
        }
    }
    result = std::move(out);
    return true;
}

bool CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    return WriteStrings(section, {{key, value}});
}

bool CIniFile::WriteStrings(std::string_view section, const std::vector<IniKeyValue>& entries) {
    if (m_path.empty())
        return false;
    std::string content;
    // A missing file leaves content empty and is created by the write.
    if (ReadFileCapped(m_path, content) != FileReadResult::Ok && FileExists(m_path))
        return false; // never replace a file that could not be read whole
    // Every key goes into one new file: a kill between two keys must not leave the file half
    // of one configuration and half of another.
    for (const IniKeyValue& e : entries) {
        std::string out;
        // An unwritable name aborts before anything is written, so the keys before it are not
        // written either.
        if (!IniWithKey(content, section, e.key, e.value, out))
            return false;
        content = std::move(out);
    }
    return WriteFileAtomically(m_path, content);
}

} // namespace zev
