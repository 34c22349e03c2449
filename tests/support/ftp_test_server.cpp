/*
 * Runs the FTP server script in a Python child process and controls it through two pipes: the
 * child prints its port on stdout, and end of file on its stdin tells it to quit. start() begins
 * with stop(), and its failures end in stop() as well, so an object has at most one child and one
 * log file. commands() reads the log the child writes and must be called before stop() deletes it.
 * The port holders keep a bound socket open for their whole lifetime.
 */
#include "ftp_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace velk::testing {

namespace {

// How long the server may take to start; only a guard, a healthy start takes well under this.
constexpr int startMilliseconds = 20000;
// How long the server gets to stop after SIGTERM before it is killed.
constexpr auto stopGrace = std::chrono::seconds(5);

// Resetting fd makes a second call do nothing; otherwise it could close an unrelated file that had
// since been given the same number.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A TCP socket bound to a free loopback port; -1 on failure.
int boundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, which getsockname then reads back. On failure the
    // caller's port is left unchanged.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string temporaryLogPath() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/velk-ftp-XXXXXX";
    // mkstemp replaces the X's in place and creates the file, so the name is taken from here on.
    // The file stays until stop() unlinks it.
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return {};
    ::close(fd);
    return path;
}

} // namespace

FtpTestServer::~FtpTestServer() {
    stop();
}

// Returns 0, which is never a usable port, so start() can clean up and report in a single return
// statement.
int FtpTestServer::fail(std::string reason) {
    stop();
    m_error = std::move(reason);
    return 0;
}

int FtpTestServer::start(const std::string& home, const std::string& user,
                         const std::string& password, const std::vector<std::string>& refusedNames,
                         const std::string& address) {
    stop();
    m_error.clear();
    m_logPath = temporaryLogPath();
    if (m_logPath.empty()) return fail("could not create the command log");

    // argv below points into these strings, so the vector must be complete before the pointers are
    // taken and must outlive the spawn.
    std::vector<std::string> arguments = {VELK_TEST_PYTHON,
                                          VELK_FTP_SERVER_SCRIPT,
                                          home,
                                          user,
                                          "--log",
                                          m_logPath,
                                          "--bind",
                                          address};
    for (const std::string& name : refusedNames) {
        arguments.push_back("--refuse");
        arguments.push_back(name);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The password goes through the environment, never onto the command line.
    const std::string passwordVariable = "VELK_TEST_FTP_PASSWORD=";
    std::vector<std::string> environment = {passwordVariable + password};
    // An inherited entry with the same name is dropped. With two in the list, the child might read
    // the wrong password.
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).rfind(passwordVariable, 0) != 0) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Close-on-exec matters for our ends: if the child inherited the write end of its own stdin,
    // closing ours would never give it end of file. The dup2 copies on 0 and 1 do not carry the
    // flag.
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    if (::pipe2(toChild, O_CLOEXEC) != 0) return fail("pipe failed");
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return fail("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    const int spawned =
        ::posix_spawn(&m_pid, VELK_TEST_PYTHON, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Stored before the result is checked, so that fail() closes both through stop(). The child's
    // ends are closed on our side by now, which lets a dead child show up as end of file on
    // m_stdout.
    m_stdin = toChild[1];
    m_stdout = fromChild[0];
    if (spawned != 0) {
        // After a failed spawn the pid is unspecified, and stop() must not signal or wait for it.
        m_pid = -1;
        return fail(std::string("could not run " VELK_TEST_PYTHON ": ") + std::strerror(spawned));
    }

    std::string line;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(startMilliseconds);
    // The port line may arrive in pieces, so reading goes on until a newline. The time left is
    // worked out afresh on every pass, so interruptions and partial reads do not extend the
    // deadline.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return fail("the server did not report its port in time");
        pollfd waiting{m_stdout, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[64];
        const ssize_t got = ::read(m_stdout, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return fail("the server stopped before reporting its port (see stderr)");
        line.append(buffer, static_cast<size_t>(got));
    }
    m_port = std::atoi(line.c_str());
    // atoi gives 0 for text that does not start with a number, so this range check catches that
    // too.
    if (m_port <= 0 || m_port > 65535) return fail("the server reported no port: " + line);
    return m_port;
}

// Can be called at any time and more than once, as each step resets what it released. m_error is
// left alone, so the reason for a failed start outlives the cleanup.
void FtpTestServer::stop() {
    closeFd(m_stdin);
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + stopGrace;
        int status = 0;
        pid_t reaped = 0;
        while ((reaped = ::waitpid(m_pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // waitpid with WNOHANG gives 0 while the child is still running, so 0 here means the grace
        // period ran out. After SIGKILL the wait can block, and it is repeated if a signal
        // interrupts it, so that no zombie stays behind.
        if (reaped == 0) {
            ::kill(m_pid, SIGKILL);
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        m_pid = -1;
    }
    closeFd(m_stdout);
    if (!m_logPath.empty()) ::unlink(m_logPath.c_str());
    m_logPath.clear();
    m_port = 0;
}

std::vector<std::string> FtpTestServer::commands() const {
    std::vector<std::string> lines;
    // Opened anew on each call, so the result includes whatever the child has logged up to now.
    std::ifstream in(m_logPath);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool ipv6LoopbackAvailable() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    // Creating the socket can succeed on a machine without ::1, so only binding to the address
    // settles it.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

ClosedLoopbackPort::ClosedLoopbackPort() {
    // listen() is never called on this socket, and that is why connections are refused.
    m_socket = boundLoopbackSocket(m_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort() {
    closeFd(m_socket);
}

SilentListener::SilentListener() {
    m_socket = boundLoopbackSocket(m_port);
    // Connections that nobody accepts stay in this queue, so it has room for only a few clients at
    // a time.
    if (m_socket >= 0 && ::listen(m_socket, 8) != 0) closeFd(m_socket);
}

SilentListener::~SilentListener() {
    closeFd(m_socket);
}

} // namespace velk::testing
