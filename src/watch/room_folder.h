// The folder a watch follows: which of its files are room files, and what each one is now
// (its size and modification time), read from the file system. Links are not followed, so
// that a folder others can write to (a synced one) cannot lead VELK to read a file outside it.
#pragma once

#include "model/expected.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// A room file as the folder holds it now.
struct FolderEntry {
    std::string path;      // below the folder, '/' between its parts
    int64_t size = 0;      // bytes
    int64_t modified = 0;  // nanoseconds since the epoch
    bool operator==(const FolderEntry&) const = default;
};

// Files and subfolders a scan goes into at the most: a folder of a tournament day holds some
// hundreds of files.
inline constexpr size_t kMostRoomFiles = 20000;
inline constexpr int kDeepestRoomFolder = 8;

// Whether a file of that name is a room file: it ends in ".qbj" (any case) and is no hidden
// file (".name") nor one that a program is still writing under a name of its own ("~name",
// "name.qbj.part" ends otherwise).
bool isRoomFileName(std::string_view name);

// Whether a path below the folder is one a watch reads: its parts are names (no "", "." or
// "..", no hidden folder), the last one a room file's.
bool isRoomFilePath(std::string_view path);

// The folder's path as the watch names it: absolute, without "." or ".." parts, links
// resolved, without a trailing '/'. Fails when it is no folder.
Expected<std::string> watchedFolderPath(const std::string& folder);

// The room files of the folder and its subfolders, in path order.
Expected<std::vector<FolderEntry>> scanRoomFolder(const std::string& folder);

// What the room file at that path below the folder is now; none when it is gone, is no room
// file, or is no regular file.
std::optional<FolderEntry> roomFileEntry(const std::string& folder, const std::string& path);

} // namespace velk
