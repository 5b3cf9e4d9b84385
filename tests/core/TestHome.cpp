/*
 * Creates a unique temporary directory for each test, optionally seeded with the build's data
 * files, and deletes it with all its contents on destruction. The file helpers read and write
 * whole files there by name.
 */
#include "TestHome.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace zevtest {

TestHome::TestHome(bool copyData) {
    std::string templ = (fs::temp_directory_path() / "zevtest-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, null-terminated copy of the
    // template.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot create a temporary directory");
    // The trailing slash lets Path append a bare file name.
    m_dir = std::string(buf.data()) + "/";
    if (!copyData)
        return;
    // Only regular files directly in the build directory with the extension .lng, .dat or .jpg are
    // copied; subdirectories are not entered.
    for (const auto& e : fs::directory_iterator(ZEV_TEST_BIN_DIR)) {
        if (!e.is_regular_file())
            continue;
        auto ext = e.path().extension().string();
        if (ext == ".lng" || ext == ".dat" || ext == ".jpg")
            fs::copy_file(e.path(), fs::path(m_dir) / e.path().filename());
    }
}

TestHome::~TestHome() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

void TestHome::WriteFile(const std::string& name, const std::string& content) const {
    // trunc replaces any earlier content of the file.
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TestHome::ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace zevtest
