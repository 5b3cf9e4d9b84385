// Configuration files come from anywhere: every reader must refuse damaged ones without
// reading past a buffer, and a failed full read must leave the image as it was.
#include "document/ConfigFile.h"
#include "store/MemoryMap.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/zevfuzz-XXXXXX";
        int fd = mkstemp(name);
        close(fd);
        return std::string(name);
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    zev::ConfigHeader header;
    zev::CConfigFile::ReadHeader(path, header);
    std::string comment;
    zev::CConfigFile::ReadComment(path, comment);
    std::array<std::uint8_t, zev::ImageSize> image;
    image.fill(0xA5);
    std::array<std::uint8_t, 16> extra{};
    std::uint32_t extraLength = 0, imageLength = 0;
    if (!zev::CConfigFile::ReadImage(path, extra.data(), extra.size(), &extraLength, image.data(),
                                     zev::ImageSize, &imageLength)) {
        for (auto b : image)
            if (b != 0xA5)
                std::abort(); // a failed read changed the image
    }
    return 0;
}
