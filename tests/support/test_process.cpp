/*
 * Starts child programs with posix_spawn, sends their output to a log and collects them with
 * waitpid. The launchers share one helper, and a server is also polled over TCP until it accepts a
 * connection. Functions that take the pid by reference set it to -1 once the child is collected,
 * so a later stop cannot signal an unrelated process that was given the same id.
 */
#include "test_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

// POSIX leaves this declaration to the program; passing it on gives the child this process's
// variables.
extern char** environ;

namespace velk::testing {

namespace {

// Spawns with stdout and stderr appended to the log; 0 or the error number.
int spawnLogged(pid_t& pid, const std::vector<std::string>& args, const std::string& log,
                bool searchPath) {
    // The pointers borrow from args, which must outlive the spawn and hold at least the program.
    // The list has to end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Must come after the open: stderr copies the stdout of that moment, so both share one open
    // file and its append position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Both calls return the error number itself instead of setting errno.
    const int spawned =
        searchPath ? ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                   : ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

bool accepts(int port) {
    // Close-on-exec keeps the socket out of programs spawned meanwhile.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

} // namespace

bool runToEnd(const std::vector<std::string>& args, const std::string& log) {
    pid_t pid = -1;
    if (spawnLogged(pid, args, log, true) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is tried again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}


int freeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    // The port stays 0, which asks the kernel to choose a free one; getsockname then reads back
    // which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

std::string startServer(pid_t& pid, const std::vector<std::string>& args, int port,
                        const std::string& name, const std::string& log) {
    if (const int spawned = spawnLogged(pid, args, log, false); spawned != 0) {
        pid = -1;
        return "could not run " + args.front() + ": " + std::strerror(spawned);
    }
    // Ready once it takes connections; a server that ends first has said why in the log.
    for (int tries = 0; tries < 200; ++tries) {
        if (accepts(port)) return {};
        int status = 0;
        // With WNOHANG this returns 0 while the server runs. Getting the pid back means it has
        // ended and been collected, so the id must not be used again.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return name + " stopped at start (see " + log + ")";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Also sets pid to -1, as the caller is promised on failure.
    stopProcess(pid);
    return name + " did not take connections (see " + log + ")";
}

pid_t startProgram(const std::vector<std::string>& args, const std::string& log) {
    pid_t pid = -1;
    return spawnLogged(pid, args, log, false) == 0 ? pid : -1;
}

int endProcess(pid_t& pid, int signal) {
    int status = 0;
    // kill takes 0 and negative ids as groups of processes, and -1 as every process it may signal,
    // so those must not get through.
    if (pid > 0) {
        ::kill(pid, signal);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid = -1;
    // A child ended by SIGKILL (9) gives 137. When there was no process to end, status is still 0
    // and so is the result.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stopProcess(pid_t& pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid = -1;
}

} // namespace velk::testing
