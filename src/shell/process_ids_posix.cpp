#include "shell/process_ids.h"

#include <cerrno>
#include <fstream>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace velk {

namespace {

// The program's name as the system keeps it; empty where it cannot be read.
std::string programOf(const std::string& process) {
    std::ifstream in("/proc/" + process + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

} // namespace

int64_t currentProcessId() {
    return int64_t(::getpid());
}

bool sameProgramRunning(int64_t pid) {
    if (pid <= 0 || pid > INT32_MAX) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // A process id is reused once its process ends: another program under it is no VELK.
    const std::string theirs = programOf(std::to_string(pid));
    const std::string ours = programOf("self");
    return theirs.empty() || ours.empty() || theirs == ours;
}

} // namespace velk
