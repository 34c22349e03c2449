// The FTP conversation behind posting to the web. The network layer provides the real one;
// tests put their own in its place.
#pragma once

#include "model/status.h"
#include "model/cancel_check.h"
#include "model/tournament.h"

#include <functional>
#include <memory>
#include <string>

namespace velk {

class FtpSession {
public:
    virtual ~FtpSession() = default;

    // Connects to host (port 21, or the port of a host written as "host:port" or
    // "[address]:port") and logs in as user with password; data goes in passive mode and in
    // binary. Fails when the server cannot be reached, does not answer in time or refuses
    // the login.
    virtual Status connect(const std::string& host, const std::string& user,
                           const std::string& password) = 0;
    // MKD path, on the connected session.
    virtual Status makeDirectory(const std::string& path) = 0;
    // STOR: uploads the local file under remotePath, the path exactly as the server is to
    // read it (relative to the login folder unless it starts with '/'), replacing a file of
    // that name. The directory is not entered first.
    virtual Status storeFile(const std::string& localPath, const std::string& remotePath) = 0;
    // QUIT, and the connection closed.
    virtual Status disconnect() = 0;
};

// How a session reaches the server and checks that it is the server meant: the protocol
// (kProtocolSftp, kProtocolFtps or kProtocolFtp) and, for FTPS, a certificate authority
// trusted besides the system's. A session never falls back to a weaker protocol than the one
// asked for, and never skips the check of the server's identity.
struct ConnectionSecurity {
    int32_t protocol = kProtocolFtp;
    std::string caFile;
};

// The security settings of the tournament.
inline ConnectionSecurity connectionSecurity(const TourneyFormat& f) {
    return {f.postingProtocol, f.ftpsCaFile};
}

// Opens a session whose network waits poll `cancelled`; a cancelled step fails.
using FtpSessionFactory = std::function<std::unique_ptr<FtpSession>(
    const CancelCheck& cancelled, const ConnectionSecurity& security)>;

} // namespace velk
