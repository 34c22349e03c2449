// What the tests ask of the system they run on, one implementation a system
// (test_system_posix.cpp, test_system_windows.cpp), so that one table of cases serves both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velk::testing {

#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

int64_t testProcessId();

// Sets (or, for unsetVariable, removes) an environment variable of this process.
void setVariable(const char* name, const std::string& value);
void unsetVariable(const char* name);

// Whether this test may make symbolic links (Windows lets few users).
bool symbolicLinksWork();
// Whether a folder without write permission refuses new files to this test (not to root,
// and Windows has no such permission bits).
bool folderPermissionsHold();

// Paths that name no regular file, made in folder where they need making: on POSIX a pipe and
// a link to it, on Windows device names there ("CON", "com1.txt"). Safe to aim a save at: a
// save must refuse them before it writes anything.
std::vector<std::string> notAFilePaths(const std::string& folder);
// Devices of the system that never end when read (not to be written to).
std::vector<std::string> devicePaths();

// The system's words for a file that is not there ("No such file or directory"), for a path
// through a folder that is not there, and for one through a file as if it were a folder.
std::string missingFileReason();
std::string missingFolderReason();
std::string notAFolderReason();

// A descriptor whose writes fail (a full device, a pipe nobody reads), with the system's words
// for the failure; closeDescriptor ends it.
struct FailingOutput {
    int descriptor;
    std::string reason;
};
FailingOutput openFailingOutput();
// A descriptor whose writes go nowhere and always succeed.
int openNullOutput();
// A pipe: fds[0] reads what fds[1] writes, with room for 64 KiB.
bool makePipe(int fds[2]);
long readDescriptor(int descriptor, char* data, unsigned size);
void closeDescriptor(int descriptor);

// A process that runs this same program until it is ended: another VELK, as far as the
// recovery copies can tell.
class OtherProcess {
public:
    OtherProcess();
    ~OtherProcess() { end(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    void end();
    std::string id() const { return std::to_string(m_id); }

private:
    int64_t m_id = 0;
    intptr_t m_handle = 0; // where the system has one
};

} // namespace velk::testing
