// The file system layer on POSIX systems (see file_system.h).
#include "files/file_system.h"

#include "files/confirmed_paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

namespace {

// Takes the error number as an argument, so a caller hands over errno before a later call can
// change it.
Status failed(int error) { return Status::failure(std::strerror(error)); }

FileKind kindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

} // namespace

bool isFolderSeparator(char c) { return c == '/'; }

std::filesystem::path pathOf(std::string_view text) { return std::filesystem::path(text); }

std::string textOf(const std::filesystem::path& path) { return path.string(); }

std::string defaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts here: with "data" in the variable the code goes on to HOME.
    // With neither usable, the result is empty.
    if (data && data[0] == '/') return std::string(data) + "/VELK/VELK";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/VELK/VELK";
    return {};
}

Expected<FileFacts> factsOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is a successful answer that carries its reason. Other errors, such as a
        // folder that may not be searched, fail the call.
        if (errno == ENOENT) return FileFacts{FileKind::Missing, 0, std::strerror(errno)};
        return failed(errno);
    }
    return FileFacts{kindOf(info), uint64_t(info.st_size), {}};
}

Expected<OpenedFile> openForReading(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the kind
    // of file can be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Status::failure(std::string(std::strerror(errno)) + ".");
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that will be
    // read even if the path is renamed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // If fstat itself failed, info is still all zero, which is no folder, so the message is
        // kNotAFile.
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return Status::failure(folder ? kIsAFolder : kNotAFile);
    }
    // Non-blocking mode was needed for the open alone; the reads that follow get an ordinary
    // descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return OpenedFile{fd, uint64_t(info.st_size)};
}

Expected<size_t> readSome(FileHandle file, char* data, size_t size) {
    for (;;) {
        const ssize_t got = ::read(int(file), data, size);
        // Zero means the end of the file. Fewer bytes than asked for is a success too, so a caller
        // wanting more calls again.
        if (got >= 0) return size_t(got);
        if (errno != EINTR) return failed(errno);
    }
}

Status writeAll(FileHandle file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(int(file), bytes.data(), bytes.size());
        if (put < 0 && errno != EINTR) return failed(errno);
        // A write may take only part: if 4 of 10 bytes go out, the loop goes on with the other 6.
        // An interrupted write drops nothing and is repeated.
        if (put > 0) bytes.remove_prefix(size_t(put));
    }
    return {};
}

Status closeFile(FileHandle file) {
    if (::close(int(file)) != 0) return failed(errno);
    return {};
}

Expected<FileHandle> createFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failed(errno);
    return FileHandle(fd);
}

FileHandle handleOfDescriptor(int descriptor) { return descriptor; }

// Follows links by hand to the path a save must replace, since a rename onto a link would replace
// the link and not its file.
Expected<SaveTarget> saveTargetOf(const std::string& path) {
    std::string current = path;
    // Bounds the walk, so two links that point at each other end in ELOOP.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        // The walk ends at the first path that is no link, or that can't be examined, such as a
        // file not yet there.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            SaveTarget target{current};
            if (::stat(current.c_str(), &info) == 0) {
                target.kind = kindOf(info);
                target.permissions = uint32_t(info.st_mode & 07777);
            }
            return target;
        }
        std::string link(size_t(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        // readlink cuts a long target short without an error, so a completely filled buffer counts
        // as too long.
        if (length < 0 || size_t(length) >= link.size())
            return failed(length < 0 ? errno : ENAMETOOLONG);
        link.resize(size_t(length));
        // A relative link counts from the folder that holds it, not from the working folder.
        current = link.starts_with('/') ? link : folderOfPath(current) + "/" + link;
    }
    return failed(ELOOP);
}

Expected<TemporaryFile> createTemporaryFile(const std::string& target, std::string_view mark) {
    // The temporary file lies beside its target because rename can't cross file systems. mkstemp
    // overwrites the six X in place, so path then holds the real name.
    std::string path = target + std::string(mark) + "XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return failed(errno);
    return TemporaryFile{fd, path};
}

// mkstemp makes files that only their owner can open; this gives the new file the old one's mode,
// or that of an ordinary new file.
Status keepPermissions(FileHandle file, const SaveTarget& target) {
    mode_t mode = 0666;
    if (target.kind != FileKind::Missing) {
        mode = mode_t(target.permissions);
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 turns
        // 0666 into 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(int(file), mode) != 0) return failed(errno);
    return {};
}

Status flushToDisk(FileHandle file) {
    if (::fsync(int(file)) != 0) return failed(errno);
    return {};
}

Status replaceWith(const std::string& temporary, const SaveTarget& target) {
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) return failed(errno);
    // Make the rename itself durable.
    const int dir = ::open(folderOfPath(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened, so failing to open or flush the folder doesn't fail the
    // save.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool isOwnFileUntouchedFor(const std::string& path, int64_t seconds) {
    struct stat info {};
    // lstat judges a link as itself, so a link never passes as a regular file. An age of exactly
    // `seconds` is not enough.
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && std::time(nullptr) - info.st_mtime > seconds;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

Expected<std::string> makePrivateTemporaryFolder() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) base = "/tmp";
    std::string folder = base + "/velk-XXXXXX";
    if (!::mkdtemp(folder.data())) // made readable by this user alone
        return Status::failure("Could not make a temporary folder in '" + base +
                               "': " + std::strerror(errno) +
                               ". Free some space there or set TMPDIR to another folder.");
    return folder + "/";
}

PathFacts pathFacts(const std::string& path, bool followLink) {
    struct stat info {};
    PathFacts facts;
    if ((followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0)
        return facts;
    // Link can come up only when followLink is false, as stat reports what the link leads to.
    facts.kind = S_ISREG(info.st_mode)   ? PathFacts::Kind::File
                 : S_ISDIR(info.st_mode) ? PathFacts::Kind::Folder
                 : S_ISLNK(info.st_mode) ? PathFacts::Kind::Link
                                         : PathFacts::Kind::Other;
    facts.size = int64_t(info.st_size);
    // Both parts join in one number: 2 s and 5 ns give 2000000005.
    facts.modifiedNanoseconds = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    facts.fileId = uint64_t(info.st_ino);
    return facts;
}

} // namespace velk
