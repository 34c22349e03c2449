// Post to Web over FTPS end to end: the libcurl session against vsftpd on loopback, which
// requires explicit TLS and shows a certificate made for "localhost" by a test authority.
#include "cli/cli_post.h"
#include "files/tournament_file.h"
#include "net/curl_ftp_session.h"
#include "posting/web_posting.h"

#include "../cli/cli_capture.h"
#include "../reports/report_test_support.h"
#include "ftps_test_server.h"
#include "posting_settings.h"
#include "synthetic_tournament.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The fixture starts the server and fills in the login, while each test chooses the two things
// that decide whether the certificate is accepted: the authority file in t.format.ftpsCaFile and
// the host name given to post(). Every post goes through the real libcurl session, and its result
// is read from the messages and the served folder.
class PostingOverFtps : public ::testing::Test {
  protected:
    void SetUp() override {
        port = server.start(work.path().string(), home.path().string());
        ASSERT_NE(port, 0) << server.error();
        t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
        setUpPosting(t, (sheet.path() / "house.css").string(), "body { color: navy; }\r\n");
        t.format.postingProtocol = kProtocolFtps;
        // Anonymous FTP login, which by custom takes a mail address as its password.
        t.format.ftpUser = "anonymous";
        t.format.ftpPassword = "director@example.org";
    }
    PostingOutcome post(const std::string& host) {
        t.format.ftpHost = host + ":" + std::to_string(port);
        PostingHooks hooks;
        hooks.show = [this](const PostingMessage& m) {
            shown.push_back(m.caption + ": " + m.text);
            details += m.detail + "\n";
        };
        choosePostingPaths(t);
        return postToWeb(t, local.path().string() + "/", openCurlFtpSession, hooks);
    }

    ScratchFolder work;  // the server's certificates, configuration and log
    ScratchFolder home;  // what the server serves
    ScratchFolder local; // where the report set is written
    ScratchFolder sheet;
    FtpsTestServer server;
    int port = 0;
    Tournament t;
    std::vector<std::string> shown;
    std::string details;
};

TEST_F(PostingOverFtps, WithTheAuthorityTrustedEveryPageArrivesWithTheSameBytes) {
    t.format.ftpsCaFile = server.caFile();
    EXPECT_EQ(post("localhost"), PostingOutcome::Completed) << details;
    EXPECT_EQ(shown, std::vector<std::string>{"Completed: Posting to the web is complete"});
    const auto written = filesUnder(local.path());
    const auto received = filesUnder(home.path());
    // The equal count rules out extra files, and the ASSERTs in the loop protect the at() calls
    // from a missing name.
    ASSERT_EQ(received.size(), kSpringPostFiles.size());
    for (const std::string& name : kSpringPostFiles) {
        ASSERT_TRUE(written.count(name)) << name;
        ASSERT_TRUE(received.count("www/" + name)) << name;
        EXPECT_EQ(received.at("www/" + name), written.at(name)) << name;
    }
}

// A certificate that the trusted authorities did not sign, or that names another host, ends
// the post at the connection: no login is sent over it and nothing arrives.
TEST_F(PostingOverFtps, AServerThatCannotProveItsIdentityGetsNothing) {
    // Each row has one fault: the right host with an unknown authority, then a known authority
    // with a host the certificate does not name. `said` is text the detail must contain, so the
    // second row has to name the host that did not match.
    const struct {
        const char* what;
        bool trusted;
        const char* host;
        const char* said;
    } cases[] = {
        {"an unknown authority", false, "localhost", "certificate"},
        {"another host name", true, "127.0.0.1", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        t.format.ftpsCaFile = c.trusted ? server.caFile() : "";
        shown.clear();
        details.clear();
        EXPECT_EQ(post(c.host), PostingOutcome::ConnectionFailed) << c.what;
        EXPECT_EQ(shown, std::vector<std::string>{"Failure: FTP Connection Failed"}) << c.what;
        EXPECT_THAT(details, HasSubstr(c.said)) << c.what;
        EXPECT_THAT(details, HasSubstr("certificate")) << c.what;
        // Checked in every round, so a file that slipped through is reported with the row that let
        // it in.
        EXPECT_TRUE(filesUnder(home.path()).empty()) << c.what;
    }
}

// velk-cli post --protocol and --ca-file replace the file's settings for one run: a file of
// plain FTP settings posts over FTPS, and only with the authority trusted.
class PostCommandOverFtps : public PostingOverFtps {
  protected:
    // The base SetUp comes first because the port and the tournament are needed here. These tests
    // do not call post(), so the host and port are put into the settings before the file is
    // written. The protocol is set back to plain FTP, so a run over FTPS can only come from the
    // option.
    void SetUp() override {
        PostingOverFtps::SetUp();
        previous = fs::current_path();
        fs::current_path(local.path());
        if (const char* value = std::getenv(kFtpPasswordVariable)) previousPassword = value;
        ::setenv(kFtpPasswordVariable, "director@example.org", 1);
        t.format.postingProtocol = kProtocolFtp;
        t.format.ftpHost = "localhost:" + std::to_string(port);
        file = (sheet.path() / "spring.dat").string();
        EXPECT_TRUE(writeTournament(t, file).ok());
    }
    // Puts back the process-wide working directory and password variable for the tests that
    // follow; a variable that was not set before is removed again.
    void TearDown() override {
        fs::current_path(previous);
        if (previousPassword) ::setenv(kFtpPasswordVariable, previousPassword->c_str(), 1);
        else ::unsetenv(kFtpPasswordVariable);
    }
    fs::path previous;
    std::optional<std::string> previousPassword;
    std::string file;
};

TEST_F(PostCommandOverFtps, TheOptionsReplaceTheFilesConnectionSettings) {
    // The same file, password and protocol as the run below, without --ca-file. The pair shows
    // that --protocol alone switches to TLS and that the authority file is what makes the
    // certificate acceptable.
    const CliRun untrusted = captureCli({"post", file, "--protocol", "ftps", "--style-sheet"});
    EXPECT_EQ(untrusted.code, 1);
    EXPECT_EQ(untrusted.err.rfind("Failure: FTP Connection Failed (", 0), 0u) << untrusted.err;
    EXPECT_THAT(untrusted.err, HasSubstr("certificate"));
    // The folder must still be empty here, or the count after the second run could include files
    // from the first.
    EXPECT_TRUE(filesUnder(home.path()).empty());

    // The options stand on both sides of the file name and in another order than above, which must
    // make no difference.
    const CliRun run = captureCli(
        {"post", "--ca-file", server.caFile(), file, "--style-sheet", "--protocol", "ftps"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Completed: Posting to the web is complete\n");
    EXPECT_EQ(filesUnder(home.path()).size(), kSpringPostFiles.size());
    // The file keeps its own settings.
    EXPECT_EQ(loadTournament(file, Tournament{})->tournament.format.postingProtocol, kProtocolFtp);
}

// Needs no server and creates no t.dat: the arguments themselves are wrong. Such errors give exit
// code 2 and the usage text, while a post that fails gives 1.
TEST(PostCommandOptions, AWrongConnectionOptionIsAUsageError) {
    // The rows cover an unknown value, a missing value at the end of the line for both options,
    // and a repeated option. In the last row "ftp" and "sftp" are both valid, so the repetition
    // alone is the error and neither value wins.
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"post", "t.dat", "--protocol", "ssh"}, "--protocol takes sftp, ftps or ftp"},
        {{"post", "t.dat", "--protocol"}, "--protocol needs a value"},
        {{"post", "t.dat", "--ca-file"}, "--ca-file needs a value"},
        {{"post", "t.dat", "--protocol", "ftp", "--protocol", "sftp"}, "given twice"},
    };
    for (const auto& c : cases) {
        const CliRun run = captureCli(c.args);
        EXPECT_EQ(run.code, 2) << c.said;
        EXPECT_THAT(run.err, HasSubstr(c.said));
        EXPECT_THAT(run.err, HasSubstr("post FILE"));
        // Standard output stays empty on a usage error, so a script that reads it does not take
        // the usage text for a result.
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace velk::testing
