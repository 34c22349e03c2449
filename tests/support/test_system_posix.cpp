/*
 * Answers the tests' questions about the system with POSIX calls, taking error texts from strerror
 * so that they match what the C library reports. The other process is a fork of the test program
 * that sleeps until it is killed.
 */
#include "test_system.h"

#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <filesystem>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velk::testing {

int64_t testProcessId() { return int64_t(::getpid()); }

void setVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void unsetVariable(const char* name) { ::unsetenv(name); }

bool symbolicLinksWork() { return true; }

// Root passes permission checks whatever the mode bits say, and the effective user is the one that
// counts.
bool folderPermissionsHold() { return ::geteuid() != 0; }

std::vector<std::string> notAFilePaths(const std::string& folder) {
    const std::string pipe = folder + "/pipe";
    const std::string link = folder + "/to-pipe.dat";
    // Fails when the name exists already, so a second call for the same folder returns an empty
    // list.
    if (::mkfifo(pipe.c_str(), 0600) != 0) return {};
    // The relative target is resolved from the link's own folder, so a relative folder works too.
    std::filesystem::create_symlink("pipe", link);
    return {pipe, link};
}

std::vector<std::string> devicePaths() { return {"/dev/null", "/dev/zero"}; }

std::string missingFileReason() { return std::strerror(ENOENT); }

// POSIX has the same error for a missing file and a missing folder on the way to it.
std::string missingFolderReason() { return std::strerror(ENOENT); }

std::string notAFolderReason() { return std::strerror(ENOTDIR); }

FailingOutput openFailingOutput() {
    // Each write to /dev/full fails with ENOSPC, as on a full disk.
    return {::open("/dev/full", O_WRONLY | O_CLOEXEC), std::strerror(ENOSPC)};
}

int openNullOutput() { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }

bool makePipe(int fds[2]) { return ::pipe(fds) == 0; }

long readDescriptor(int descriptor, char* data, unsigned size) {
    return long(::read(descriptor, data, size));
}

void closeDescriptor(int descriptor) { ::close(descriptor); }

OtherProcess::OtherProcess() : m_id(::fork()) {
    if (m_id == 0) {
        // pause returns after a handled signal, hence the loop. The child must not leave the
        // constructor, or it would run the tests a second time.
        for (;;)
            ::pause();
    }
    m_handle = m_id > 0 ? 1 : 0; // running
}

void OtherProcess::end() {
    // Makes a second call harmless, the destructor's included. It also stops a failed fork, whose
    // id is -1, from reaching kill, where -1 means every process.
    if (!m_handle) return;
    ::kill(pid_t(m_id), SIGKILL);
    ::waitpid(pid_t(m_id), nullptr, 0);
    m_handle = 0;
}

} // namespace velk::testing
