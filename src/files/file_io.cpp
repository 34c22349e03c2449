#include "files/file_io.h"

#include <cerrno>
#include <cstring>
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
} // namespace

FileBytes readWholeFile(const std::string& path) {
    FileBytes result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = "Could not open '" + path + "': " + reason(errno) + ".";
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        result.error = "Could not open '" + path + "': it is a folder, not a file.";
        return result;
    }
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(size_t(info.st_size));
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
        bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    result.bytes = std::move(bytes);
    return result;
}

Status replaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string failed = "Could not save '" + path + "': ";
    const std::string unchanged = " The file on disk was not changed.";
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        return Status::failure(failed + "it is a folder; choose a file name." + unchanged);

    std::string temp = path + ".velk-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Status::failure(failed + "could not create a file in '" + folderOf(path) +
                               "': " + reason(errno) + ". Choose another folder." + unchanged);
    auto abandon = [&](int error, const char* what) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::failure(failed + what + reason(error) + "." + unchanged);
    };

    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon(errno, "writing failed: ");
        }
        done += size_t(put);
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    mode_t mode = 0666;
    if (exists) {
        mode = target.st_mode & 07777;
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
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::failure(failed + "replacing the file failed: " + reason(error) + "." +
                               unchanged);
    }
    // Make the rename itself durable.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace velk
