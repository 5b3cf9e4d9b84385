// Configuration files arrive from other dealers: every reader must refuse damaged ones without
// reading past a buffer, a failed full read must leave the image as it was, and no header
// text may carry a control character on to the settings or the terminal.
#include "core/document/ConfigFile.h"
#include "core/document/FileInfo.h"
#include "core/store/MemoryMap.h"
#include "core/store/ModelCatalog.h"
#include "core/util/SafeText.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void CheckClean(const std::string& text) {
    for (char c : text)
        if (zev::IsControlChar(c))
            std::abort(); // would reach Settings.ini as it is
}

void CheckHeader(const zev::ConfigHeader& h) {
    CheckClean(h.ModelIdText());
    CheckClean(h.ModelNameText());
    CheckClean(h.RadioVersionText());
    zev::HeaderInfo(h);
    // What Save writes from the header's identity reads back as the same identity.
    zev::ConfigHeader again =
        zev::BuildHeader(h.ModelIdText(), h.ModelNameText(), zev::RangeText(h.Low(), h.High()),
                         h.Flags(), h.SignalType(), h.RadioVersionText());
    if (again.ModelIdText() != h.ModelIdText() || again.ModelNameText() != h.ModelNameText() ||
        again.RadioVersionText() != h.RadioVersionText() || again.Low() != h.Low() ||
        again.High() != h.High())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> file(data, size);
    zev::ConfigHeader header;
    if (zev::CConfigFile::ReadHeader(file, header))
        CheckHeader(header);
    std::string comment;
    if (zev::CConfigFile::ReadComment(file, comment)) {
        std::string shown = zev::EscapeForTerminal(comment);
        for (char c : shown)
            if (zev::IsControlChar(c))
                std::abort(); // would reach the terminal
    }
    std::array<std::uint8_t, zev::ImageSize> image;
    image.fill(0xA5);
    std::array<std::uint8_t, 16> extra{};
    std::uint32_t extraLength = 0, imageLength = 0;
    if (zev::CConfigFile::ReadImage(file, extra.data(), extra.size(), &extraLength, image.data(),
                                    zev::ImageSize, &imageLength)) {
        if (imageLength != zev::ImageSize || extraLength > extra.size())
            std::abort(); // a short image laid over the old one
    } else {
        for (auto b : image)
            if (b != 0xA5)
                std::abort(); // a failed read changed the image
    }
    return 0;
}
