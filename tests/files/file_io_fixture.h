// The fixture of the safe-saving and reading tests: a folder of the test's own, and its files
// put, read back and listed.
#pragma once

#include "files/file_system.h"

#include "test_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace velk {

namespace fs = std::filesystem;

// Gives each test an empty folder under the system's temporary one, made before its body and
// deleted after it; the helpers take names relative to that folder.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel out of each other's folders.
        m_dir = fs::temp_directory_path() /
                ("velk-file-io-" + std::to_string(testing::testProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run skips TearDown, and its process id can come round again.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return textOf(m_dir / pathOf(name)); }
    void put(const std::string& name, const std::string& text) const {
        // Binary mode keeps "\n" as one byte on Windows; the temporary stream closes at the
        // semicolon, so the bytes are written before put returns.
        std::ofstream(pathOf(path(name)), std::ios::binary) << text;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(pathOf(path(name)), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists the top level only, subfolders included, so a leftover temporary file shows up as an
    // extra name.
    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(m_dir))
            all.insert(textOf(entry.path().filename()));
        return all;
    }
    fs::path m_dir;
};

} // namespace velk
