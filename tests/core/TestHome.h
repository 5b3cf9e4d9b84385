#pragma once
// A temporary program directory for one test: the shipped data files of the build are
// copied into it, so tests never touch the build tree or each other.

#include <filesystem>
#include <string>

namespace zevtest {

class TestHome {
public:
    // copyData: copy the shipped data files (language files, Model.dat, default sets).
    explicit TestHome(bool copyData = true);
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    // The directory, ending in '/'.
    const std::string& Dir() const { return m_dir; }
    std::string Path(const std::string& name) const { return m_dir + name; }
    void WriteFile(const std::string& name, const std::string& content) const;
    std::string ReadFile(const std::string& name) const;

private:
    std::string m_dir;
};

} // namespace zevtest
