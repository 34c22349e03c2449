#include "sshd_test_server.h"

#include "test_process.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace velk::testing {

namespace {

constexpr const char* kSshd = "/usr/sbin/sshd";
constexpr const char* kPrivilegeSeparationFolder = "/run/sshd";

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The first two fields of a public key file: "type base64".
std::string typeAndKey(const std::string& publicKeyFile) {
    // Reading just two fields drops the comment that ssh-keygen puts after the key.
    std::istringstream fields(firstLine(publicKeyFile));
    std::string type, key;
    fields >> type >> key;
    return type + " " + key;
}

} // namespace

SshdTestServer::~SshdTestServer() { stop(); }

// Each failure sets the flag anew, so unavailable() speaks of the latest failure and not of an
// earlier one.
int SshdTestServer::fail(std::string reason, bool unavailable) {
    stop();
    m_error = std::move(reason);
    m_unavailable = unavailable;
    return 0;
}

bool SshdTestServer::makeHostKey() {
    // The counter gives each host key a file of its own, host_key_1, then host_key_2, because
    // ssh-keygen asks before it overwrites an existing file.
    m_hostKey = m_work + "/host_key_" + std::to_string(++m_hostKeys);
    return runToEnd({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "velk test host", "-f",
                     m_hostKey},
                    m_log);
}

int SshdTestServer::start(const std::string& workFolder) {
    stop();
    m_work = workFolder;
    m_log = workFolder + "/sshd.log";
    if (::access(kSshd, X_OK) != 0)
        return fail(std::string(kSshd) + " is not installed (Debian package openssh-server)",
                    true);
    // A folder that already exists is fine; any other error means sshd could not start here.
    if (::mkdir(kPrivilegeSeparationFolder, 0755) != 0 && errno != EEXIST)
        return fail(std::string("sshd needs the folder ") + kPrivilegeSeparationFolder +
                        ", which is missing and cannot be made here: " + std::strerror(errno),
                    true);
    const passwd* account = ::getpwuid(::getuid());
    if (!account || !account->pw_name) return fail("this process's user has no name");
    // getpwuid returns storage that a later call may overwrite, so the name is copied at once.
    m_user = account->pw_name;

    m_keyFile = workFolder + "/client_key";
    m_encryptedKeyFile = workFolder + "/client_key_encrypted";
    if (!makeHostKey() ||
        !runToEnd({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", m_keyFile}, m_log) ||
        !runToEnd({"ssh-keygen", "-q", "-t", "ed25519", "-N", passphrase(), "-f",
                   m_encryptedKeyFile},
                  m_log))
        return fail("ssh-keygen could not make the keys (see " + m_log + ")");
    // Both public keys go in, one a line, so a client may log in with either key file.
    std::ofstream(workFolder + "/authorized_keys")
        << firstLine(m_keyFile + ".pub") << "\n"
        << firstLine(m_encryptedKeyFile + ".pub") << "\n";

    m_port = freeLoopbackPort();
    if (m_port == 0) return fail("no free loopback port");
    return run();
}

int SshdTestServer::restartWithNewHostKey() {
    // stop() clears m_port, so the number is saved before it and put back for run() to use.
    const int port = m_port;
    stop();
    m_port = port;
    if (!makeHostKey()) return fail("ssh-keygen could not make a host key (see " + m_log + ")");
    return run();
}

int SshdTestServer::run() {
    const std::string config = m_work + "/sshd_config";
    std::ofstream(config) << "Port " << m_port << "\nListenAddress 127.0.0.1\nHostKey "
                          << m_hostKey << "\nAuthorizedKeysFile " << m_work
                          << "/authorized_keys\n"
                             // The test's folders and keys belong to whoever runs the test.
                             "StrictModes no\nUsePAM no\nPidFile none\n"
                             "PubkeyAuthentication yes\nPasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\n"
                             "AllowTcpForwarding no\nX11Forwarding no\n"
                             "Subsystem sftp internal-sftp\nForceCommand internal-sftp\n";
    // -D keeps sshd in the foreground, so m_pid stays the server's own process, and -e sends its
    // messages to stderr, which lands in m_log.
    if (std::string why = startServer(m_pid, {kSshd, "-D", "-e", "-f", config}, m_port, "sshd", m_log);
        !why.empty())
        return fail(why);
    return m_port;
}

void SshdTestServer::stop() {
    stopProcess(m_pid);
    m_port = 0;
}

std::string SshdTestServer::knownHostsLine() const {
    return "[127.0.0.1]:" + std::to_string(m_port) + " " + typeAndKey(m_hostKey + ".pub");
}

std::string SshdTestServer::fingerprint() const {
    // ssh-keygen's own reading of the key: "256 SHA256:... comment (ED25519)".
    const std::string out = m_work + "/fingerprint.txt";
    // runToEnd() appends to its log. Without this removal, a call after a new host key would read
    // the old key's fingerprint from the first line.
    std::remove(out.c_str());
    if (!runToEnd({"ssh-keygen", "-l", "-E", "sha256", "-f", m_hostKey + ".pub"}, out)) return {};
    std::istringstream fields(firstLine(out));
    std::string bits, fingerprint;
    fields >> bits >> fingerprint;
    return fingerprint;
}

} // namespace velk::testing
