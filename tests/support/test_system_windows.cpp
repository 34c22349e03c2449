/*
 * Answers the tests' questions about the system with the Windows API and the C runtime, taking
 * error texts from the system's own messages. The other process is this program started again with
 * a marker variable in its environment; a static initializer sees the marker and sleeps before
 * main is reached. The marker is set only around the start, so later children run normally.
 */
#include "test_system.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace velk::testing {

namespace {

// Turns an error code into the system's message without its ending: "The system cannot find the
// file specified." and a line break lose both the break and the full stop.
std::string reasonOf(DWORD error) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system makes the buffer and stores its address in text, hence the
    // cast; LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as no
    // arguments are passed.
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                              FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<char*>(&text), 0,
                                          nullptr);
    // On failure text is still null and length 0, which gives an empty reason.
    std::string reason(text ? text : "", length);
    if (text) ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

// The test program started again with this variable set waits here, before its tests, until
// it is ended: OtherProcess.
constexpr const char* kStayRunning = "VELK_TEST_STAY_RUNNING";
// Initialized before main, so the marked child never gets to its tests.
const bool g_stayRunning = [] {
    // Without a buffer the call returns the size needed, terminator included: 2 for the value "1",
    // and 0 when the variable is not set.
    if (::GetEnvironmentVariableA(kStayRunning, nullptr, 0) > 0)
        for (;;)
            ::Sleep(INFINITE);
    return false;
}();

} // namespace

int64_t testProcessId() { return int64_t(::GetCurrentProcessId()); }

// Both the C library's copy of the environment and the system's (which GetTempPathW reads).
void setVariable(const char* name, const std::string& value) {
    ::_putenv_s(name, value.c_str());
    ::SetEnvironmentVariableA(name, value.c_str());
}

void unsetVariable(const char* name) {
    ::_putenv_s(name, "");
    ::SetEnvironmentVariableA(name, nullptr);
}

bool symbolicLinksWork() { return false; }

bool folderPermissionsHold() { return false; }

std::vector<std::string> notAFilePaths(const std::string& folder) {
    // Adds a separator only where the folder does not end in one.
    const std::string base = folder.ends_with('\\') || folder.ends_with('/') ? folder : folder + "\\";
    // Nothing is created: these are reserved device names, one bare, one in lower case with an
    // extension, one with a space before the extension.
    return {base + "CON", base + "com1.txt", base + "nul .html"};
}

std::vector<std::string> devicePaths() { return {"NUL", "\\\\.\\COM1"}; }

std::string missingFileReason() { return reasonOf(ERROR_FILE_NOT_FOUND); }

std::string missingFolderReason() { return reasonOf(ERROR_PATH_NOT_FOUND); }

// The same code as for a missing folder: Windows does not tell the two cases apart here.
std::string notAFolderReason() { return reasonOf(ERROR_PATH_NOT_FOUND); }

FailingOutput openFailingOutput() {
    int fds[2] = {-1, -1};
    ::_pipe(fds, 4096, _O_BINARY);
    ::_close(fds[0]); // nobody reads: every write fails
    return {fds[1], reasonOf(ERROR_NO_DATA)};
}

int openNullOutput() { return ::_open("NUL", _O_WRONLY | _O_BINARY); }

// 1 << 16 is 65536 bytes. Binary mode keeps the runtime from translating line ends, so what is
// read equals what was written.
bool makePipe(int fds[2]) { return ::_pipe(fds, 1 << 16, _O_BINARY) == 0; }

long readDescriptor(int descriptor, char* data, unsigned size) {
    return long(::_read(descriptor, data, size));
}

void closeDescriptor(int descriptor) { ::_close(descriptor); }

OtherProcess::OtherProcess() {
    wchar_t program[MAX_PATH * 2] = {};
    ::GetModuleFileNameW(nullptr, program, DWORD(std::size(program)));
    ::SetEnvironmentVariableA(kStayRunning, "1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The quotes keep a path with spaces in one argument. CreateProcessW may write into the
    // command line, so it needs a buffer of its own, not a literal.
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    // The null environment hands down this process's variables, the marker among them, so the
    // marker must be set before this call and can go right after it.
    if (::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &info)) {
        ::CloseHandle(info.hThread);
        m_id = int64_t(info.dwProcessId);
        // The process handle stays open for end(), which closes it; the thread's handle is not
        // needed.
        m_handle = reinterpret_cast<intptr_t>(info.hProcess);
    }
    ::SetEnvironmentVariableA(kStayRunning, nullptr);
}

void OtherProcess::end() {
    if (!m_handle) return;
    // TerminateProcess only asks for the end, so the wait is what makes sure the process is gone
    // before its handle is closed.
    const HANDLE process = reinterpret_cast<HANDLE>(m_handle);
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
    m_handle = 0;
}

} // namespace velk::testing
