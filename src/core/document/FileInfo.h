#pragma once
// What the open and save file dialogs show beside the file list: the range, model name,
// version and comment of a configuration file; and the file-type filter of the language file.

#include "core/document/ConfigFile.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zev {

struct FileInfoTexts {
    std::string range;     // "%d - %dMHz"
    std::string modelName; // trailing spaces removed
    std::string version;   // the first seven characters, trailing spaces removed
    std::string comment;
    bool operator==(const FileInfoTexts&) const = default;
};

// The header's three fields (the comment stays empty).
FileInfoTexts HeaderInfo(const ConfigHeader& header);
// A file's fields: the header's when it can be read, the comment when it has one; every
// field empty otherwise.
FileInfoTexts FileInfo(const std::string& path);

// "Description|pattern|Description|pattern||" as (description, patterns) pairs; the patterns
// of one entry are separated by ';'.
std::vector<std::pair<std::string, std::string>> FileFilterPairs(std::string_view text);

} // namespace zev
