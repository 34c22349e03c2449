// The folders of src/ stand in levels, from the model up; a folder includes its own headers
// and those of folders below it, never one beside or above it. This test reads every
// #include "folder/..." of src/ and keeps the map of the README true.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The README's order, from the ground up; folders on one line share a level.
const std::vector<std::vector<std::string>> kLevels = {
    {"model"},
    {"files", "stats"},
    {"qbj"},
    {"schedule", "reports"},
    {"posting"},
    {"ui", "watch"},
    {"entry", "dialogs"},
    {"shell"},
    {"net", "qt"},
    {"app", "cli"},
};

std::map<std::string, int> levelOfFolder() {
    std::map<std::string, int> level;
    for (size_t i = 0; i < kLevels.size(); ++i)
        for (const std::string& folder : kLevels[i])
            level[folder] = int(i);
    return level;
}

struct Include {
    std::string file;
    int line;
    std::string folder;
};

// The "folder/..." includes of one source file.
std::vector<Include> includesOf(const fs::path& file, const std::string& name) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, kInclude)) found.push_back({name, line, m[1]});
    }
    return found;
}

TEST(IncludeLevels, EveryFolderOfSrcHasALevel) {
    const std::map<std::string, int> level = levelOfFolder();
    for (const fs::directory_entry& entry : fs::directory_iterator(VELK_SOURCE_DIR "/src")) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(level.count(entry.path().filename().string()))
            << entry.path().filename() << " has no place in the README's folder order";
    }
}

TEST(IncludeLevels, FoldersIncludeOnlyThemselvesAndFoldersBelow) {
    const std::map<std::string, int> level = levelOfFolder();
    const fs::path src = VELK_SOURCE_DIR "/src";
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        if (!level.count(folder)) continue; // reported by the test above
        ++files;
        for (const Include& inc : includesOf(entry.path(), relative.string())) {
            const auto target = level.find(inc.folder);
            if (target == level.end()) continue; // a library's own folder, e.g. nlohmann/
            EXPECT_TRUE(inc.folder == folder || target->second < level.at(folder))
                << inc.file << ":" << inc.line << " includes " << inc.folder
                << "/, which is not below " << folder << "/";
        }
    }
    EXPECT_GT(files, 50); // the walk found the sources
}

} // namespace
