// Post to Web end to end: the report set written locally and uploaded through the libcurl
// session to a real FTP server on loopback, and velk-cli's post command.
#include "cli/cli_post.h"
#include "cli/cli_system.h"
#include "files/tournament_file.h"
#include "net/curl_ftp_session.h"
#include "posting/web_posting.h"

#include "../cli/cli_capture.h"
#include "../reports/report_test_support.h"
#include "ftp_test_server.h"
#include "posting_settings.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A reference, not a copy. The names carry no directory and stand in upload order, which the STOR
// check below compares exactly; the style sheet is one of the 8.
const Strings& kAllFiles = kSpringPostFiles;

// Each test calls serve() first, since it puts the server's address into t, and then post() or the
// post command. After that it compares three views of the same run: the folders on disk, the
// commands the server logged and the messages the hooks caught.
class PostingOverFtp : public ::testing::Test {
  protected:
    void SetUp() override {
        t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
        // The bytes are ones a text conversion would damage: CR LF, 0x1a (an end-of-file mark in
        // old text modes) and 0xe9, which is not valid UTF-8 on its own.
        setUpPosting(t, sheet / "house.css", "body { color: navy; }\r\n\x1a\xe9");
        t.format.ftpPassword = "s3cret pass";
    }
    // `refused` lists bare file names, without the www/ that the uploads carry. The function
    // returns void because ASSERT_NE needs it.
    void serve(const Strings& refused = {}) {
        port = server.start(home.path().string(), "director", "s3cret pass", refused);
        ASSERT_NE(port, 0) << server.error();
        t.format.ftpHost = "127.0.0.1:" + std::to_string(port);
    }
    // Caption and text go into `shown` for exact comparison. The detail, whose wording depends on
    // the failure, is gathered apart for searching and for failure output. Both grow from post to
    // post until a test clears them.
    PostingOutcome post(const FtpSessionFactory& open = openCurlFtpSession) {
        PostingHooks hooks;
        hooks.show = [this](const PostingMessage& m) {
            shown.push_back(m.caption + ": " + m.text);
            details += m.detail + "\n";
        };
        return postToWeb(t, local.path().string() + "/", open, hooks);
    }
    // The arguments of each logged command with this verb, in order: "MKD www/" gives "www/". The
    // space in the prefix means a command sent without an argument is not found. The log covers
    // every post since serve(), so a second post adds to the first one's entries.
    Strings commandsSent(const std::string& verb) const {
        Strings found;
        for (const std::string& line : server.commands())
            if (line.rfind(verb + " ", 0) == 0) found.push_back(line.substr(verb.size() + 1));
        return found;
    }

    ScratchFolder home;  // what the server serves
    ScratchFolder local; // where the report set is written
    ScratchFolder sheet;
    FtpTestServer server;
    int port = 0;
    Tournament t;
    Strings shown;
    std::string details;
};

TEST_F(PostingOverFtp, EverySwitchedOnFileArrivesWithTheSameBytes) {
    serve();
    EXPECT_EQ(post(), PostingOutcome::Completed);
    EXPECT_EQ(shown, Strings{"Completed: Posting to the web is complete"}) << details;

    const auto written = filesUnder(local.path());
    const auto received = filesUnder(home.path());
    // Equal counts plus every expected name present means that nothing extra arrived. The ASSERTs
    // inside the loop keep at() from throwing on a missing name.
    ASSERT_EQ(received.size(), kAllFiles.size());
    for (const std::string& name : kAllFiles) {
        ASSERT_TRUE(written.count(name)) << name;
        ASSERT_TRUE(received.count("www/" + name)) << name;
        EXPECT_EQ(received.at("www/" + name), written.at(name)) << name;
    }
    // Compared with the literal as well, because the loop above would also pass if the local copy
    // had been altered before the upload.
    EXPECT_EQ(received.at("www/spring_style.css"), "body { color: navy; }\r\n\x1a\xe9");
    // postToWeb works on t itself: the slash rule has turned "www" into "www/" in the settings,
    // and that text is then the prefix of each remote name.
    EXPECT_EQ(t.format.ftpDirectory, "www/");
    EXPECT_EQ(commandsSent("MKD"), Strings{"www/"});
    Strings stored;
    for (const std::string& name : kAllFiles) stored.push_back("www/" + name);
    EXPECT_EQ(commandsSent("STOR"), stored);
    EXPECT_EQ(commandsSent("USER"), Strings{"director"}); // one login for the whole post
    EXPECT_EQ(commandsSent("TYPE"), Strings{"I"});

    // Again, over the files and the directory that are now there: the failed MKD is silent
    // and every file is replaced.
    shown.clear();
    // The directory setting already ends in a slash here. The second MKD is "www/" again, so the
    // rule does not add another one.
    t.format.includeTeamDetail = 0;
    EXPECT_EQ(post(), PostingOutcome::Completed);
    EXPECT_EQ(shown, Strings{"Completed: Posting to the web is complete"});
    EXPECT_EQ(commandsSent("MKD"), (Strings{"www/", "www/"}));
}

TEST_F(PostingOverFtp, ARefusedLoginOrAnUnreachableServerFailsTheConnection) {
    serve();
    ClosedLoopbackPort closed;
    SilentListener silent;
    // Has the parameters of an FtpSessionFactory but builds the session with limits of one second
    // each. The questions are left unnamed because this session is not given them.
    const auto quickSession = [](const CancelCheck& cancelled, const ConnectionSecurity& security,
                                 const ConnectionQuestions&) -> std::unique_ptr<FtpSession> {
        return std::make_unique<CurlFtpSession>(
            cancelled, security, FtpTimeouts{std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)});
    };
    // Each row breaks one thing and leaves the rest valid, so the failure can come from that
    // alone. The last host has a path after the address and has to fail like a bad name, not
    // connect to 127.0.0.1.
    const struct {
        const char* what;
        std::string host;
        std::string password;
        bool quick; // a server that never answers: short time-outs keep the test short
    } cases[] = {
        {"wrong password", t.format.ftpHost, "not the password", false},
        {"nothing listens", "127.0.0.1:" + std::to_string(closed.port()), "s3cret pass", false},
        {"never answers", "127.0.0.1:" + std::to_string(silent.port()), "s3cret pass", true},
        {"not a host name", "127.0.0.1/evil", "s3cret pass", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.format.ftpHost = c.host;
        t.format.ftpPassword = c.password;
        // Set again in each round so that the check at the end of the loop shows what this post
        // did: a failed connection leaves "www" without the slash that a completed post adds.
        t.format.ftpDirectory = "www";
        shown.clear();
        details.clear();
        EXPECT_EQ(c.quick ? post(quickSession) : post(), PostingOutcome::ConnectionFailed);
        EXPECT_EQ(shown, Strings{"Failure: FTP Connection Failed"});
        // The detail may say why the connection failed but must not quote the password, whether it
        // was the right or the wrong one.
        EXPECT_EQ(details.find(c.password), std::string::npos) << details;
        EXPECT_EQ(t.format.ftpDirectory, "www");
    }
    // Checked after all the rows: the wrong password does reach the running server, yet no file
    // may follow it.
    EXPECT_TRUE(filesUnder(home.path()).empty());
    EXPECT_TRUE(commandsSent("STOR").empty());
}

TEST_F(PostingOverFtp, ARefusedFileHasItsMessageAndTheFollowingFilesStillArrive) {
    serve({"spring_games.html", "spring_rounds.html"});
    EXPECT_EQ(post(), PostingOutcome::FilesFailed);
    // One message per refused file, named by its report, then one summary with the remote names.
    // With 2 of 8 refused the post goes on, and the other 6 arrive.
    EXPECT_EQ(shown, (Strings{"Failure: Scoreboard Upload Failed",
                              "Failure: Round Reports Upload Failed",
                              "Failure: 2 of 8 files were not posted: www/spring_games.html, "
                              "www/spring_rounds.html"}));
    const auto received = filesUnder(home.path());
    EXPECT_EQ(received.size(), kAllFiles.size() - 2);
    EXPECT_FALSE(received.count("www/spring_games.html"));
    EXPECT_TRUE(received.count("www/spring_teamdetail.html"));
    EXPECT_TRUE(received.count("www/spring_style.css"));
    EXPECT_EQ(details.find("s3cret pass"), std::string::npos) << details;
}

// The settings check has to come before both the writing and the connecting: the local folder
// stays empty and the server sees no USER.
TEST_F(PostingOverFtp, MissingSettingsAreSaidBeforeAnyFileIsWritten) {
    serve();
    t.format.ftpPassword.clear();
    EXPECT_EQ(post(), PostingOutcome::SettingsMissing);
    EXPECT_EQ(shown, Strings{"Failure: Please enter FTP settings under Settings->FTP"});
    EXPECT_TRUE(filesUnder(local.path()).empty());
    EXPECT_TRUE(commandsSent("USER").empty());
}

TEST_F(PostingOverFtp, WithoutTheSlashRuleTheDirectoryTextIsThePrefixOfEveryName) {
    serve();
    // With the rule off, "www" joined to "spring_standings.html" gives "wwwspring_standings.html"
    // in the home folder, although MKD www is still sent. An empty directory gets no slash and no
    // MKD, so the file lands in the login folder. "site/2026" becomes "site/2026/" for both MKD
    // and the file.
    const struct {
        int32_t alwaysSlash;
        std::string directory;
        Strings mkd;
        std::string firstFile; // relative to the server's home
    } cases[] = {
        {0, "www", {"www"}, "wwwspring_standings.html"},
        {1, "", {}, "spring_standings.html"},
        {1, "site/2026", {"site/2026/"}, "site/2026/spring_standings.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        fs::create_directories(fs::path(home.path()) / "site"); // MKD makes one level
        // Both settings are written in each round, since a post can change ftpDirectory.
        t.format.ftpAlwaysSlash = c.alwaysSlash;
        t.format.ftpDirectory = c.directory;
        // These pages play no part in the naming rule; the check below looks at
        // spring_standings.html alone.
        t.format.includeIndividualStandings = t.format.includeScoreboard = 0;
        t.format.includeTeamDetail = t.format.includeIndividualDetail = 0;
        t.format.includeRoundReports = t.format.includeStatKey = t.format.useStyleSheet = 0;
        // The server's log runs on through all the rows, so only the entries after this count
        // belong to the current post. In the third row the count is 1, from the first row, and the
        // slice is {"site/2026/"}.
        const size_t mkdBefore = commandsSent("MKD").size();
        shown.clear();
        EXPECT_EQ(post(), PostingOutcome::Completed);
        EXPECT_EQ(shown, Strings{"Completed: Posting to the web is complete"}) << details;
        const Strings mkd = commandsSent("MKD");
        EXPECT_EQ(Strings(mkd.begin() + long(mkdBefore), mkd.end()), c.mkd);
        EXPECT_TRUE(fs::exists(fs::path(home.path()) / c.firstFile)) << c.firstFile;
    }
}

// velk-cli post: the password from the environment, never from the command line.
class PostCommand : public PostingOverFtp {
  protected:
    // The working directory and the environment belong to the whole process, so both are
    // remembered here and put back in TearDown. Running inside `local` lets a test see whether the
    // command drops files where it is started. The value is copied because a later setenv can
    // invalidate getenv's pointer.
    void SetUp() override {
        PostingOverFtp::SetUp();
        previous = fs::current_path();
        fs::current_path(local.path());
        if (const char* value = std::getenv(kFtpPasswordVariable)) previousPassword = value;
    }
    void TearDown() override {
        fs::current_path(previous);
        // An empty optional means the variable was not set at all, which is different from set but
        // empty, so it is removed and not set to "".
        if (previousPassword) ::setenv(kFtpPasswordVariable, previousPassword->c_str(), 1);
        else ::unsetenv(kFtpPasswordVariable);
    }
    // Call it after serve(), or the file lacks the server's address and port. It is written into
    // `sheet` so that `local` stays empty for the check on stray files.
    std::string saved() {
        const std::string file = (fs::path(sheet.path()) / "spring.dat").string();
        EXPECT_TRUE(writeTournament(t, file).ok());
        return file;
    }
    fs::path previous;
    std::optional<std::string> previousPassword;
};

TEST_F(PostCommand, PostsWithThePasswordFromTheEnvironment) {
    serve();
    const std::string file = saved();
    ::setenv(kFtpPasswordVariable, "s3cret pass", 1);
    const CliRun run = captureCli({"post", file, "--style-sheet"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Completed: Posting to the web is complete\n");
    EXPECT_EQ(filesUnder(home.path()).size(), kAllFiles.size());
    // The pages went through a temporary folder of their own, now gone: the folder velk-cli
    // runs in is left alone.
    EXPECT_TRUE(fs::is_empty(local.path()));
    // The tournament file is left as it was; the next post applies the slash rule again.
    EXPECT_EQ(loadTournament(file, Tournament{})->tournament.format.ftpDirectory, "www");

    ::setenv(kFtpPasswordVariable, "wrong", 1);
    const CliRun refused = captureCli({"post", file, "--style-sheet"});
    EXPECT_EQ(refused.code, 1);
    // rfind with position 0 is a test for "begins with". The reason in the brackets varies, so
    // only the start is fixed.
    EXPECT_EQ(refused.err.rfind("Failure: FTP Connection Failed (", 0), 0u) << refused.err;
    EXPECT_EQ(refused.err.find("wrong"), std::string::npos) << refused.err;
}

TEST_F(PostCommand, AFileThatFailedEndsWithItsNameAndExitCodeOne) {
    serve({"spring_games.html"});
    const std::string file = saved();
    ::setenv(kFtpPasswordVariable, "s3cret pass", 1);
    // The option stands before the file here and after it in the test above; both orders have to
    // work.
    const CliRun run = captureCli({"post", "--style-sheet", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Failure: Scoreboard Upload Failed (", 0), 0u) << run.err;
    // With a single failure the summary says "file was", not "files were" as for two: "1 of 8
    // files was not posted". It must be the last line of the error output.
    EXPECT_TRUE(run.err.ends_with("\nFailure: 1 of 8 files was not posted: "
                                  "www/spring_games.html\n"))
        << run.err;
}

TEST_F(PostCommand, TheStyleSheetTheFileNamesGoesOnlyWithTheOption) {
    serve();
    const std::string file = saved();
    ::setenv(kFtpPasswordVariable, "s3cret pass", 1);
    const CliRun run = captureCli({"post", file});
    EXPECT_EQ(run.code, 0) << run.err;
    // Leaving out the style sheet is a notice, not a failure: it goes to the error output while
    // the exit code stays 0.
    EXPECT_EQ(run.err, "The style sheet '" + t.format.styleSheetFile +
                           "' that the file names is not copied; add --style-sheet to copy it.\n");
    const auto received = filesUnder(home.path());
    EXPECT_EQ(received.size(), kAllFiles.size() - 1);
    EXPECT_FALSE(received.count("www/spring_style.css"));
}

TEST(PostCommandPassword, ComesFromTheEnvironmentOrATerminalPrompt) {
    int prompted = 0;
    // Counts its calls, so the test can tell a value that was passed on from one that was asked
    // for. The return type is spelled out because "typed" alone would make it a const char*.
    const auto prompt = [&prompted]() -> std::optional<std::string> {
        ++prompted;
        return "typed";
    };
    EXPECT_EQ(secretFor("from env", true, prompt), "from env");
    // Only a null pointer leads to the prompt. An empty value counts as given and is returned as
    // it is; null with the flag false gives no value at all.
    EXPECT_EQ(secretFor("", false, prompt), ""); // set but empty: the settings message
    EXPECT_EQ(prompted, 0);
    EXPECT_EQ(secretFor(nullptr, true, prompt), "typed");
    EXPECT_EQ(prompted, 1);
    EXPECT_EQ(secretFor(nullptr, false, prompt), std::nullopt);

    const CliRun wrong = captureCli({"post"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.err.find("post FILE"), std::string::npos);
}

// The prompt on a terminal of its own (a pseudo-terminal): what is typed is not echoed, and
// the echo is back afterwards, also when Ctrl+C ends the program at the prompt.
class PasswordPrompt : public ::testing::Test {
  protected:
    // Runs the prompt in a child on a new pseudo-terminal; keeps the master side.
    void startPrompt() {
        // The answer comes back through a pipe of its own, so the terminal's output holds nothing
        // but what a user would see. It has to exist before the fork for both processes to share
        // it.
        ASSERT_EQ(::pipe(result), 0);
        // forkpty makes the new terminal the child's standard streams and its controlling
        // terminal. Without the latter, Ctrl+C would not raise a signal in the child.
        child = ::forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        // The child must end in _exit and never return from here, or it would go on running the
        // tests as a second copy of the program.
        if (child == 0) {
            ::close(result[0]);
            const std::optional<std::string> typed = promptWithoutEcho("Password: ");
            // The prefix tells an empty line ("got ") from no answer at all ("none").
            const std::string answer = typed ? "got " + *typed : "none";
            (void)!::write(result[1], answer.data(), answer.size());
            ::_exit(0);
        }
        ::close(result[1]);
        // Waiting for the prompt keeps the tests from typing or checking the echo too early. The
        // echo must already be off when this text appears.
        readUntil("Password: ");
    }
    // Terminal output up to and including `text`; what was there when the child ended if not.
    std::string readUntil(const std::string& text) {
        std::string seen;
        char buffer[256];
        // Searches everything read so far, since the text can arrive split over two reads. A wait
        // of 20 seconds without output ends the loop, so a stuck child cannot hang the test here.
        while (seen.find(text) == std::string::npos) {
            pollfd waiting{master, POLLIN, 0};
            if (::poll(&waiting, 1, 20000) <= 0) break;
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            seen.append(buffer, size_t(got));
        }
        return seen;
    }
    // Asks through the master side, which stays open after the child has ended, so the setting it
    // left behind can still be read. A failed tcgetattr counts as echo off.
    bool echoOn() const {
        termios now{};
        return ::tcgetattr(master, &now) == 0 && (now.c_lflag & ECHO) != 0;
    }
    // Reads until end of file, which comes once the child has gone. That works only because
    // startPrompt closed the parent's own copy of the write end.
    std::string childAnswer() {
        std::string answer;
        char buffer[256];
        for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, size_t(got));
        return answer;
    }
    void TearDown() override {
        // The guard matters: after waitForChild or a failed fork `child` is -1, and kill(-1) would
        // signal every process the user may signal.
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0) ::close(master);
        if (result[0] >= 0) ::close(result[0]);
    }
    int waitForChild() {
        int status = 0;
        ::waitpid(child, &status, 0);
        // The process has been reaped and its number can be used again, so TearDown must not kill
        // it.
        child = -1;
        return status;
    }

    pid_t child = -1;
    int master = -1;
    int result[2] = {-1, -1};
};

TEST_F(PasswordPrompt, WhatIsTypedIsNotEchoed) {
    startPrompt();
    EXPECT_FALSE(echoOn());
    ASSERT_EQ(::write(master, "s3cret\n", 7), 7);
    const std::string shownAfter = readUntil("\n");
    EXPECT_EQ(shownAfter.find("s3cret"), std::string::npos) << shownAfter;
    EXPECT_EQ(childAnswer(), "got s3cret");
    const int status = waitForChild();
    EXPECT_TRUE(WIFEXITED(status));
    // Terminal settings outlive the process that changed them, so echo is on here only if the
    // prompt restored it.
    EXPECT_TRUE(echoOn());
}

TEST_F(PasswordPrompt, CtrlCEndsTheProgramWithTheEchoBack) {
    startPrompt();
    EXPECT_FALSE(echoOn());
    // Byte 3 is Ctrl+C. It becomes SIGINT only while the terminal's signal handling is on, so the
    // prompt may switch off the echo but not that.
    ASSERT_EQ(::write(master, "\x03", 1), 1); // the terminal sends SIGINT
    const int status = waitForChild();
    // The child has to die of the signal itself, not exit with a code, and still have restored the
    // echo first. WTERMSIG means something only when this holds.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(echoOn());
}

} // namespace
} // namespace velk::testing
