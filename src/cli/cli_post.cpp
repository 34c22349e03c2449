#include "cli/cli_post.h"

#include "files/tournament_file.h"
#include "net/curl_ftp_session.h"
#include "reports/web_posting.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <termios.h>
#include <unistd.h>

namespace velk {

namespace {

// Reads a line from the terminal with echo off; the terminal is put back however it ends.
std::optional<std::string> promptWithoutEcho(const std::string& prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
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
    char c = 0;
    while (::read(tty, &c, 1) == 1) {
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
        line += c;
    }
    if (canHide) ::tcsetattr(tty, TCSAFLUSH, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    if (!ended && line.empty()) return std::nullopt; // end of input: no answer
    return line;
}

int post(const std::string& path, std::ostream& out, std::ostream& err) {
    LoadResult loaded = loadTournament(path, Tournament{});
    if (!loaded.tournament) {
        err << loaded.error << "\n";
        return 1;
    }
    Tournament& t = *loaded.tournament;
    const std::string prompt =
        "FTP password for " + t.format.ftpUser + " at " + t.format.ftpHost + ": ";
    const std::optional<std::string> password =
        ftpPasswordFor(std::getenv(kFtpPasswordVariable), ::isatty(STDIN_FILENO) != 0,
                       [&prompt] { return promptWithoutEcho(prompt); });
    if (!password) {
        err << "velk-cli post: no FTP password. Set the environment variable "
            << kFtpPasswordVariable << ", or run velk-cli on a terminal to be asked for it.\n";
        return 2;
    }
    t.format.ftpPassword = *password;

    bool failed = false;
    PostingHooks hooks;
    hooks.show = [&](const PostingMessage& m) {
        const bool failure = m.caption == kPostingFailureCaption;
        failed = failed || failure;
        std::ostream& to = failure ? err : out;
        to << m.caption << ": " << m.text;
        if (!m.detail.empty()) to << " (" << m.detail << ")";
        to << "\n" << std::flush; // the two streams interleave in the order of the messages
    };
    // The slash rule may change the directory setting; the file is left as it is, and the
    // next post applies the rule again to the same effect.
    postToWeb(t, "", openCurlFtpSession, hooks);
    return failed ? 1 : 0;
}

} // namespace

std::optional<std::string> ftpPasswordFor(const char* fromEnvironment, bool onTerminal,
                                          const std::function<std::optional<std::string>()>& prompt) {
    if (fromEnvironment) return std::string(fromEnvironment);
    if (onTerminal) return prompt();
    return std::nullopt;
}

std::optional<int> runPostCommand(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
    if (args.empty() || args[0] != "post") return std::nullopt;
    if (args.size() == 2) return post(args[1], out, err);
    err << "velk-cli post: wrong arguments.\n\n" << kPostUsage;
    return 2;
}

} // namespace velk
