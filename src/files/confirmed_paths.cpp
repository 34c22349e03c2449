/*
 * Keeps confirmations in one text file that is read whole and rewritten whole. addConfirmedPaths
 * reads what is kept, appends the new entries, drops the oldest beyond the limit and replaces the
 * file; readConfirmedPaths puts each line through the same keepable test. Entries are compared by
 * exact text, so a tournament must be spelled the same way each time, which confirmedPathsKey
 * provides for.
 */
#include "files/confirmed_paths.h"

#include "files/file_io.h"
#include "files/file_system.h"

#include <algorithm>
#include <filesystem>

namespace velk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kConfirmedPathsFile = "confirmed-paths";
constexpr size_t kConfirmedPathsLimit = size_t(1) << 20;
// The newest this many are kept, well within the limit above for paths of usual lengths.
constexpr size_t kConfirmationsKept = 2000;

std::string storeOf(const std::string& dataFolder) {
    return textOf(pathOf(dataFolder) / kConfirmedPathsFile);
}

// Tabs part the fields and line breaks the records, so a text holding one would be read back as
// something else.
bool keepable(const std::string& text) {
    return !text.empty() && text.find_first_of("\t\r\n") == std::string::npos;
}

} // namespace

std::string confirmedPathsKey(const std::string& tournamentFile) {
    std::error_code error;
    const fs::path absolute = fs::absolute(pathOf(tournamentFile), error);
    if (error) return tournamentFile;
    // weakly_canonical also takes a path whose last parts do not exist yet. If it fails, the
    // absolute path is only tidied as text, its links not followed.
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return textOf(error ? absolute.lexically_normal() : canonical);
}

std::vector<ConfirmedPath> readConfirmedPaths(const std::string& dataFolder) {
    std::vector<ConfirmedPath> kept;
    if (dataFolder.empty()) return kept;
    const FileBytes file = readWholeFile(storeOf(dataFolder), kConfirmedPathsLimit);
    if (!file.bytes) return kept;
    const std::string& text = *file.bytes;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find('\t');
        // A missing first tab is passed on as npos, so one test skips lines with fewer than two
        // tabs. A third tab lands in the path, which keepable then refuses.
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        ConfirmedPath c{line.substr(0, first), line.substr(first + 1, second - first - 1),
                        line.substr(second + 1)};
        if (keepable(c.setting) && keepable(c.tournament) && keepable(c.path))
            kept.push_back(std::move(c));
    }
    return kept;
}

Status addConfirmedPaths(const std::string& dataFolder,
                         const std::vector<ConfirmedPath>& confirmed) {
    if (dataFolder.empty())
        return Status::failure("There is no data folder to keep the confirmed paths in.");
    std::vector<ConfirmedPath> kept = readConfirmedPaths(dataFolder);
    const size_t before = kept.size();
    for (const ConfirmedPath& c : confirmed)
        if (keepable(c.setting) && keepable(c.tournament) && keepable(c.path) &&
            std::find(kept.begin(), kept.end(), c) == kept.end())
            kept.push_back(c);
    if (kept.size() == before) return {};
    // New entries go at the end, so the front holds the oldest: of 2003 entries the first 3 are
    // erased.
    if (kept.size() > kConfirmationsKept)
        kept.erase(kept.begin(), kept.end() - std::ptrdiff_t(kConfirmationsKept));
    std::error_code error;
    fs::create_directories(pathOf(dataFolder), error);
    std::string text;
    for (const ConfirmedPath& c : kept)
        text += c.setting + "\t" + c.tournament + "\t" + c.path + "\n";
    return replaceFileContents(storeOf(dataFolder), text);
}

} // namespace velk
