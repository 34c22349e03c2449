// An SFTP server for the network tests: Debian's OpenSSH sshd run as a child process
// (sshd -D -e -f CONFIG) with a configuration of its own on a loopback port, a host key made
// for the test, and the keys of the test's client authorised for this process's user.
// Nothing of the system's configuration is read or changed; sshd needs only its
// privilege-separation folder /run/sshd, made when missing.
#pragma once

#include <sys/types.h>

#include <string>

namespace velk::testing {

class SshdTestServer {
  public:
    SshdTestServer() = default;
    ~SshdTestServer();
    SshdTestServer(const SshdTestServer&) = delete;
    SshdTestServer& operator=(const SshdTestServer&) = delete;

    // Makes in workFolder a host key, a client key without a passphrase and one with
    // passphrase(), authorises both, and serves SFTP only, by key only. Returns the port, or
    // 0 with the reason in error(); unavailable() tells whether the reason is this machine
    // (no sshd, no /run/sshd to be had) rather than a fault.
    int start(const std::string& workFolder);
    // The same server again on the same port, with a host key made anew.
    int restartWithNewHostKey();
    void stop();

    int port() const { return m_port; }
    const std::string& user() const { return m_user; }
    const std::string& keyFile() const { return m_keyFile; }
    const std::string& encryptedKeyFile() const { return m_encryptedKeyFile; }
    static const char* passphrase() { return "correct horse battery"; }
    // The host key as a known hosts file names it: "[127.0.0.1]:port ssh-ed25519 AAAA...".
    std::string knownHostsLine() const;
    // Its fingerprint as ssh-keygen -l prints it: "SHA256:...".
    std::string fingerprint() const;
    const std::string& error() const { return m_error; }
    bool unavailable() const { return m_unavailable; }

  private:
    int fail(std::string reason, bool unavailable = false);
    bool makeHostKey();
    int run();

    pid_t m_pid = -1;
    int m_port = 0;
    int m_hostKeys = 0;
    std::string m_work;
    std::string m_log;
    std::string m_hostKey;
    std::string m_user;
    std::string m_keyFile;
    std::string m_encryptedKeyFile;
    std::string m_error;
    bool m_unavailable = false;
};

} // namespace velk::testing
