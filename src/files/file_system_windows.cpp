// The file system layer on Windows (see file_system.h). Paths are UTF-8 in VELK and UTF-16
// here, always through the wide functions of the system, so that a tournament named Zoë.dat
// opens whatever the system's code page. Saves replace their target with MoveFileExW, which
// renames in one step over the old file, once the new one is flushed with FlushFileBuffers.
#include "files/file_system.h"

#include "files/confirmed_paths.h"
#include "files/windows_text.h"
#include "model/file_names.h"

#include <chrono>
#include <random>
#include <thread>

#include <io.h>
#include <windows.h>

namespace velk {

std::wstring utf16Of(std::string_view text) {
    if (text.empty()) return {};
    for (const UINT page : {UINT(CP_UTF8), UINT(CP_ACP)}) {
        const DWORD flags = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int size = ::MultiByteToWideChar(page, flags, text.data(), int(text.size()),
                                               nullptr, 0);
        if (size <= 0) continue;
        std::wstring out(size_t(size), L'\0');
        ::MultiByteToWideChar(page, flags, text.data(), int(text.size()), out.data(), size);
        return out;
    }
    return {};
}

std::string utf8Of(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr,
                                           0, nullptr, nullptr);
    std::string out(size_t(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                          nullptr);
    return out;
}

namespace {

// The system's words for an error, without the end stop and line break it gives them.
std::string reasonOf(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? utf8Of(std::wstring_view(text, length)) : std::string();
    if (text) ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "system error " + std::to_string(error) : reason;
}

Status failed(DWORD error = ::GetLastError()) { return Status::failure(reasonOf(error)); }

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle fileOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

std::string_view lastPart(std::string_view path) {
    const size_t slash = lastFolderSeparator(path);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "CON", "nul.txt", "\\.\COM1": a device, never a file, whatever folder it is named in.
bool namesADevice(std::string_view path) {
    return isWindowsDeviceName(lastPart(path)) || path.starts_with("\\\\.\\");
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Six letters and digits that no other save of the same file is likely to pick.
std::string randomLetters() {
    static const char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}() ^ ::GetCurrentProcessId()};
    std::string letters;
    for (int i = 0; i < 6; ++i) letters += kLetters[random() % (sizeof kLetters - 1)];
    return letters;
}

// What a path of a link resolves to, without the "\\?\" the system puts before it.
std::string finalPathOf(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                         FILE_NAME_NORMALIZED);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length + 1);
    }
    if (path.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + utf8Of(path.substr(8));
    if (path.starts_with(L"\\\\?\\")) return utf8Of(path.substr(4));
    return utf8Of(path);
}

} // namespace

bool isFolderSeparator(char c) { return c == '/' || c == '\\'; }

std::filesystem::path pathOf(std::string_view text) { return std::filesystem::path(utf16Of(text)); }

std::string textOf(const std::filesystem::path& path) { return utf8Of(path.native()); }

std::string defaultDataFolder() {
    const wchar_t* data = ::_wgetenv(L"APPDATA");
    if (!data || data[0] == L'\0') return {};
    return utf8Of(data) + "\\VELK\\VELK";
}

Expected<FileFacts> factsOf(const std::string& path) {
    if (namesADevice(path)) return FileFacts{FileKind::Other, 0, {}};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(utf16Of(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        if (isMissing(error)) return FileFacts{FileKind::Missing, 0, reasonOf(error)};
        return failed(error);
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileFacts{FileKind::Folder, 0, {}};
    return FileFacts{FileKind::Regular,
                     (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow, {}};
}

Expected<OpenedFile> openForReading(const std::string& path) {
    if (namesADevice(path)) return Status::failure(kNotAFile);
    // Shared for every use, as a reader should be: another program may write or rename the
    // file meanwhile, and a folder opens too, to be told apart.
    const HANDLE file = ::CreateFileW(utf16Of(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Status::failure(reasonOf(::GetLastError()) + ".");
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    if (!disk || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(file);
        return Status::failure(disk ? kIsAFolder : kNotAFile);
    }
    return OpenedFile{fileOf(file), (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
}

Expected<size_t> readSome(FileHandle file, char* data, size_t size) {
    DWORD got = 0;
    const DWORD asked = DWORD(std::min<size_t>(size, size_t(1) << 30));
    if (!::ReadFile(handleOf(file), data, asked, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return size_t(0);
        return failed(error);
    }
    return size_t(got);
}

Status writeAll(FileHandle file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        const DWORD piece = DWORD(std::min<size_t>(bytes.size(), size_t(1) << 30));
        if (!::WriteFile(handleOf(file), bytes.data(), piece, &put, nullptr)) return failed();
        bytes.remove_prefix(put);
    }
    return {};
}

Status closeFile(FileHandle file) {
    if (!::CloseHandle(handleOf(file))) return failed();
    return {};
}

Expected<FileHandle> createFile(const std::string& path) {
    const HANDLE file = ::CreateFileW(utf16Of(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    return fileOf(file);
}

FileHandle handleOfDescriptor(int descriptor) { return FileHandle(::_get_osfhandle(descriptor)); }

Expected<SaveTarget> saveTargetOf(const std::string& path) {
    if (namesADevice(path)) return SaveTarget{path, FileKind::Other};
    DWORD attributes = ::GetFileAttributesW(utf16Of(path).c_str());
    SaveTarget target{path};
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // A symbolic link: the save replaces the file it ends in. One whose file is missing is
        // replaced itself.
        const HANDLE file = ::CreateFileW(utf16Of(path).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const std::string final = finalPathOf(file);
            ::CloseHandle(file);
            if (!final.empty()) {
                target.path = final;
                attributes = ::GetFileAttributesW(utf16Of(final).c_str());
            }
        }
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) return target;
    target.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    target.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    target.permissions = attributes;
    return target;
}

Expected<TemporaryFile> createTemporaryFile(const std::string& target, std::string_view mark) {
    for (int tries = 0;; ++tries) {
        std::string path = target + std::string(mark) + randomLetters();
        const HANDLE file = ::CreateFileW(utf16Of(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return TemporaryFile{fileOf(file), std::move(path)};
        const DWORD error = ::GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || tries == 100)
            return failed(error);
    }
}

// The new file takes the place of the old one and, with it, its name; what else the old file
// had (its hidden or archive attribute) it keeps too.
Status keepPermissions(FileHandle file, const SaveTarget& target) {
    if (target.kind == FileKind::Missing) return {};
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(handleOf(file), FileBasicInfo, &info, sizeof info))
        return failed();
    const DWORD attributes = (info.FileAttributes & ~kKept) | (target.permissions & kKept);
    if (attributes == info.FileAttributes) return {};
    info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    if (!::SetFileInformationByHandle(handleOf(file), FileBasicInfo, &info, sizeof info))
        return failed();
    return {};
}

Status flushToDisk(FileHandle file) {
    if (!::FlushFileBuffers(handleOf(file))) return failed();
    return {};
}

Status replaceWith(const std::string& temporary, const SaveTarget& target) {
    const std::wstring from = utf16Of(temporary);
    const std::wstring to = utf16Of(target.path);
    // A virus scanner or the search indexer opens a new file for a moment: a refusal then
    // is tried again a few times before it counts.
    DWORD error = 0;
    for (int tries = 0; tries < 5; ++tries) {
        if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION &&
            error != ERROR_ACCESS_DENIED)
            break;
    }
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        (error == ERROR_ACCESS_DENIED && target.kind == FileKind::Regular))
        return Status::failure(std::string(lastPart(target.path)) +
                               " is open in another program; close it there, then save again");
    return failed(error);
}

bool isOwnFileUntouchedFor(const std::string& path, int64_t seconds) {
    // Files in a folder of the user's are the user's: Windows has no owner test as cheap as
    // POSIX's, and a folder shared with others holds no temporary files of VELK's.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(utf16Of(path).c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& t) {
        return (int64_t(t.dwHighDateTime) << 32) | int64_t(t.dwLowDateTime);
    };
    return ticks(now) - ticks(data.ftLastWriteTime) > seconds * 10'000'000; // 100 ns ticks
}

void removeFile(const std::string& path) { ::DeleteFileW(utf16Of(path).c_str()); }

Expected<std::string> makePrivateTemporaryFolder() {
    wchar_t base[MAX_PATH + 2] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
    std::string folder = length > 0 ? utf8Of(std::wstring_view(base, length)) : std::string(".\\");
    if (!isFolderSeparator(folder.back())) folder += '\\';
    // The temporary folder of a Windows user is in the user's profile, readable by them alone;
    // a folder made in it inherits that.
    for (int tries = 0;; ++tries) {
        const std::string made = folder + "velk-" + randomLetters();
        if (::CreateDirectoryW(utf16Of(made).c_str(), nullptr)) return made + "\\";
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS || tries == 100)
            return Status::failure("Could not make a temporary folder in '" + folder +
                                   "': " + reasonOf(error) +
                                   ". Free some space there or set TMP to another folder.");
    }
}


PathFacts pathFacts(const std::string& path, bool followLink) {
    PathFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(utf16Of(path).c_str(), GetFileExInfoStandard, &data))
        return facts;
    const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (link && !followLink)
        facts.kind = PathFacts::Kind::Link;
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        facts.kind = PathFacts::Kind::Folder;
    else
        facts.kind = PathFacts::Kind::File;
    facts.size = int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    // 100-nanosecond steps since 1601: a number that grows with each change is all that counts.
    const uint64_t ticks =
        (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    facts.modifiedNanoseconds = int64_t(ticks) * 100;
    return facts;
}

} // namespace velk
