#include "cli/cli_post.h"

#include "cli/cli_report_options.h"

#include "files/tournament_file.h"
#include "net/curl_ftp_session.h"
#include "posting/web_posting.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <ostream>
#include <string_view>
#include <termios.h>
#include <unistd.h>

namespace velk {

namespace {

// Bytes of a tournament file or a server reply on the terminal: control bytes (an escape
// sequence could rewrite the screen) shown as '?'.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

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

namespace {

// The connection settings given on the command line, each replacing the file's for one run.
struct ConnectionOptions {
    std::optional<int32_t> protocol;
    std::optional<std::string> caFile;
};

// Takes "--protocol NAME" and "--ca-file FILE" out of args; false (with the reason in `why`)
// for an option without its value, a protocol of another name, or an option given twice.
bool takeConnectionOptions(std::vector<std::string>& args, ConnectionOptions& options,
                           std::string& why) {
    for (size_t i = 0; i < args.size();) {
        const std::string& name = args[i];
        if (name != "--protocol" && name != "--ca-file") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            why = name + " needs a value";
            return false;
        }
        const std::string value = args[i + 1];
        if (name == "--protocol") {
            if (options.protocol) {
                why = "--protocol is given twice";
                return false;
            }
            if (value == "sftp") options.protocol = kProtocolSftp;
            else if (value == "ftps") options.protocol = kProtocolFtps;
            else if (value == "ftp") options.protocol = kProtocolFtp;
            else {
                why = "--protocol takes sftp, ftps or ftp, not '" + printable(value) + "'";
                return false;
            }
        } else {
            if (options.caFile) {
                why = "--ca-file is given twice";
                return false;
            }
            options.caFile = value;
        }
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    }
    return true;
}

int post(const std::string& path, bool styleSheet, const ConnectionOptions& options,
         std::ostream& out, std::ostream& err) {
    LoadResult loaded = loadTournament(path, Tournament{});
    if (!loaded.tournament) {
        err << loaded.error << "\n";
        return 1;
    }
    for (const std::string& note : loaded.notes) err << note << "\n";
    Tournament& t = *loaded.tournament;
    chooseStyleSheet(t, styleSheet, err);
    if (options.protocol) t.format.postingProtocol = *options.protocol;
    if (options.caFile) t.format.ftpsCaFile = *options.caFile;
    const TourneyFormat& f = t.format;
    // Without the other settings the post stops at its settings message: no password to ask.
    if (ftpSettingsBesidesPassword(f)) {
        const std::string prompt =
            "FTP password for " + printable(f.ftpUser) + " at " + printable(f.ftpHost) + ": ";
        const std::optional<std::string> password =
            ftpPasswordFor(std::getenv(kFtpPasswordVariable), ::isatty(STDIN_FILENO) != 0,
                           [&prompt] { return promptWithoutEcho(prompt); });
        if (!password) {
            err << "velk-cli post: no FTP password was given. Set the environment variable "
                << kFtpPasswordVariable
                << ", or type the password at the prompt when velk-cli runs on a terminal.\n";
            return 2;
        }
        t.format.ftpPassword = *password;
        t.format.ftpPasswordHost = f.ftpHost;
        t.format.ftpPasswordUser = f.ftpUser;
    }

    bool failed = false;
    PostingHooks hooks;
    hooks.show = [&](const PostingMessage& m) {
        const bool failure = m.caption == kPostingFailureCaption;
        failed = failed || failure;
        std::ostream& to = failure ? err : out;
        to << m.caption << ": " << m.text;
        if (!m.detail.empty()) to << " (" << printable(m.detail) << ")";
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
    std::vector<std::string> rest = args;
    const bool styleSheet = takeStyleSheetOption(rest);
    ConnectionOptions options;
    std::string why;
    if (!takeConnectionOptions(rest, options, why)) {
        err << "velk-cli post: " << why << ".\n\n" << kPostUsage;
        return 2;
    }
    if (rest.size() == 2) return post(rest[1], styleSheet, options, out, err);
    err << "velk-cli post: wrong arguments.\n\n" << kPostUsage;
    return 2;
}

} // namespace velk
