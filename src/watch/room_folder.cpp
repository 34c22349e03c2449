/*
 * Decides which paths below a folder count as room files and reads their size and modification
 * time. A scan walks the tree, while a lookup starts from one given path and checks each folder on
 * the way. Both apply the same name and depth rules and build the entry with the same helper, so
 * an unchanged file gives equal entries either way. Entries carry their path relative to the
 * folder, which is also the form a lookup expects.
 */
#include "watch/room_folder.h"

#include "files/file_system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>


namespace velk {

namespace {

namespace fs = std::filesystem;

// The name must be longer than the ending, so ".qbj" alone fails while "R1.QBJ" passes. The cast
// is needed because std::tolower is undefined for negative char values other than EOF.
bool endsWithQbj(std::string_view name) {
    constexpr std::string_view kEnd = ".qbj";
    if (name.size() <= kEnd.size()) return false;
    return std::equal(kEnd.begin(), kEnd.end(), name.end() - std::ptrdiff_t(kEnd.size()),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

// A part of a path that the scan goes into or takes: no hidden name, none of the special ones.
bool isPlainPart(std::string_view part) {
    // The test for an empty part must come first, as front() needs a character. The test for a
    // leading dot also covers "." and "..".
    return !part.empty() && part.front() != '.' && part.front() != '~' &&
           part.find('\0') == std::string_view::npos;
}

std::optional<FolderEntry> entryOf(const std::string& full, std::string path) {
    const PathFacts facts = pathFacts(full, false);
    if (facts.kind != PathFacts::Kind::File) return std::nullopt;
    return FolderEntry{std::move(path), facts.size, facts.modifiedNanoseconds};
}

} // namespace

bool isRoomFileName(std::string_view name) {
    return isPlainPart(name) && endsWithQbj(name);
}

// depth counts folders only: eight above the file pass, a ninth fails. Empty parts fail too, so a
// leading, doubled or trailing '/' is refused.
bool isRoomFilePath(std::string_view path) {
    int depth = 0;
    for (;;) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (slash == std::string_view::npos) return isRoomFileName(part);
        if (!isPlainPart(part) || ++depth > kDeepestRoomFolder) return false;
        path.remove_prefix(slash + 1);
    }
}

Expected<std::string> watchedFolderPath(const std::string& folder) {
    std::error_code error;
    const fs::path canonical = fs::canonical(folder, error);
    if (error)
        return Status::failure("The folder '" + folder + "' cannot be watched: " +
                               error.message() + ".");
    if (!fs::is_directory(canonical, error))
        return Status::failure("'" + folder + "' is no folder; choose the folder the rooms' "
                               "files are written to.");
    std::string path = canonical.string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

Expected<std::vector<FolderEntry>> scanRoomFolder(const std::string& folderPath) {
    std::string folder = folderPath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                       error);
    if (error)
        return Status::failure("The folder '" + folder + "' could not be read: " +
                               error.message() + ".");
    std::vector<FolderEntry> entries;
    size_t seen = 0;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        if (++seen > kMostRoomFiles) break;
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        // A link is neither followed nor read; a hidden folder (a sync tool's own) is passed by.
        const bool link = entry.is_symlink(error);
        // is_directory() follows links, so a linked folder needs the separate test. depth() is 0
        // for the folder's own entries, hence the + 1 that matches the count in isRoomFilePath.
        if (entry.is_directory(error) && !link) {
            if (!isPlainPart(name) || it.depth() + 1 > kDeepestRoomFolder)
                it.disable_recursion_pending();
            continue;
        }
        if (link || !isRoomFileName(name)) continue;
        const std::string full = entry.path().string();
        if (full.size() <= folder.size() + 1) continue;
        // The relative path starts after the folder and one '/': for "/day/rooms" that is position
        // 11, which turns "/day/rooms/a/r1.qbj" into "a/r1.qbj".
        const std::string path = full.substr(folder.size() + 1);
        if (!isRoomFilePath(path)) continue;
        if (std::optional<FolderEntry> found = entryOf(full, path))
            entries.push_back(std::move(*found));
    }
    // Directory iteration gives entries in no set order, so the order by path is made here.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    return entries;
}

std::optional<FolderEntry> roomFileEntry(const std::string& folder, const std::string& path) {
    if (!isRoomFilePath(path)) return std::nullopt;
    // No part of the way may be a link: the path must stay inside the folder.
    std::string full = folder;
    // For "a/b/r1.qbj" the loop tests a and a/b below the folder, then stops with the whole path
    // in full. The last part is left to entryOf, which accepts only a file.
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        full += '/';
        full.append(path, start, slash == std::string::npos ? std::string::npos : slash - start);
        if (slash == std::string::npos) break;
        if (pathFacts(full, false).kind != PathFacts::Kind::Folder) return std::nullopt;
        start = slash + 1;
    }
    return entryOf(full, path);
}

} // namespace velk
