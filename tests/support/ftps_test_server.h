// An FTPS server for the network tests: Debian's vsftpd run as a child process with a
// configuration file of its own on a loopback port, explicit TLS required for the login and
// for every data connection, and a certificate made for the test by a certificate authority
// made for the test. Nothing of the system's configuration is read or changed.
#pragma once

#include <sys/types.h>

#include <string>

namespace velk::testing {

class FtpsTestServer {
  public:
    FtpsTestServer() = default;
    ~FtpsTestServer();
    FtpsTestServer(const FtpsTestServer&) = delete;
    FtpsTestServer& operator=(const FtpsTestServer&) = delete;

    // Makes the authority and a server certificate for the name "localhost" only (so that
    // 127.0.0.1 does not match it) in workFolder, and serves `home` to the anonymous user,
    // who may create folders and upload. Returns the port, or 0 with the reason in error().
    int start(const std::string& workFolder, const std::string& home);
    void stop();

    int port() const { return m_port; }
    // The test authority's certificate, to trust with a CA file setting.
    const std::string& caFile() const { return m_caFile; }
    const std::string& error() const { return m_error; }

  private:
    int fail(std::string reason);

    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_caFile;
    std::string m_error;
};

} // namespace velk::testing
