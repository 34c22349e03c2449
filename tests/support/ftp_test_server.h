// A real FTP server for the network tests: tests/support/ftp_server.py run as a child process,
// and the two kinds of port that have no FTP server behind them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velk::testing {

// Runs the test FTP server on 127.0.0.1 for as long as the object lives. The destructor
// always stops it: SIGTERM, a short wait, SIGKILL if needed, and the child reaped. The server
// also stops by itself when this process dies, since its stdin then reaches end of file.
class FtpTestServer {
  public:
    FtpTestServer() = default;
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // Starts serving home to user with password on the loopback address given ("127.0.0.1" or
    // "::1"); a STOR whose base name is among refusedNames gets a 550, and one whose base name
    // starts with "stall-" never gets a reply. The password reaches the server through its
    // environment. Returns the port, or 0 with the reason in error().
    int start(const std::string& home, const std::string& user, const std::string& password,
              const std::vector<std::string>& refusedNames = {},
              const std::string& address = "127.0.0.1");
    void stop();

    int port() const { return m_port; }
    const std::string& error() const { return m_error; }
    // The command lines the server has received so far, PASS arguments masked. A command is
    // in the log before the server replies to it.
    std::vector<std::string> commands() const;

  private:
    int fail(std::string reason);

    pid_t m_pid = -1;
    int m_stdin = -1;  // our end of the child's stdin; closing it tells the server to stop
    int m_stdout = -1; // our end of the child's stdout, where the port comes from
    int m_port = 0;
    std::string m_logPath;
    std::string m_error;
};

// Whether this machine has the IPv6 loopback address ::1 (containers often lack it).
bool ipv6LoopbackAvailable();

// A loopback port where nothing listens, held bound so that nobody else takes it while the
// object lives: a connection to it is refused.
class ClosedLoopbackPort {
  public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    int port() const { return m_port; }

  private:
    int m_socket = -1;
    int m_port = 0;
};

// A loopback port that listens but never accepts: the kernel completes the connection and then
// nobody ever answers, like a server that hangs.
class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return m_port; }

  private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace velk::testing
