#include "posting/web_posting.h"

#include "files/tournament_file.h"
#include "posting/posting_paths.h"

#include "posting_settings.h"
#include "recording_ftp_session.h"
#include "scoped_variable.h"
#include "../reports/report_test_support.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <optional>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;

// The eight names stand in upload order with the style sheet last. Tests rely on this through the
// index, size() - 2 and end() - 1.
const Strings& kAllFiles = kSpringPostFiles;

class WebPosting : public ::testing::Test {
  protected:
    WebPosting() {
        t = springPosting(sheet / "house.css");
    }

    PostingOutcome post(PostingManifest* manifest = nullptr) {
        PostingHooks hooks;
        hooks.show = [this](const PostingMessage& m) {
            shown.push_back(m.caption + ": " + m.text);
            details.push_back(m.detail);
        };
        hooks.cancelled = [this] { return ftp.cancelRequested(); };
        return postToWeb(t, folder.path().string() + "/", ftp.factory(), hooks, manifest);
    }
    Strings stores() const {
        Strings s;
        for (const std::string& r : ftp.requests)
            if (r.rfind("STOR ", 0) == 0) s.push_back(r.substr(5));
        return s;
    }

    ScratchFolder folder;
    ScratchFolder sheet;
    Tournament t;
    RecordingFtp ftp;
    Strings shown;
    Strings details;
};

Strings prefixed(const std::string& prefix, const Strings& names) {
    Strings out;
    for (const std::string& name : names) out.push_back(prefix + name);
    return out;
}

TEST_F(WebPosting, WritesTheSetLocallyAndUploadsEveryFileInOrder) {
    EXPECT_EQ(post(), PostingOutcome::Completed);

    // The whole log is compared, so an additional request, a repeated MKD or a STOR out of order
    // fails the test.
    Strings expected = {"connect ftp.example.org director s3cret", "MKD www/"};
    for (const std::string& name : kAllFiles) expected.push_back("STOR www/" + name);
    expected.push_back("QUIT");
    EXPECT_EQ(ftp.requests, expected);
    EXPECT_EQ(shown, Strings{"Completed: Posting to the web is complete"});
    // The folder part of the base name is dropped: the files are in the local folder.
    const auto local = filesIn(folder.path());
    ASSERT_EQ(local.size(), kAllFiles.size());
    for (const std::string& name : kAllFiles) {
        // This has to be an ASSERT: the next line calls at(name), which throws when the name is
        // absent.
        ASSERT_TRUE(local.count(name)) << name;
        EXPECT_EQ(ftp.files.at("www/" + name), local.at(name)) << name;
    }
    // The CR LF pair has to come through the copy unchanged.
    EXPECT_EQ(local.at("spring_style.css"), "body { color: navy; }\r\n");
    EXPECT_EQ(t.format.ftpDirectory, "www/"); // kept for the next save
    EXPECT_EQ(t.format.gameSortByRound, 1);

    // The next post uses the directory as it now stands.
    ftp.requests.clear();
    EXPECT_EQ(post(), PostingOutcome::Completed);
    // Entry 0 is the connect line, so entry 1 is the MKD. The slash rule has to leave "www/" alone
    // on a second post and not make it "www//".
    EXPECT_EQ(ftp.requests[1], "MKD www/");
    EXPECT_EQ(t.format.ftpDirectory, "www/");
}

// The session is opened for the tournament's protocol and its CA file, whatever it is.
TEST_F(WebPosting, TheSessionIsOpenedWithTheTournamentsProtocol) {
    for (const int32_t protocol : {kProtocolSftp, kProtocolFtps, kProtocolFtp}) {
        t.format.postingProtocol = protocol;
        t.format.ftpsCaFile = "club-ca.pem";
        choosePostingPaths(t);
        ftp.securities.clear();
        EXPECT_EQ(post(), PostingOutcome::Completed);
        ASSERT_EQ(ftp.securities.size(), 1u);
        EXPECT_EQ(ftp.securities[0].protocol, protocol);
        EXPECT_EQ(ftp.securities[0].caFile, "club-ca.pem");
    }
}

TEST_F(WebPosting, MissingSettingsStopBeforeAnyFileIsWritten) {
    // Pointers to members let one loop empty each required setting in turn.
    for (std::string TourneyFormat::*setting :
         {&TourneyFormat::ftpHost, &TourneyFormat::ftpUser, &TourneyFormat::ftpPassword,
          &TourneyFormat::ftpBaseName}) {
        // The copy is put back at the end of the pass, so exactly one setting is missing each
        // time.
        Tournament original = t;
        (t.format.*setting).clear();
        shown.clear();
        EXPECT_EQ(post(), PostingOutcome::SettingsMissing);
        EXPECT_EQ(shown, Strings{"Failure: Please enter FTP settings under Settings->FTP"});
        // The counter is not reset between passes, so zero here covers the earlier passes too, as
        // does the empty folder on the next line.
        EXPECT_EQ(ftp.sessionsOpened, 0);
        EXPECT_TRUE(filesIn(folder.path()).empty());
        t = original;
    }
    // The directory may be empty.
    t.format.ftpDirectory.clear();
    EXPECT_EQ(post(), PostingOutcome::Completed);
}

// After a refused connection the log ends at the connect line, without a QUIT, and the user gets
// one message instead of one for each file. The server's own reply appears in the detail and not
// in the text.
TEST_F(WebPosting, AFailedConnectionEndsTheCommandWithItsMessage) {
    ftp.refuseConnect = true;
    EXPECT_EQ(post(), PostingOutcome::ConnectionFailed);
    EXPECT_EQ(ftp.requests, Strings{"connect ftp.example.org director s3cret"});
    EXPECT_EQ(shown, Strings{"Failure: FTP Connection Failed"});
    EXPECT_EQ(details, Strings{"530 Login incorrect."});
    EXPECT_EQ(t.format.ftpDirectory, "www"); // the slash rule comes after the connection
    EXPECT_EQ(filesIn(folder.path()).size(), kAllFiles.size()); // written before connecting
}

TEST_F(WebPosting, EachRefusedFileHasItsMessageAndTheOthersStillArrive) {
    ftp.refusedPaths = {"www/spring_games.html", "www/spring_statkey.html"};
    // The disconnect error has a message of its own but is not counted as a file: two refusals
    // give "2 of 8", and 8 - 2 = 6 files arrive.
    ftp.refuseDisconnect = true;
    EXPECT_EQ(post(), PostingOutcome::FilesFailed);
    EXPECT_EQ(stores(), prefixed("www/", kAllFiles));
    EXPECT_EQ(ftp.files.size(), kAllFiles.size() - 2);
    EXPECT_TRUE(ftp.files.count("www/spring_style.css"));
    // The closing message counts and names the files that did not arrive.
    EXPECT_EQ(shown, (Strings{"Failure: Scoreboard Upload Failed", "Failure: Stat Key Upload Failed",
                              "Failure: Disconnect Error",
                              "Failure: 2 of 8 files were not posted: www/spring_games.html, "
                              "www/spring_statkey.html"}));
}

TEST_F(WebPosting, EveryUploadHasItsOwnFailureMessage) {
    const Strings messages = {
        "Team Standings Upload Failed", "Individual Standings Upload Failed",
        "Scoreboard Upload Failed",     "Team Detail Upload Failed",
        "Individual Detail Upload Failed", "Round Reports Upload Failed",
        "Stat Key Upload Failed",       "Style Sheet Upload Failed"};
    // No post has run yet, so the directory is still "www" and is joined to the name directly,
    // giving "wwwspring_standings.html" for the first file.
    const std::vector<PostingUpload> uploads = postingUploads(t.format, "out/", true);
    // This has to stop the test on a mismatch, because the loop indexes messages and kAllFiles
    // with the same i.
    ASSERT_EQ(uploads.size(), messages.size());
    for (size_t i = 0; i < uploads.size(); ++i) {
        EXPECT_EQ(uploads[i].localPath, "out/" + kAllFiles[i]);
        EXPECT_EQ(uploads[i].remotePath, "www" + kAllFiles[i]); // the rule not yet applied
        EXPECT_EQ(uploads[i].failureText, messages[i]);
    }
}

TEST_F(WebPosting, OnlyTheSwitchedOnFilesGo) {
    TourneyFormat& f = t.format;
    // Team standings is not among the switches cleared here and is the one file that still goes.
    f.includeIndividualStandings = f.includeScoreboard = f.includeTeamDetail = 0;
    f.includeIndividualDetail = f.includeRoundReports = f.includeStatKey = 0;
    f.useStyleSheet = 0;
    EXPECT_EQ(post(), PostingOutcome::Completed);
    EXPECT_EQ(stores(), Strings{"www/spring_standings.html"});
}

TEST_F(WebPosting, TheSlashRuleAndTheDirectory) {
    // With the rule on, "www" becomes "www/" and the first file goes to
    // "www/spring_standings.html"; with it off, the same directory gives
    // "wwwspring_standings.html". An empty directory stays empty even with the rule on, so the
    // remote names are bare file names and do not start with a slash.
    const struct {
        int32_t alwaysSlash;
        std::string directory;
        std::string after;
        std::string mkd; // empty: no MKD sent
        std::string firstRemote;
    } cases[] = {
        {1, "www", "www/", "www/", "www/spring_standings.html"},
        {1, "www/", "www/", "www/", "www/spring_standings.html"},
        {1, "/pub/site", "/pub/site/", "/pub/site/", "/pub/site/spring_standings.html"},
        {0, "www", "www", "www", "wwwspring_standings.html"},
        {0, "www/", "www/", "www/", "www/spring_standings.html"},
        {1, "", "", "", "spring_standings.html"},
        {0, "", "", "", "spring_standings.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alwaysSlash) + " '" + c.directory + "'");
        // Both settings are needed on every pass, because a post writes the adjusted directory
        // back into the format.
        t.format.ftpAlwaysSlash = c.alwaysSlash;
        t.format.ftpDirectory = c.directory;
        ftp.requests.clear();
        EXPECT_EQ(post(), PostingOutcome::Completed);
        EXPECT_EQ(t.format.ftpDirectory, c.after);
        // Entry 1 follows the connect line. For an empty directory it must already be the first
        // STOR, which proves that no MKD was sent.
        EXPECT_EQ(ftp.requests[1], c.mkd.empty() ? "STOR " + c.firstRemote : "MKD " + c.mkd);
        EXPECT_EQ(stores().front(), c.firstRemote);
    }
}

TEST_F(WebPosting, APageThatCouldNotBeWrittenIsNotUploadedFromAnOlderFile) {
    // A folder where the scoreboard should go: the page cannot be written, and an older
    // style sheet copy lies in the folder while the sheet to copy is missing.
    fs::create_directory(folder.path() / "spring_games.html");
    writeBytes(folder.path() / "spring_style.css", "old");
    t.format.styleSheetFile = sheet / "missing.css";
    // The choice is set along with the file. Without a choice the sheet would be left out quietly
    // and not be reported as failed.
    t.styleSheetChosen = t.format.styleSheetFile;

    EXPECT_EQ(post(), PostingOutcome::FilesFailed);
    EXPECT_FALSE(ftp.files.count("www/spring_games.html"));
    EXPECT_FALSE(ftp.files.count("www/spring_style.css"));
    EXPECT_EQ(ftp.files.size(), kAllFiles.size() - 2);
    EXPECT_EQ(shown, (Strings{"Failure: Scoreboard Upload Failed",
                              "Failure: Style Sheet Upload Failed",
                              "Failure: 2 of 8 files were not posted: www/spring_games.html, "
                              "www/spring_style.css"}));
    // Entry 0 belongs to the scoreboard message, the first one shown, and its detail has to name
    // the page that could not be written.
    EXPECT_NE(details[0].find("spring_games.html"), std::string::npos);
}

// The style sheet a tournament file names is a file of this machine: without the user's
// choice it is neither copied nor uploaded, and an older copy in the folder stays unsent.
TEST_F(WebPosting, AStyleSheetGoesOnlyWhenTheUserChoseIt) {
    writeBytes(folder.path() / "spring_style.css", "old");
    t.styleSheetChosen.clear();
    EXPECT_EQ(post(), PostingOutcome::Completed);
    // end() - 1 drops the style sheet, so seven files are expected. The outcome is still
    // Completed, since a file left out on purpose is not a failed one.
    EXPECT_EQ(stores(), prefixed("www/", Strings(kAllFiles.begin(), kAllFiles.end() - 1)));
    EXPECT_EQ(readBytes(folder.path() / "spring_style.css"), "old");
    EXPECT_EQ(shown, Strings{"Completed: Posting to the web is complete"});
}

// File names that would leave the folder: a page's name gives way to its default; a base
// name that does not end in a plain file name stops the post at its settings message.
TEST_F(WebPosting, FileNamesThatLeaveTheFolderAreNotUsed) {
    t.format.teamStandingsFile = "/../../victim.txt";
    t.format.statKeyFile = "javascript:alert(1)//";
    EXPECT_EQ(post(), PostingOutcome::Completed);
    // The full list still holds, so the defaults for these two pages are the names in kAllFiles;
    // the count below shows that nothing else was written to the folder.
    EXPECT_EQ(stores(), prefixed("www/", kAllFiles));
    EXPECT_EQ(filesIn(folder.path()).size(), kAllFiles.size());

    // The bases differ in kind: the last part is "..", the last part is empty, there is a line
    // break inside, and there is a colon without a path.
    for (const char* base : {"C:\\Web\\..", "web/", "x\ny", "mailto:me"}) {
        SCOPED_TRACE(base);
        t.format.ftpBaseName = base;
        ftp.requests.clear();
        shown.clear();
        EXPECT_EQ(post(), PostingOutcome::SettingsMissing);
        // The post stops before connecting, so not even a connect line is logged.
        EXPECT_TRUE(ftp.requests.empty());
        EXPECT_EQ(shown, Strings{"Failure: Please enter FTP settings under Settings->FTP"});
    }
}

TEST_F(WebPosting, CancelStopsTheUploadsAndDisconnectsWithoutAWord) {
    // The third file is not stored once the cancel is seen, yet the session is still closed with
    // QUIT and neither a completion nor a failure is shown.
    ftp.cancelAfterStores = 2;
    EXPECT_EQ(post(), PostingOutcome::Cancelled);
    EXPECT_EQ(ftp.files.size(), 2u);
    EXPECT_EQ(ftp.requests.back(), "QUIT");
    EXPECT_TRUE(shown.empty());
}

// A CA, known hosts or key file that the settings name reaches the session only when the
// director chose it on this machine; without its key file an SFTP login needs the password.
TEST_F(WebPosting, PathsTheDirectorDidNotChooseAreLeftOut) {
    TourneyFormat& f = t.format;
    f.ftpsCaFile = "/etc/shadow";
    f.sftpKnownHostsFile = "~/.ssh/authorized_keys";
    f.sftpKeyFile = "/dev/zero";
    for (const int32_t protocol : {kProtocolSftp, kProtocolFtps}) {
        f.postingProtocol = protocol;
        ftp.securities.clear();
        EXPECT_EQ(post(), PostingOutcome::Completed);
        ASSERT_EQ(ftp.securities.size(), 1u);
        EXPECT_EQ(ftp.securities[0].caFile, "");
        EXPECT_EQ(ftp.securities[0].knownHostsFile, "");
        EXPECT_EQ(ftp.securities[0].keyFile, "");
    }
    f.postingProtocol = kProtocolSftp;
    f.ftpPassword.clear(); // by key, it would need none
    shown.clear();
    EXPECT_EQ(post(), PostingOutcome::SettingsMissing);
    EXPECT_EQ(shown, Strings{"Failure: Please enter FTP settings under Settings->FTP"});

    t.postingPathsChosen.keyFile = "/home/director/.ssh/id_ed25519"; // chosen for another path
    EXPECT_EQ(post(), PostingOutcome::SettingsMissing);
    choosePostingPaths(t);
    ftp.securities.clear();
    EXPECT_EQ(post(), PostingOutcome::Completed);
    ASSERT_EQ(ftp.securities.size(), 1u);
    EXPECT_EQ(ftp.securities[0].keyFile, "/dev/zero");
    EXPECT_EQ(ftp.securities[0].knownHostsFile, "~/.ssh/authorized_keys");
}

// Names that would make a hidden file, a file named after its extension alone, or one file of
// two pages stop the post before anything is written or sent.
TEST_F(WebPosting, PageNamesThatHideOrShareAFileAreRefused) {
    const struct {
        std::string base;
        std::string TourneyFormat::*page;
        std::string name;
        std::string message;
    } cases[] = {
        {"league", &TourneyFormat::teamStandingsFile, ".dat",
         "The Team Standings file name '.dat' has no name before its extension, so the page "
         "would be named 'league.dat'. Choose a name such as '_standings.html' under "
         "Settings->Reports."},
        {".bash", &TourneyFormat::statKeyFile, "rc",
         "The Base File Name '.bash' starts with a dot, so every page would be a hidden file "
         "(such as a program's settings). Choose a name such as 'spring' under Settings->FTP."},
        {"C:\\Web\\.profile", &TourneyFormat::statKeyFile, "", ""},
        {"spring", &TourneyFormat::scoreboardFile, "_standings.html",
         "Two files of the post would both be named 'spring_standings.html': the Team "
         "Standings file name and the Scoreboard file name give the same name. Give each page "
         "a name of its own under Settings->Reports."},
        {"spring", &TourneyFormat::statKeyFile, "_style.css",
         "Two files of the post would both be named 'spring_style.css': the Stat Key file name "
         "and the copy of the style sheet give the same name. Give each page a name of its own "
         "under Settings->Reports."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base + " " + c.name);
        Tournament original = t;
        t.format.ftpBaseName = c.base;
        t.format.*c.page = c.name;
        shown.clear();
        EXPECT_EQ(post(), PostingOutcome::NamesRefused);
        if (!c.message.empty()) {
            EXPECT_EQ(shown, Strings{"Failure: " + c.message});
        }
        EXPECT_EQ(ftp.sessionsOpened, 0);
        EXPECT_TRUE(filesIn(folder.path()).empty());
        t = original;
    }
    // A page switched off may share a name: it is not written.
    t.format.scoreboardFile = "_standings.html";
    t.format.includeScoreboard = 0;
    EXPECT_EQ(post(), PostingOutcome::Completed);
}

// Without a folder of the caller's, the pages go to a private temporary folder that is gone
// afterwards, whatever happens to the connection; the working folder is never written to.
TEST_F(WebPosting, WithoutAFolderThePagesGoThroughATemporaryFolderOfTheirOwn) {
    ScratchFolder temporary;
    ScratchFolder working;
    std::optional<ScopedVariable> temporaryFolder;
    temporaryFolder.emplace("TMPDIR", temporary.path().string());
    const fs::path previousWorking = fs::current_path();
    fs::current_path(working.path());
    writeBytes(working.path() / "spring_standings.html", "mine");

    PostingHooks hooks;
    hooks.show = [this](const PostingMessage& m) { shown.push_back(m.caption + ": " + m.text); };
    EXPECT_EQ(postToWeb(t, "", ftp.factory(), hooks), PostingOutcome::Completed);
    EXPECT_EQ(ftp.files.size(), kAllFiles.size());
    EXPECT_NE(ftp.files.at("www/spring_standings.html"), "mine");
    ftp.refuseConnect = true;
    EXPECT_EQ(postToWeb(t, "", ftp.factory(), hooks), PostingOutcome::ConnectionFailed);

    fs::current_path(previousWorking);
    temporaryFolder.reset();
    EXPECT_TRUE(fs::is_empty(temporary.path()));
    EXPECT_EQ(filesIn(working.path()).size(), 1u);
    EXPECT_EQ(readBytes(working.path() / "spring_standings.html"), "mine");
}

// A file from elsewhere whose posting block names the director's authorized keys as its known
// hosts file, a device as its key and a secret as its CA file: the block loads and saves as
// it came, and a post reads none of them (nor writes a page named after its extension).
TEST(WebPostingHostileFile, ItsPathsAreKeptButNotUsedAndItsPageNamesAreRefused) {
    const std::string fixture = VELK_TEST_DATA "/hostile_posting.tournament";
    Expected<Loaded> loaded = loadTournament(fixture, Tournament{});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Tournament& t = loaded->tournament;
    EXPECT_EQ(t.format.sftpKnownHostsFile, "~/.ssh/authorized_keys");
    EXPECT_EQ(t.format.sftpKeyFile, "/dev/zero");
    EXPECT_EQ(t.format.ftpsCaFile, "/etc/shadow");
    const ConnectionSecurity security = postingSecurity(t);
    EXPECT_EQ(security.knownHostsFile, "");
    EXPECT_EQ(security.keyFile, "");
    EXPECT_EQ(security.caFile, "");
    EXPECT_TRUE(postingNeedsPassword(t));
    ASSERT_EQ(unchosenPostingPaths(t).size(), 2u); // over SFTP the CA file is not read
    EXPECT_EQ(unchosenPostingPaths(t)[0]->chosen, &PostingPaths::knownHostsFile);
    EXPECT_EQ(unchosenPostingPaths(t)[1]->chosen, &PostingPaths::keyFile);

    const ScratchFolder folder;
    ASSERT_TRUE(writeTournament(t, folder / "again.dat").ok());
    EXPECT_EQ(readBytes(folder / "again.dat"), readBytes(fixture));

    RecordingFtp ftp;
    t.format.ftpPassword = "typed";
    std::vector<std::string> shown;
    PostingHooks hooks;
    hooks.show = [&shown](const PostingMessage& m) { shown.push_back(m.text); };
    EXPECT_EQ(postToWeb(t, folder / "", ftp.factory(), hooks), PostingOutcome::NamesRefused);
    EXPECT_EQ(ftp.sessionsOpened, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("'league.dat'"), std::string::npos) << shown[0];
}

// Both separators count, even mixed: in "web\2026/spring open" the last one is the slash, which
// leaves "spring open" with its blank. A trailing separator leaves an empty name.
TEST(WebPostingNames, TheLocalBaseIsTheBaseNameWithoutItsFolders) {
    const std::pair<std::string, std::string> cases[] = {
        {"spring", "spring"},
        {"C:\\Web\\spring", "spring"},
        {"/home/director/web/spring", "spring"},
        {"web\\2026/spring open", "spring open"},
        {"C:\\Web\\", ""},
    };
    for (const auto& [setting, base] : cases) EXPECT_EQ(postingLocalBase(setting), base) << setting;
}

// With a manifest of what the server holds, a post sends only the files whose bytes changed:
// none at all (and no connection) when nothing did; a file that did not arrive is sent again.
TEST_F(WebPosting, WithAManifestOnlyTheChangedFilesAreSent) {
    PostingManifest manifest;
    EXPECT_EQ(post(&manifest), PostingOutcome::Completed);
    EXPECT_EQ(stores(), prefixed("www/", kAllFiles));
    EXPECT_EQ(manifest.files.size(), kAllFiles.size());
    EXPECT_EQ(manifest.files.count("ftp://director@ftp.example.org/www/spring_standings.html"), 1u);
    EXPECT_EQ(manifest.last.files, kAllFiles.size());
    EXPECT_EQ(manifest.last.sent, kAllFiles.size());
    EXPECT_EQ(manifest.last.bytesSent, manifest.last.bytes);

    ftp.requests.clear();
    shown.clear();
    EXPECT_EQ(post(&manifest), PostingOutcome::Completed);
    EXPECT_TRUE(ftp.requests.empty()); // not even a connection
    EXPECT_EQ(shown, Strings{"Completed: The server has every page as it is: nothing was sent"});
    EXPECT_EQ(manifest.last.sent, 0u);

    // A score corrected: the pages that show it change; the players' pages, the stat key and
    // the style sheet do not.
    t.games[0].scoreA += 10;
    ftp.requests.clear();
    ftp.refusedPaths = {"www/spring_games.html"};
    shown.clear();
    EXPECT_EQ(post(&manifest), PostingOutcome::FilesFailed);
    EXPECT_EQ(stores(), (Strings{"www/spring_standings.html", "www/spring_games.html",
                                 "www/spring_teamdetail.html", "www/spring_rounds.html"}));
    EXPECT_EQ(manifest.last.sent, 3u);
    EXPECT_LT(manifest.last.bytesSent, manifest.last.bytes);
    EXPECT_EQ(manifest.files.count("ftp://director@ftp.example.org/www/spring_games.html"), 0u);

    ftp.requests.clear();
    ftp.refusedPaths.clear();
    EXPECT_EQ(post(&manifest), PostingOutcome::Completed);
    EXPECT_EQ(stores(), Strings{"www/spring_games.html"});

    // Another server holds none of them.
    t.format.ftpHost = "ftp.example.net";
    ftp.requests.clear();
    EXPECT_EQ(post(&manifest), PostingOutcome::Completed);
    EXPECT_EQ(stores().size(), kAllFiles.size());
}

TEST(PostingManifest, WrittenAndReadBackWithDamagedLinesLeftOut) {
    PostingManifest manifest;
    manifest.files["sftp://dir@host:2222/www/a b\tc.html"] = "0123456789abcdef0123456789abcdef";
    manifest.files["ftp://x@y/z.css"] = "ffffffffffffffffffffffffffffffff";
    const std::string text = serializePostingManifest(manifest);
    EXPECT_EQ(parsePostingManifest(text).files, manifest.files);
    EXPECT_EQ(parsePostingManifest(text + "nothing\r\nabc\tftp://x@y/w\r\n").files,
              manifest.files);
    EXPECT_TRUE(parsePostingManifest("another file\r\n").files.empty());
    EXPECT_EQ(postingManifestPath("/day/spring.dat"), "/day/spring.dat.posted");
    EXPECT_EQ(postingTallyText({8, 6, 456789, 123456}), "6 of 8 files sent (123,456 of 456,789 bytes)");
}

} // namespace
} // namespace velk::testing
