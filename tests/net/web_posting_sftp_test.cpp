// Post to Web over SFTP end to end: the libcurl session against OpenSSH's sshd on loopback,
// logging in by key, with the server's host key checked against a known hosts file of the
// test's own.
#include "cli/cli_post.h"
#include "files/tournament_file.h"
#include "net/curl_ftp_session.h"
#include "posting/web_posting.h"

#include "../cli/cli_capture.h"
#include "../reports/report_test_support.h"
#include "posting_settings.h"
#include "sshd_test_server.h"
#include "synthetic_tournament.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using Strings = std::vector<std::string>;

class PostingOverSftp : public ::testing::Test {
  protected:
    void SetUp() override {
        port = server.start(work.path().string());
        if (port == 0 && server.unavailable()) GTEST_SKIP() << server.error();
        ASSERT_NE(port, 0) << server.error();
        t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
        setUpPosting(t, (sheet.path() / "house.css").string(), "body { color: navy; }\r\n");
        TourneyFormat& f = t.format;
        f.postingProtocol = kProtocolSftp;
        f.ftpHost = "127.0.0.1:" + std::to_string(port);
        f.ftpUser = server.user();
        // From the root: the login folder is the home of whoever runs the tests.
        f.ftpDirectory = (home.path() / "www").string();
        f.sftpKnownHostsFile = knownHosts.string();
        f.sftpKeyFile = server.keyFile();
    }

    PostingOutcome post() {
        shown.clear();
        details.clear();
        PostingHooks hooks;
        hooks.show = [this](const PostingMessage& m) {
            shown.push_back(m.caption + ": " + m.text);
            details += m.detail + "\n";
        };
        hooks.questions.acceptHostKey = [this](const ServerHostKey& key) {
            asked.push_back(key);
            return acceptKey;
        };
        hooks.questions.hostKeyChanged = [this](const ServerHostKey& key) {
            changed.push_back(key);
        };
        hooks.questions.keyPassphrase = [this](const std::string& keyFile) {
            passphrasesAsked.push_back(keyFile);
            return passphrase;
        };
        choosePostingPaths(t);
        return postToWeb(t, local.path().string() + "/", openCurlFtpSession, hooks);
    }

    std::map<std::string, std::string> received() const { return filesUnder(home.path()); }
    std::string knownHostsText() const {
        return fs::exists(knownHosts) ? readBytes(knownHosts) : std::string("(none)");
    }

    ScratchFolder work;  // the server's keys, configuration and log, and the known hosts file
    ScratchFolder home;  // where the pages go on the server
    ScratchFolder local; // where the report set is written
    ScratchFolder sheet;
    SshdTestServer server;
    fs::path knownHosts = work.path() / "known_hosts";
    int port = 0;
    Tournament t;
    Strings shown;
    std::string details;
    bool acceptKey = false;
    std::vector<ServerHostKey> asked;
    std::vector<ServerHostKey> changed;
    std::optional<std::string> passphrase;
    Strings passphrasesAsked;
};

TEST_F(PostingOverSftp, WithTheHostKeyKnownEveryPageArrivesByKeyWithTheSameBytes) {
    writeBytes(knownHosts, "# kept by hand\n" + server.knownHostsLine() + "\n");
    const std::string knownBefore = readBytes(knownHosts);
    EXPECT_EQ(post(), PostingOutcome::Completed) << details;
    EXPECT_EQ(shown, Strings{"Completed: Posting to the web is complete"});
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(passphrasesAsked.empty()); // the key has no passphrase
    EXPECT_EQ(t.format.ftpPassword, "");   // and no password was needed
    const auto written = filesUnder(local.path());
    const auto got = received();
    ASSERT_EQ(got.size(), kSpringPostFiles.size());
    for (const std::string& name : kSpringPostFiles) {
        ASSERT_TRUE(written.count(name)) << name;
        ASSERT_TRUE(got.count("www/" + name)) << name;
        EXPECT_EQ(got.at("www/" + name), written.at(name)) << name;
    }
    EXPECT_EQ(readBytes(knownHosts), knownBefore);
}

// An unknown host key is shown with the fingerprint OpenSSH prints for it. Refused, the post
// ends at the connection and nothing is recorded or sent; accepted, the key is added to the
// known hosts file, and the next post finds it there without asking.
TEST_F(PostingOverSftp, AnUnknownHostKeyIsAskedAboutOnceAndRecordedWhenAccepted) {
    writeBytes(knownHosts, "# kept by hand, without a last line break");
    EXPECT_EQ(post(), PostingOutcome::ConnectionFailed);
    EXPECT_EQ(shown, Strings{"Failure: FTP Connection Failed"});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].host, "[127.0.0.1]:" + std::to_string(port));
    EXPECT_EQ(asked[0].keyType, "ssh-ed25519");
    EXPECT_EQ(asked[0].fingerprint, server.fingerprint());
    EXPECT_EQ(asked[0].knownHostsFile, knownHosts.string());
    EXPECT_THAT(details, HasSubstr("SFTP server"));
    EXPECT_THAT(details, HasSubstr(server.fingerprint()));
    EXPECT_THAT(details, HasSubstr("not accepted"));
    EXPECT_EQ(knownHostsText(), "# kept by hand, without a last line break");
    EXPECT_TRUE(received().empty());

    acceptKey = true;
    EXPECT_EQ(post(), PostingOutcome::Completed) << details;
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(knownHostsText(),
              "# kept by hand, without a last line break\n" + server.knownHostsLine() + "\n");
    EXPECT_EQ(received().size(), kSpringPostFiles.size());

    fs::remove_all(home.path() / "www");
    EXPECT_EQ(post(), PostingOutcome::Completed) << details;
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(received().size(), kSpringPostFiles.size());
}

// A server whose key differs from the recorded one is refused however the director would
// answer: the message says the key changed and what to do, and the file keeps the old key.
TEST_F(PostingOverSftp, AChangedHostKeyIsRefused) {
    const std::string recorded = server.knownHostsLine() + "\n";
    writeBytes(knownHosts, recorded);
    ASSERT_NE(server.restartWithNewHostKey(), 0) << server.error();
    acceptKey = true;
    EXPECT_EQ(post(), PostingOutcome::ConnectionFailed);
    EXPECT_EQ(shown, Strings{"Failure: FTP Connection Failed"});
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].fingerprint, server.fingerprint());
    EXPECT_EQ(changed[0].knownHostsFile, knownHosts.string());
    EXPECT_THAT(details, HasSubstr(changedHostKeyText(changed[0])));
    EXPECT_THAT(details, HasSubstr("has changed"));
    EXPECT_THAT(details, HasSubstr(server.fingerprint()));
    EXPECT_THAT(details, HasSubstr("ssh-keygen -R '[127.0.0.1]:" + std::to_string(port)));
    EXPECT_EQ(readBytes(knownHosts), recorded);
    EXPECT_TRUE(received().empty());
}

// An encrypted key asks for its passphrase; without one, or with a wrong one, nothing is sent.
TEST_F(PostingOverSftp, AnEncryptedKeyAsksForItsPassphrase) {
    writeBytes(knownHosts, server.knownHostsLine() + "\n");
    t.format.sftpKeyFile = server.encryptedKeyFile();
    const struct {
        std::optional<std::string> passphrase;
        PostingOutcome outcome;
        const char* said;
    } cases[] = {
        {std::nullopt, PostingOutcome::ConnectionFailed, "none was given"},
        {"not the passphrase", PostingOutcome::ConnectionFailed, "passphrase is wrong"},
        {SshdTestServer::passphrase(), PostingOutcome::Completed, ""},
    };
    for (const auto& c : cases) {
        passphrase = c.passphrase;
        passphrasesAsked.clear();
        EXPECT_EQ(post(), c.outcome) << c.said << details;
        EXPECT_EQ(passphrasesAsked, Strings{server.encryptedKeyFile()}) << c.said;
        EXPECT_THAT(details, HasSubstr(c.said));
        if (c.passphrase) {
            EXPECT_THAT(details, Not(HasSubstr(*c.passphrase)));
        }
        EXPECT_EQ(received().size(), c.outcome == PostingOutcome::Completed
                                         ? kSpringPostFiles.size()
                                         : size_t(0))
            << c.said;
    }
}

// velk-cli post logs in by key without asking for a password. An unknown host key is refused
// with its fingerprint and the option that accepts it; with the option the key is recorded.
class PostCommandOverSftp : public PostingOverSftp {
  protected:
    void SetUp() override {
        PostingOverSftp::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        previous = fs::current_path();
        fs::current_path(local.path());
        for (const char* name : {kFtpPasswordVariable, kKeyPassphraseVariable, "XDG_DATA_HOME"}) {
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
            ::unsetenv(name);
        }
        // The confirmed paths are kept in a data folder of the test's own.
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        // The file names plain FTP and no key: the options carry the whole connection.
        t.format.postingProtocol = kProtocolFtp;
        t.format.sftpKeyFile.clear();
        t.format.sftpKnownHostsFile.clear();
        file = (sheet.path() / "spring.dat").string();
        EXPECT_TRUE(writeTournament(t, file).ok());
    }
    void TearDown() override {
        if (previous.empty()) return;
        fs::current_path(previous);
        ::unsetenv(kKeyPassphraseVariable);
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    }
    Strings command(const std::string& key) const {
        return {"post", file, "--style-sheet", "--protocol", "sftp", "--known-hosts",
                knownHosts.string(), "--key", key};
    }

    fs::path previous;
    std::vector<std::pair<std::string, std::string>> saved;
    std::string file;
    ScratchFolder data;
};

TEST_F(PostCommandOverSftp, TheOptionsCarryTheConnectionAndTheHostKeyIsAcceptedOnlyWhenAsked) {
    const CliRun refused = captureCli(command(server.keyFile()));
    EXPECT_EQ(refused.code, 1);
    EXPECT_THAT(refused.err, HasSubstr(server.fingerprint()));
    EXPECT_THAT(refused.err, HasSubstr("--accept-new-host-key"));
    EXPECT_THAT(refused.err, HasSubstr("Failure: FTP Connection Failed ("));
    EXPECT_THAT(refused.err, Not(HasSubstr("password")));
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(fs::exists(knownHosts));
    EXPECT_TRUE(received().empty());

    Strings accepting = command(server.encryptedKeyFile());
    accepting.push_back("--accept-new-host-key");
    ::setenv(kKeyPassphraseVariable, SshdTestServer::passphrase(), 1);
    const CliRun run = captureCli(accepting);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Completed: Posting to the web is complete\n");
    EXPECT_THAT(run.err, HasSubstr(server.fingerprint()));
    EXPECT_EQ(knownHostsText(), server.knownHostsLine() + "\n");
    EXPECT_EQ(received().size(), kSpringPostFiles.size());
    // The file keeps its own settings.
    const auto reloaded = loadTournament(file, Tournament{});
    ASSERT_TRUE(reloaded.ok());
    EXPECT_EQ(reloaded->tournament.format.postingProtocol, kProtocolFtp);
    EXPECT_EQ(reloaded->tournament.format.sftpKeyFile, "");
}

// The key and known hosts files that the tournament file names are left out until confirmed
// for the file on this computer; --use-file-paths confirms them once, for later runs too.
TEST_F(PostCommandOverSftp, PathsTheFileNamesAreUsedOnlyOnceConfirmed) {
    t.format.postingProtocol = kProtocolSftp;
    t.format.sftpKnownHostsFile = knownHosts.string();
    t.format.sftpKeyFile = server.keyFile();
    ASSERT_TRUE(writeTournament(t, file).ok());
    std::ofstream(knownHosts) << server.knownHostsLine() << "\n";

    // Not confirmed: both are named, and without its key the login needs a password.
    const CliRun unconfirmed = captureCli({"post", file});
    EXPECT_EQ(unconfirmed.code, 2);
    for (const std::string& named : {knownHosts.string(), server.keyFile()})
        EXPECT_THAT(unconfirmed.err, HasSubstr("'" + named + "', which is not used until you "
                                               "confirm it for this file on this computer"));
    EXPECT_THAT(unconfirmed.err, HasSubstr("--use-file-paths"));
    EXPECT_THAT(unconfirmed.err, HasSubstr("no FTP password was given"));
    EXPECT_TRUE(received().empty());

    const CliRun confirming = captureCli({"post", file, "--use-file-paths"});
    EXPECT_EQ(confirming.code, 0) << confirming.err;
    EXPECT_EQ(received().size(), kSpringPostFiles.size() - 1); // no --style-sheet
    const CliRun later = captureCli({"post", file});
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_EQ(later.err, "The style sheet '" + t.format.styleSheetFile +
                             "' that the file names is not copied; add --style-sheet to copy "
                             "it.\n");
    // A changed path in the file is a new one, and is not used until confirmed again.
    t.format.sftpKnownHostsFile = (work.path() / "other_hosts").string();
    ASSERT_TRUE(writeTournament(t, file).ok());
    const CliRun changedPath = captureCli({"post", file});
    EXPECT_EQ(changedPath.code, 1);
    EXPECT_THAT(changedPath.err, HasSubstr("other_hosts', which is not used until"));
    EXPECT_THAT(changedPath.err, HasSubstr("is not known to this computer"));
    EXPECT_THAT(changedPath.err, HasSubstr("/.ssh/known_hosts"));
}

} // namespace
} // namespace velk::testing
