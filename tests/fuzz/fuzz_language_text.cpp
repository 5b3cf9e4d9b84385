// Language files and Model.dat are text files a user may edit: the parsers and the text
// formatter must take anything.
#include "language/IniFile.h"
#include "language/ListText.h"
#include "util/TextFormat.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    zev::IniData::Parse(text);
    auto entries = zev::ParseListText(text);
    auto items = zev::ExpandList(entries);
    for (int code = -2; code < 4; ++code)
        zev::ListTextOfCode(entries, code);
    zev::ListCodeOfText(entries, text.substr(0, 8));
    zev::FormatText(text, {1, "x", -5});
    (void)items;
    return 0;
}
