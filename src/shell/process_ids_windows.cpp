// Process ids on Windows (see process_ids.h).
#include "shell/process_ids.h"

#include <string>

#include <windows.h>

namespace velk {

namespace {

// The program file of a process, without its folder; empty where it cannot be read.
std::wstring programOf(HANDLE process) {
    wchar_t path[MAX_PATH * 2] = {};
    DWORD length = DWORD(std::size(path));
    if (!::QueryFullProcessImageNameW(process, 0, path, &length)) return {};
    const std::wstring full(path, length);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

} // namespace

int64_t currentProcessId() { return int64_t(::GetCurrentProcessId()); }

bool sameProgramRunning(int64_t pid) {
    if (pid <= 0 || pid > INT32_MAX) return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED; // runs, as another user
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    // A process id is reused once its process ends: another program under it is no VELK.
    const std::wstring theirs = running ? programOf(process) : std::wstring();
    ::CloseHandle(process);
    if (!running) return false;
    const std::wstring ours = programOf(::GetCurrentProcess());
    return theirs.empty() || ours.empty() || ::lstrcmpiW(theirs.c_str(), ours.c_str()) == 0;
}

} // namespace velk
