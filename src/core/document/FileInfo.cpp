/*
 * Turns a configuration file's header and comment into the texts the file dialogs show, and splits
 * a '|'-separated filter string into (description, patterns) pairs. FileInfo reads the header and
 * the comment separately, so a file with only one of them readable still fills those fields.
 */
#include "core/document/FileInfo.h"

#include "core/store/FreqRange.h"

namespace zev {

namespace {
std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

FileInfoTexts HeaderInfo(const ConfigHeader& header) {
    FileInfoTexts t;
    t.range = SpacedRangeText(header.Low(), header.High());
    t.modelName = TrimRight(header.ModelNameText());
    // The version is cut to seven characters before trimming, so spaces inside the first seven are
    // removed too; a shorter text is taken whole.
    t.version = TrimRight(header.RadioVersionText().substr(0, 7));
    return t;
}

FileInfoTexts FileInfo(const std::string& path) {
    FileInfoTexts t;
    ConfigHeader header;
    if (CConfigFile::ReadHeader(path, header))
        t = HeaderInfo(header);
    std::string comment;
    if (CConfigFile::ReadComment(path, comment))
        t.comment = comment;
    return t;
}

std::vector<std::pair<std::string, std::string>> FileFilterPairs(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using `<=` keeps the empty part after a trailing bar: "A|*.a||" splits into "A", "*.a", "",
    // "", and the empty description then ends the pairs.
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos)
            bar = text.size();
        parts.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // A last description with no pattern after it is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break; // the "||" that ends the list
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

} // namespace zev
