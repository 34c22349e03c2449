// An FTP server in memory for the posting tests: it keeps what it was sent and the order of
// the requests, and refuses what a test tells it to.
#pragma once

#include "files/file_io.h"
#include "posting/ftp_session.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velk::testing {

struct RecordingFtp {
    bool refuseConnect = false;
    bool refuseDisconnect = false;
    std::set<std::string> refusedPaths; // remote paths whose STOR fails
    int cancelAfterStores = -1;         // the cancel check turns true after this many STORs
    // Connecting asks the session's questions as a real SFTP session would: whether to trust
    // this unknown host key (refused: the connection fails), and the passphrase of the key
    // file when `keyPassphrase` is set (the connection fails unless the answer matches it).
    std::optional<ServerHostKey> unknownHostKey;
    std::optional<ServerHostKey> changedHostKey; // refused, after telling hostKeyChanged
    std::optional<std::string> keyPassphrase;

    int sessionsOpened = 0;
    std::vector<ConnectionSecurity> securities; // what each session was opened with
    std::vector<std::string> requests; // "connect host user password", "MKD path", ...
    std::map<std::string, std::string> files; // remote path -> bytes received

    FtpSessionFactory factory() {
        return [this](const CancelCheck& cancelled, const ConnectionSecurity& security,
                      const ConnectionQuestions& questions) -> std::unique_ptr<FtpSession> {
            ++sessionsOpened;
            securities.push_back(security);
            return std::make_unique<Session>(*this, cancelled, security, questions);
        };
    }
    // The cancel check a test hands to the posting; true once cancelAfterStores are done.
    bool cancelRequested() const {
        return cancelAfterStores >= 0 && int(files.size()) >= cancelAfterStores;
    }

  private:
    class Session : public FtpSession {
      public:
        Session(RecordingFtp& ftp, CancelCheck cancelled, ConnectionSecurity security,
                ConnectionQuestions questions)
            : m_ftp(ftp), m_cancelled(std::move(cancelled)), m_security(std::move(security)),
              m_questions(std::move(questions)) {}
        Status connect(const std::string& host, const std::string& user,
                       const std::string& password) override {
            m_ftp.requests.push_back("connect " + host + " " + user + " " + password);
            if (m_ftp.changedHostKey) {
                if (m_questions.hostKeyChanged) m_questions.hostKeyChanged(*m_ftp.changedHostKey);
                return Status::failure("host key changed");
            }
            if (m_ftp.unknownHostKey && !(m_questions.acceptHostKey &&
                                          m_questions.acceptHostKey(*m_ftp.unknownHostKey)))
                return Status::failure("host key not accepted");
            if (m_ftp.keyPassphrase) {
                const std::optional<std::string> typed =
                    m_questions.keyPassphrase ? m_questions.keyPassphrase(m_security.keyFile)
                                              : std::nullopt;
                if (typed != m_ftp.keyPassphrase) return Status::failure("wrong passphrase");
            }
            return m_ftp.refuseConnect ? Status::failure("530 Login incorrect.") : Status{};
        }
        Status makeDirectory(const std::string& path) override {
            m_ftp.requests.push_back("MKD " + path);
            return Status::failure("550 Directory already exists.");
        }
        Status storeFile(const std::string& localPath, const std::string& remotePath) override {
            m_ftp.requests.push_back("STOR " + remotePath);
            if (m_cancelled && m_cancelled()) return Status::failure("Cancelled by the user");
            if (m_ftp.refusedPaths.count(remotePath))
                return Status::failure("553 Could not create file.");
            FileBytes local = readWholeFile(localPath);
            if (!local.bytes) return Status::failure(local.error);
            m_ftp.files[remotePath] = std::move(*local.bytes);
            return {};
        }
        Status disconnect() override {
            m_ftp.requests.push_back("QUIT");
            return m_ftp.refuseDisconnect ? Status::failure("connection reset") : Status{};
        }

      private:
        RecordingFtp& m_ftp;
        CancelCheck m_cancelled;
        ConnectionSecurity m_security;
        ConnectionQuestions m_questions;
    };
};

} // namespace velk::testing
