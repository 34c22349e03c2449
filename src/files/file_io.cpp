#include "files/file_io.h"

#include "model/expected.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

namespace {
std::string reason(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// What a save replaces: the path itself or, for a symbolic link, the file its chain of links
// ends in (which need not exist yet), so that the link stays a link. Empty, with the reason
// in `error`, for links that go round in a circle or cannot be read.
std::string finalTarget(const std::string& path, int& error) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string link(size_t(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0 || size_t(length) >= link.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        link.resize(size_t(length));
        current = link.starts_with('/') ? link : folderOf(current) + "/" + link;
    }
    error = ELOOP;
    return {};
}

constexpr const char* kTemporaryMark = ".velk-";
constexpr size_t kTemporaryRandom = 6; // the XXXXXX of mkstemp

// Removes the temporary files that earlier saves of target left behind when they were killed
// before their rename: ours, regular, and untouched for over a minute (a save still running
// writes its file within seconds).
void removeLeftovers(const std::string& target) {
    const std::string folder = folderOf(target);
    const size_t slash = target.find_last_of('/');
    const std::string prefix =
        (slash == std::string::npos ? target : target.substr(slash + 1)) + kTemporaryMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kTemporaryRandom || !name.starts_with(prefix)) continue;
        const std::string path = folder + "/" + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && now - info.st_mtime > 60)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}
} // namespace

namespace {

constexpr const char* kNotAFile = "it is a pipe, a device or a socket, not a file.";

// Opens path for reading if it is a regular file: without waiting (opening a pipe waits for a
// writer) and without reading anything of what is not one. The descriptor, or the reason
// (after "Could not open '...': ") otherwise.
Expected<int> openRegularFile(const std::string& path, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Status::failure(reason(errno) + ".");
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return Status::failure(folder ? "it is a folder, not a file." : kNotAFile);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::string tooLargeText(size_t limit) {
    return "it is larger than " +
           (limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                   : std::to_string(limit) + " bytes") +
           ", more than such a file holds.";
}

} // namespace

FileBytes readWholeFile(const std::string& path, size_t limit, size_t padding) {
    FileBytes result;
    struct stat info {};
    const Expected<int> opened = openRegularFile(path, info);
    if (!opened.ok()) {
        result.error = "Could not open '" + path + "': " + opened.error();
        return result;
    }
    const int fd = *opened;
    if (info.st_size > 0 && uint64_t(info.st_size) > limit) {
        ::close(fd);
        result.error = "Could not read '" + path + "': " + tooLargeText(limit);
        return result;
    }
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(size_t(info.st_size) + padding);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = "Could not read '" + path + "': " + reason(errno) + ".";
            ::close(fd);
            return result;
        }
        if (size_t(got) > limit - bytes.size()) { // it grew while being read
            ::close(fd);
            result.error = "Could not read '" + path + "': " + tooLargeText(limit);
            return result;
        }
        bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    if (bytes.capacity() < bytes.size() + padding) bytes.reserve(bytes.size() + padding);
    result.bytes = std::move(bytes);
    return result;
}

Status isSmallRegularFile(const std::string& path, size_t limit, bool missingIsFine) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT && missingIsFine ? Status{} : Status::failure(reason(errno) + ".");
    if (S_ISDIR(info.st_mode)) return Status::failure("it is a folder, not a file.");
    if (!S_ISREG(info.st_mode)) return Status::failure(kNotAFile);
    if (uint64_t(info.st_size) > limit) return Status::failure(tooLargeText(limit));
    return {};
}

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) base = "/tmp";
    std::string folder = base + "/velk-XXXXXX";
    if (!::mkdtemp(folder.data())) { // made readable by this user alone
        m_error = "Could not make a temporary folder in '" + base + "': " + reason(errno) +
                  ". Free some space there or set TMPDIR to another folder.";
        return;
    }
    m_path = folder + "/";
}

TemporaryFolder::~TemporaryFolder() {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

Status replaceFileContents(const std::string& path, std::string_view bytes) {
    return replaceFileContents(path, [&](const ByteWriter& write) { write(bytes); });
}

Status replaceFileContents(const std::string& path,
                           const std::function<void(const ByteWriter&)>& produce) {
    const std::string failed = "Could not save '" + path + "': ";
    const std::string unchanged = " The file on disk was not changed.";
    int linkError = 0;
    const std::string target = finalTarget(path, linkError);
    if (target.empty())
        return Status::failure(failed + "its link cannot be followed: " + reason(linkError) + "." +
                               unchanged);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return Status::failure(failed + "it is a folder; choose a file name." + unchanged);
    if (exists && !S_ISREG(info.st_mode))
        return Status::failure(failed +
                               "it is not a regular file but a device, a pipe or a socket; "
                               "choose a file name." +
                               unchanged);
    removeLeftovers(target);

    std::string temp = target + kTemporaryMark + std::string(kTemporaryRandom, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Status::failure(failed + "could not create a file in '" + folderOf(target) +
                               "': " + reason(errno) + ". Choose another folder." + unchanged);
    auto abandon = [&](int error, const char* what) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::failure(failed + what + reason(error) + "." + unchanged);
    };

    int writeError = 0;
    produce([&](std::string_view bytes) {
        size_t done = 0;
        while (writeError == 0 && done < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno != EINTR) writeError = errno;
            if (put > 0) done += size_t(put);
        }
    });
    if (writeError != 0) return abandon(writeError, "writing failed: ");
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    mode_t mode = 0666;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(fd, mode) != 0) return abandon(errno, "setting permissions failed: ");
    if (::fsync(fd) != 0) return abandon(errno, "flushing to disk failed: ");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::failure(failed + "closing failed: " + reason(error) + "." + unchanged);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::failure(failed + "replacing the file failed: " + reason(error) + "." +
                               unchanged);
    }
    // Make the rename itself durable.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace velk
