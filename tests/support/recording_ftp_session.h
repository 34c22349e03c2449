// An FTP server in memory for the posting tests: it keeps what it was sent and the order of
// the requests, and refuses what a test tells it to.
#pragma once

#include "files/file_io.h"
#include "posting/ftp_session.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velk::testing {

struct RecordingFtp {
    bool refuseConnect = false;
    bool refuseDisconnect = false;
    std::set<std::string> refusedPaths; // remote paths whose STOR fails
    int cancelAfterStores = -1;         // the cancel check turns true after this many STORs

    int sessionsOpened = 0;
    std::vector<ConnectionSecurity> securities; // what each session was opened with
    std::vector<std::string> requests; // "connect host user password", "MKD path", ...
    std::map<std::string, std::string> files; // remote path -> bytes received

    FtpSessionFactory factory() {
        return [this](const CancelCheck& cancelled,
                      const ConnectionSecurity& security) -> std::unique_ptr<FtpSession> {
            ++sessionsOpened;
            securities.push_back(security);
            return std::make_unique<Session>(*this, cancelled);
        };
    }
    // The cancel check a test hands to the posting; true once cancelAfterStores are done.
    bool cancelRequested() const {
        return cancelAfterStores >= 0 && int(files.size()) >= cancelAfterStores;
    }

  private:
    class Session : public FtpSession {
      public:
        Session(RecordingFtp& ftp, CancelCheck cancelled)
            : m_ftp(ftp), m_cancelled(std::move(cancelled)) {}
        Status connect(const std::string& host, const std::string& user,
                       const std::string& password) override {
            m_ftp.requests.push_back("connect " + host + " " + user + " " + password);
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
    };
};

} // namespace velk::testing
