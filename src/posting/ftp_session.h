// The FTP conversation behind posting to the web. The network layer provides the real one;
// tests put their own in its place.
#pragma once

#include "model/status.h"
#include "model/cancel_check.h"
#include "model/tournament.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velk {

class FtpSession {
public:
    virtual ~FtpSession() = default;

    // Connects to host (port 21, 22 for SFTP, or the port of a host written as "host:port" or
    // "[address]:port") and logs in as user with password (not used for SFTP with a private
    // key); FTP data goes in passive mode and in binary. Fails when the server cannot be
    // reached, does not answer in time, cannot prove its identity or refuses the login.
    virtual Status connect(const std::string& host, const std::string& user,
                           const std::string& password) = 0;
    // MKD path (mkdir over SFTP, whose refusal libcurl does not report), on the connected
    // session.
    virtual Status makeDirectory(const std::string& path) = 0;
    // STOR: uploads the local file under remotePath, the path exactly as the server is to
    // read it (relative to the login folder unless it starts with '/'), replacing a file of
    // that name. The directory is not entered first.
    virtual Status storeFile(const std::string& localPath, const std::string& remotePath) = 0;
    // QUIT, and the connection closed.
    virtual Status disconnect() = 0;
};

// How a session reaches the server and checks that it is the server meant: the protocol
// (kProtocolSftp, kProtocolFtps or kProtocolFtp); for FTPS, a certificate authority trusted
// besides the system's; for SFTP, the known hosts file (empty: ~/.ssh/known_hosts) and the
// private key to log in with (empty: the password). A session never falls back to a weaker
// protocol than the one asked for, and never skips the check of the server's identity.
struct ConnectionSecurity {
    int32_t protocol = kProtocolFtp;
    std::string caFile;
    std::string knownHostsFile;
    std::string keyFile;
};

// The host key an SFTP server shows, and the known hosts file it is checked against.
struct ServerHostKey {
    std::string host;           // as the known hosts file names it: "name" or "[name]:port"
    std::string keyType;        // "ssh-ed25519", "ecdsa-sha2-nistp256", ...
    std::string fingerprint;    // "SHA256:" and the base64 of the digest, as OpenSSH prints it
    std::string knownHostsFile; // where an accepted key is added
};

// What a session may ask the director while it connects. An empty function is a "no".
struct ConnectionQuestions {
    // A key that no line of the known hosts file names for its host: whether to trust it once
    // and add it to the file; false refuses the server and sends nothing.
    std::function<bool(const ServerHostKey&)> acceptHostKey;
    // Told that the key differs from the one the file records for the host; the server is
    // refused whatever happens here.
    std::function<void(const ServerHostKey&)> hostKeyChanged;
    // The passphrase of the encrypted private key file; nothing when none is given.
    std::function<std::optional<std::string>(const std::string& keyFile)> keyPassphrase;
};

// What the director is told of a host key that differs from the recorded one: that it
// changed, what that may mean, and what to do.
std::string changedHostKeyText(const ServerHostKey& key);
// The question about a key the known hosts file does not know.
std::string unknownHostKeyQuestion(const ServerHostKey& key);

// Opens a session whose network waits poll `cancelled`; a cancelled step fails.
using FtpSessionFactory = std::function<std::unique_ptr<FtpSession>(
    const CancelCheck& cancelled, const ConnectionSecurity& security,
    const ConnectionQuestions& questions)>;

} // namespace velk
