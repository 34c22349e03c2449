// The session of posting to the web over FTP, FTPS or SFTP, through libcurl. One connection is
// opened and logged in at connect and reused by every later step. The program calls this on the user
// interface thread, so every network wait polls the cancel check (which also keeps the
// windows painted) about every 50 ms.
#pragma once

#include "net/ftp_address.h"
#include "posting/ftp_session.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct FtpTimeouts {
    // Reaching the server, its greeting and the login.
    std::chrono::milliseconds connect{15000};
    // A reply that does not come, or data that does not move, for this long fails the step.
    // libcurl counts both in whole seconds, so less than a second counts as one.
    std::chrono::milliseconds stall{30000};
};

// The remote path as a URL path: every byte but letters, digits and "-._~" percent-encoded,
// '/' included, so libcurl sends the path back to the server exactly as given.
std::string ftpUrlPath(std::string_view remotePath);

class CurlFtpSession final : public FtpSession {
  public:
    explicit CurlFtpSession(CancelCheck cancelled, ConnectionSecurity security = {},
                            FtpTimeouts timeouts = {}, ConnectionQuestions questions = {});
    ~CurlFtpSession() override;
    CurlFtpSession(const CurlFtpSession&) = delete;
    CurlFtpSession& operator=(const CurlFtpSession&) = delete;

    Status connect(const std::string& host, const std::string& user,
                   const std::string& password) override;
    Status makeDirectory(const std::string& path) override;
    Status storeFile(const std::string& localPath, const std::string& remotePath) override;
    Status disconnect() override;

  private:
    struct Transfer; // the libcurl handles and what one step reads and hears

    // One step on the connection. The login's step (showReply false) never quotes what the
    // server replied, only its code: a server may repeat the password in any form.
    Status run(const std::string& step, bool showReply = true);
    Status notConnected(const std::string& step) const;
    // "FTP", "FTPS" or "SFTP", for the messages that name the server.
    std::string serverKind() const;
    // What an SFTP login with a private key needs before it starts: the key readable, and
    // its passphrase when it is encrypted. Sets m_passphrase; a failure says why.
    Status prepareKey(const std::string& step);
    void close();

    CancelCheck m_cancelled;
    ConnectionSecurity m_security;
    FtpTimeouts m_timeouts;
    ConnectionQuestions m_questions;
    std::unique_ptr<Transfer> m_transfer; // set while connected
    std::string m_password;               // kept only to blank it out of server replies
    std::string m_passphrase;             // of an encrypted key, while connected
    bool m_keyEncrypted = false;
};

// The FtpSessionFactory of the program.
std::unique_ptr<FtpSession> openCurlFtpSession(const CancelCheck& cancelled,
                                               const ConnectionSecurity& security,
                                               const ConnectionQuestions& questions);

} // namespace velk
