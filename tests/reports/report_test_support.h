// Helpers of the web report tests: a scratch folder, reading a written set, and the link
// check that every HREF of a set names one of its files and an anchor in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velk::testing {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        static int made = 0;
        std::string name = std::string("velk-reports-") + std::to_string(::getpid()) + "-" +
                           std::to_string(++made) + "-" + test->test_suite_name() + "-" +
                           test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = fs::temp_directory_path() / name;
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::permissions(m_path, fs::perms::owner_all, ignored);
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file of a folder by name.
inline std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
}

// Regular files under a folder and its subfolders, by their path relative to it.
inline std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path());
    return files;
}

// %XX escapes of a link decoded.
inline std::string decodeLink(const std::string& link) {
    std::string out;
    for (size_t i = 0; i < link.size(); ++i) {
        if (link[i] == '%' && i + 2 < link.size()) {
            out += char(std::stoi(link.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += link[i];
        }
    }
    return out;
}

// The values of every occurrence of key (such as "HREF=" or "NAME=") in a page: the text up
// to the next '>' or blank.
inline std::vector<std::string> attributeValues(const std::string& page, const std::string& key) {
    std::vector<std::string> values;
    for (size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
        const size_t start = at + key.size();
        const size_t stop = page.find_first_of("> \r\n", start);
        values.push_back(page.substr(start, stop - start));
    }
    return values;
}

// Problems of the links of a set: a link to a file that is not in the folder, or to an
// anchor its page does not have. No link leaves the set.
inline std::vector<std::string> brokenLinks(const fs::path& folder) {
    const std::map<std::string, std::string> files = filesIn(folder);
    std::map<std::string, std::set<std::string>> anchorsOf;
    for (const auto& [name, text] : files) {
        const std::vector<std::string> anchors = attributeValues(text, "NAME=");
        anchorsOf[name] = {anchors.begin(), anchors.end()};
    }
    std::vector<std::string> broken;
    for (const auto& [name, text] : files) {
        for (const std::string& link : attributeValues(text, "HREF=")) {
            const std::string target = decodeLink(link);
            const size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const auto found = files.find(file);
            if (found == files.end()) {
                broken.push_back(name + ": no file for " + link);
                continue;
            }
            if (hash == std::string::npos) continue;
            const std::string anchor = target.substr(hash + 1);
            if (!anchorsOf[file].contains(anchor))
                broken.push_back(name + ": no anchor for " + link);
        }
    }
    return broken;
}

// Counts the links of a set, to show a check did look at some.
inline size_t linkCount(const fs::path& folder) {
    size_t count = 0;
    for (const auto& [name, text] : filesIn(folder)) count += attributeValues(text, "HREF=").size();
    return count;
}

} // namespace velk::testing
