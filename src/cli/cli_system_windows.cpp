// velk-cli's system calls besides files on Windows (see cli_system.h).
#include "cli/cli_system.h"

#include "files/windows_text.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace velk {

namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// The console's input mode while the prompt hides what is typed, put back by a Ctrl+C or a
// closed window before the program ends.
HANDLE g_promptInput = INVALID_HANDLE_VALUE;
DWORD g_promptMode = 0;

BOOL WINAPI restorePromptEcho(DWORD) {
    if (g_promptInput != INVALID_HANDLE_VALUE) ::SetConsoleMode(g_promptInput, g_promptMode);
    return FALSE; // and then the usual handling: the program ends
}

} // namespace

std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    wchar_t** wideArgs = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wideArgs && i < count; ++i)
        args.push_back(utf8Of(wideArgs[i]));
    if (wideArgs) ::LocalFree(wideArgs);
    return args;
}

int prepareStandardStreams() {
    // Reports and messages are VELK's bytes: line ends stay "\n", as in the files it writes.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    if (isConsole(::GetStdHandle(STD_OUTPUT_HANDLE)) || isConsole(::GetStdHandle(STD_ERROR_HANDLE)))
        ::SetConsoleOutputCP(CP_UTF8);
    return ::_fileno(stdout);
}

bool onTerminal() { return isConsole(::GetStdHandle(STD_INPUT_HANDLE)); }

std::optional<std::string> promptWithoutEcho(const std::string& prompt) {
    const HANDLE input = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) return std::nullopt;
    const HANDLE output = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    const bool canHide = ::GetConsoleMode(input, &mode) != 0;
    if (canHide) {
        g_promptInput = input;
        g_promptMode = mode;
        ::SetConsoleCtrlHandler(restorePromptEcho, TRUE);
        ::SetConsoleMode(input, (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) &
                                    ~DWORD(ENABLE_ECHO_INPUT));
    }
    const std::wstring shown = utf16Of(prompt);
    DWORD written = 0;
    if (output != INVALID_HANDLE_VALUE)
        ::WriteConsoleW(output, shown.data(), DWORD(shown.size()), &written, nullptr);
    std::wstring line;
    bool ended = false;
    for (;;) {
        wchar_t c = 0;
        DWORD got = 0;
        if (!::ReadConsoleW(input, &c, 1, &got, nullptr) || got != 1) break;
        if (c == L'\n' || c == L'\r') {
            ended = true;
            break;
        }
        line += c;
    }
    if (canHide) {
        ::SetConsoleMode(input, mode);
        ::SetConsoleCtrlHandler(restorePromptEcho, FALSE);
        g_promptInput = INVALID_HANDLE_VALUE;
    }
    if (output != INVALID_HANDLE_VALUE) {
        ::WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
        ::CloseHandle(output);
    }
    ::CloseHandle(input);
    if (!ended && line.empty()) return std::nullopt; // end of input: no answer
    return utf8Of(line);
}

} // namespace velk
