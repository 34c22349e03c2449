// velk-cli's system calls besides files on POSIX systems (see cli_system.h).
#include "cli/cli_system.h"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace velk {

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

int prepareStandardStreams() { return STDOUT_FILENO; }

bool onTerminal() { return ::isatty(STDIN_FILENO) != 0; }

namespace {

volatile sig_atomic_t g_promptSignal = 0;
extern "C" void onPromptSignal(int signal) { g_promptSignal = signal; }

// The signals that end or stop the program from the keyboard or the session. While echo is
// off they are caught, so that the terminal gets its echo back before they take effect.
constexpr int kPromptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

} // namespace

std::optional<std::string> promptWithoutEcho(const std::string& prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;

    g_promptSignal = 0;
    struct sigaction catching {};
    catching.sa_handler = onPromptSignal;
    sigemptyset(&catching.sa_mask);
    catching.sa_flags = 0; // no SA_RESTART: the read below returns at the signal
    struct sigaction previous[std::size(kPromptSignals)] = {};
    for (size_t i = 0; i < std::size(kPromptSignals); ++i)
        ::sigaction(kPromptSignals[i], &catching, &previous[i]);

    termios saved{};
    const bool canHide = ::tcgetattr(tty, &saved) == 0;
    if (canHide) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    (void)!::write(tty, prompt.data(), prompt.size());
    std::string line;
    bool ended = false;
    while (g_promptSignal == 0) {
        char c = 0;
        const ssize_t got = ::read(tty, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1) break;
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
        line += c;
    }
    if (canHide) ::tcsetattr(tty, TCSAFLUSH, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);

    for (size_t i = 0; i < std::size(kPromptSignals); ++i)
        ::sigaction(kPromptSignals[i], &previous[i], nullptr);
    if (const int signal = g_promptSignal; signal != 0) {
        ::raise(signal);
        return std::nullopt;
    }
    if (!ended && line.empty()) return std::nullopt; // end of input: no answer
    return line;
}

} // namespace velk
