// What VELK asks of the operating system's files and folders, in one thin layer with one
// implementation a system: file_system_posix.cpp (Linux, macOS) and file_system_windows.cpp.
// Nothing else in VELK makes a system call on a file, so that the rest behaves alike on both.
//
// Paths are UTF-8 text everywhere in VELK; on Windows they reach the system as UTF-16, and
// '\' separates folders as well as '/'. A failure comes back as the system's reason, worded
// for a message after "...: " and without its end stop ("No such file or directory").
#pragma once

#include "model/expected.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velk {

// --- Paths

// Whether c ends a folder in a path: '/', and on Windows '\' too.
bool isFolderSeparator(char c);
// The position of the last folder separator in path, or npos.
size_t lastFolderSeparator(std::string_view path);
// The folder path is in ("." for a bare name, "/" for a file in the root folder).
std::string folderOfPath(const std::string& path);

// A UTF-8 path as the standard library's path, and back; bytes that are no UTF-8 pass
// unchanged where the system names files with bytes.
std::filesystem::path pathOf(std::string_view text);
std::string textOf(const std::filesystem::path& path);

// --- Files

// An open file: a file descriptor, or a Windows HANDLE.
using FileHandle = intptr_t;

enum class FileKind { Missing, Regular, Folder, Other };

struct FileFacts {
    FileKind kind = FileKind::Missing;
    uint64_t size = 0;
    std::string missing; // the system's words for a missing file ("No such file or directory")
};

// Why a file cannot be read, after "...: ".
inline constexpr const char* kIsAFolder = "it is a folder, not a file.";
inline constexpr const char* kNotAFile = "it is a pipe, a device or a socket, not a file.";

// What path is, its links followed; the reason when even that cannot be told.
Expected<FileFacts> factsOf(const std::string& path);

struct OpenedFile {
    FileHandle handle;
    uint64_t size;
};

// Opens path for reading when it is a regular file, without waiting (opening a pipe waits for
// a writer) and without reading anything of what is not one. The failure is the whole
// sentence after "Could not open '...': ", end stop included.
Expected<OpenedFile> openForReading(const std::string& path);
// Reads up to size bytes; 0 at the end of the file.
Expected<size_t> readSome(FileHandle file, char* data, size_t size);
// Writes all of bytes (a short write is carried on).
Status writeAll(FileHandle file, std::string_view bytes);
// Closes the file; the reason when what was written may not have reached it.
Status closeFile(FileHandle file);

// Creates path anew (or empties it) for writing.
Expected<FileHandle> createFile(const std::string& path);

// The handle under a file descriptor of the C library (standard output is 1), for writeAll.
FileHandle handleOfDescriptor(int descriptor);

// --- Saving a file safely

// What a save of a path replaces: the path itself or, for a symbolic link, the file its chain
// of links ends in (which need not exist yet), so that the link stays a link.
struct SaveTarget {
    std::string path;
    FileKind kind = FileKind::Missing;
    bool readOnly = false;     // Windows' read-only attribute, which a save must not clear
    uint32_t permissions = 0;  // of the file replaced, which the new one keeps: POSIX mode
                               // bits, Windows attributes
};
// The failure says why links cannot be followed (they go round in a circle).
Expected<SaveTarget> saveTargetOf(const std::string& path);

struct TemporaryFile {
    FileHandle handle;
    std::string path;
};
// A new file of this user's alone beside target, named target + mark + six random letters.
Expected<TemporaryFile> createTemporaryFile(const std::string& target, std::string_view mark);
// Gives the file written for target the permissions target had (a new file the usual ones).
Status keepPermissions(FileHandle file, const SaveTarget& target);
// Flushes what was written through the system's caches to the disk.
Status flushToDisk(FileHandle file);
// Puts the file at temporary in the place of target in one step: a reader sees the old file or
// the new one, never a mix; and makes the change itself durable.
Status replaceWith(const std::string& temporary, const SaveTarget& target);
// Whether path is a regular file of this user's that nothing touched for over `seconds`.
bool isOwnFileUntouchedFor(const std::string& path, int64_t seconds);
void removeFile(const std::string& path);

// A fresh folder readable by this user alone in the system's temporary folder, with a trailing
// separator; the failure is the whole message, with what to do.
Expected<std::string> makePrivateTemporaryFolder();

// --- What a path is

// A path's kind, size and last change, of the link itself where the path ends in one (or of
// what it points to, with followLink).
struct PathFacts {
    enum class Kind { Missing, File, Folder, Link, Other };
    Kind kind = Kind::Missing;
    int64_t size = 0;
    int64_t modifiedNanoseconds = 0;
    uint64_t fileId = 0; // the file's number on its disk, where the system gives one; else 0
};
PathFacts pathFacts(const std::string& path, bool followLink);

} // namespace velk
