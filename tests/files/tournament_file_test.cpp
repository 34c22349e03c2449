/*
 * Checks that tournament files are written and read back without loss, that older or unusual files
 * still load, and that text which is no tournament file is refused. Most tests take a Tournament
 * through serializeTournament, alter single lines by index, and parse the result; others go
 * through writeTournament and loadTournament in a folder made for the test. The format is
 * positional: team count, teams, game count, games of 129 lines, then the settings and further
 * sections, so the index arithmetic here depends on that order. A load also takes the current
 * tournament, which supplies the values that are not stored in the file. expectedAfterLoad applies
 * those differences before expectSameTournament compares.
 */
#include "files/tournament_file.h"

#include "files/file_io.h"
#include "files/tournament_sections.h"
#include "model/number_text.h"
#include "synthetic_tournament.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velk {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    // Binary mode keeps the CRLF pairs as they are on every platform, which the byte-for-byte
    // comparisons need.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at CRLF and drops the pairs; joinLines puts them back. The text must end with CRLF, since
// the start of the next line is computed from the position of that pair.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Parses text that a test expects to be good. A failure is recorded without ending the test, as a
// fatal assertion cannot be used in a function that returns a value, and an empty tournament
// stands in so that the caller can go on. The name t.dat becomes the fileName of the result.
Tournament parsed(const std::string& text, const Tournament& current = Tournament{}) {
    Expected<Loaded> r = parseTournament(text, current, "t.dat");
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? std::move(r->tournament) : Tournament{};
}

// The text of an empty tournament with line k (1-based) of the settings section replaced.
std::string withSettingsLine(int k, const std::string& value) {
    auto lines = splitLines(serializeTournament(Tournament{}));
    lines[size_t(k) + 1] = value; // team count and game count come first
    return joinLines(lines);
}

// What a load gives back of a tournament that was saved: the values outside the file are
// those of the running program, and the report round range returns to all rounds.
Tournament expectedAfterLoad(Tournament t, const Tournament& current, const std::string& path) {
    // Copies from the running program into the expected value, not the other way round. Since t is
    // passed by value, the caller's tournament stays as it was saved.
    copyRuntimeSettings(current.format, t.format);
    t.format.showGetsNegs = 0;
    t.format.allRounds = t.format.roundsMin = t.format.roundsMax = 1;
    t.fileName = path;
    t.savedGameCount = int32_t(t.games.size());
    t.currentGame = t.currentTeam = 0;
    return t;
}

// Compares field by field, so a failure names the part that differs. Phases, scheduled games and
// the tournament's own extras are outside this comparison; EveryTextReadsBackHoweverLongItWas
// checks those itself.
void expectSameTournament(const Tournament& got, const Tournament& want) {
    EXPECT_EQ(got.format, want.format);
    EXPECT_EQ(got.teams, want.teams);
    EXPECT_EQ(got.teamDivision, want.teamDivision);
    EXPECT_EQ(got.teamExhibition, want.teamExhibition);
    EXPECT_EQ(got.divisionNames, want.divisionNames);
    EXPECT_EQ(got.questionValues, want.questionValues);
    EXPECT_EQ(got.packetNames, want.packetNames);
    EXPECT_EQ(got.fileName, want.fileName);
    EXPECT_EQ(got.savedGameCount, want.savedGameCount);
    // Fatal because the loop below indexes both lists. It leaves this helper only, and the calling
    // test continues.
    ASSERT_EQ(got.games.size(), want.games.size());
    for (size_t i = 0; i < got.games.size(); ++i) EXPECT_TRUE(got.games[i] == want.games[i]) << i;
}

// Gives each test an empty folder of its own and removes it afterwards, so a test may assume that
// the folder holds nothing but what it wrote.
class TournamentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. Leftovers of an earlier run under the same name are removed before the
        // folder is created.
        m_dir = fs::temp_directory_path() /
                ("velk-file-test-" + std::to_string(testing::testProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // FailedSaveKeepsTheOldFileAndTheUnsavedState takes write permission away from the folder.
        // Should that test end early, remove_all could not delete the entries unless the
        // permission came back first.
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST_F(TournamentFileTest, SmallFixtureLoadsAndSavesByteForByte) {
    const std::string fixture = VELK_TEST_DATA "/small_mode3.tournament";
    Expected<Loaded> r = loadTournament(fixture, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;

    EXPECT_EQ(t.teams, (std::vector<std::vector<std::string>>{{"Alpha", "Ann", "Bo"},
                                                              {"Beta", "Cy"}}));
    ASSERT_EQ(t.games.size(), 1u);
    const GameStats& g = t.games[0];
    EXPECT_EQ(g.gameId, "R1-A");
    EXPECT_EQ(g.scoreA, 185);
    EXPECT_EQ(g.bonusesHeardA, 20);
    EXPECT_EQ(g.bouncebacksHeardA, 2.0f);
    EXPECT_EQ(g.bonusPointsA, 170);
    EXPECT_EQ(g.bouncebackPointsA, 30);
    EXPECT_EQ(g.bonusesHeardB, 15);
    EXPECT_EQ(g.bouncebacksHeardB, 0.0f);
    EXPECT_EQ(g.overtime, 1);
    EXPECT_EQ(g.overtimeTossUpsA, 1);
    // Exact comparison works because the file holds six decimals: the parsed text and this literal
    // give the same double, which is not 1.0 / 3.0.
    EXPECT_EQ(g.gpB[1], 0.333333);
    EXPECT_EQ(g.gpA[2], 0.5);
    EXPECT_EQ(g.tossUpsA[2][1], 1);
    EXPECT_EQ(g.pointsA[1], 30);
    EXPECT_EQ(g.playerB[2], -1);
    const TourneyFormat& f = t.format;
    EXPECT_EQ(f.bonusMode, 3);
    EXPECT_EQ(f.trackPowerNeg, 1);
    EXPECT_EQ(f.sortPlayersByPPTUH, 0);
    EXPECT_EQ(f.warnRepeatedTeam, 1);
    EXPECT_EQ(f.warnRepeatedPlayer, 0);
    EXPECT_EQ(f.warnScoreMismatch, 1);
    EXPECT_EQ(f.warnNegativeTossUpsHeard, 1);
    EXPECT_EQ(f.gamesPlayedTotal, 4);
    EXPECT_EQ(f.includeStatKey, 1);
    EXPECT_EQ(f.standingsSort, 2);
    EXPECT_EQ(f.tournamentName, "Spring Open");
    EXPECT_EQ(f.ftpAlwaysSlash, 0);
    EXPECT_EQ(f.britishStyle, 1);
    EXPECT_EQ(f.styleSheetFile, "style.css");
    EXPECT_EQ(t.divisionNames, std::vector<std::string>{"North"});
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
    EXPECT_EQ(t.packetNames, (std::vector<std::string>{"Packet A", "Packet B"}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(t.fileName, fixture);
    EXPECT_EQ(t.savedGameCount, 1);

    // Saving what was loaded must reproduce the fixture exactly, so this also covers lines that no
    // check above looks at.
    EXPECT_EQ(serializeTournament(t), readFile(fixture));
}

TEST_F(TournamentFileTest, SaveThenLoadGivesBackEverySavedField) {
    for (int mode = 0; mode <= 4; ++mode) {
        Tournament t = testing::makeSyntheticTournament({12, 40, 6, mode});
        // These values are set to show what a load does not give back: the Gets/Negs switch and
        // the round range return to fixed values, and the password is not stored at all.
        t.format.showGetsNegs = 1;
        t.format.allRounds = 0;
        t.format.roundsMin = 3;
        t.format.roundsMax = 5;
        t.format.ftpPassword = "not in the file";
        t.format.printFontSize = 14;
        // Reset so that the check after the save proves writeTournament itself records the number
        // of saved games.
        t.savedGameCount = 0;
        // Modes 0 to 2 have no place for bouncebacks in their bonus lines. They are cleared before
        // saving, since the loaded games would otherwise differ from t.
        if (mode < 3)
            for (GameStats& g : t.games)
                g.bouncebacksHeardA = g.bouncebacksHeardB = 0, g.bouncebackPointsA =
                                                                 g.bouncebackPointsB = 0;
        const std::string file = path("roundtrip.dat");
        ASSERT_TRUE(writeTournament(t, file).ok());
        EXPECT_EQ(t.savedGameCount, 40);

        // The running program gets a font size other than the saved tournament's 14, so the
        // comparison shows which side a loaded value came from.
        Tournament current;
        current.format.printFontSize = 12;
        current.format.randomRounds = 9;
        Expected<Loaded> r = loadTournament(file, current);
        ASSERT_TRUE(r.ok()) << r.error();
        expectSameTournament(r->tournament, expectedAfterLoad(t, current, file));
        EXPECT_EQ(r->tournament.format.ftpPassword, "");
        // An empty password after loading would not be enough, as the loader might just ignore it;
        // the text itself must not contain it.
        EXPECT_EQ(readFile(file).find("not in the file"), std::string::npos);
    }
}

// A file whose settings name files outside the report folder opens with those settings
// back at their defaults, a message each; its style sheet stays named but not chosen.
TEST_F(TournamentFileTest, FileNameSettingsThatLeaveTheFolderAreReportedAndReplaced) {
    const Expected<Loaded> r =
        loadTournament(VELK_TEST_DATA "/hostile_settings.tournament", Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const TourneyFormat& f = r->tournament.format;
    const TourneyFormat defaults;
    // Four report file names and the base name for posting are replaced, which accounts for the
    // five notes expected below. The style sheet adds none.
    EXPECT_EQ(f.teamStandingsFile, defaults.teamStandingsFile);
    EXPECT_EQ(f.scoreboardFile, defaults.scoreboardFile);
    EXPECT_EQ(f.statKeyFile, defaults.statKeyFile);
    EXPECT_EQ(f.individualDetailFile, defaults.individualDetailFile);
    EXPECT_EQ(f.ftpBaseName, "");
    EXPECT_EQ(f.styleSheetFile, "/path/to/secret.txt");
    EXPECT_FALSE(r->tournament.styleSheetIsChosen());
    ASSERT_EQ(r->notes.size(), 5u);
    // rfind with position 0 can match at the start only, so this tests how the note begins without
    // fixing the rest of its wording.
    EXPECT_EQ(
        r->notes[0].rfind("The Team Standings file name '/some/folder/victim.txt' must be", 0),
        0u);
    // Control bytes from the file appear in the note as visible \x1B and \x07 text, so showing the
    // message cannot send them to a terminal.
    EXPECT_EQ(r->notes[2], "The Individual Detail file name '\\x1B]0;owned\\x07.html' must be a "
                           "plain file name: no folders ('/' or '\\'), not '.' or '..', no control "
                           "characters and no prefix such as 'http:'. '_playerdetail.html' is used "
                           "instead.");
    EXPECT_TRUE(
        loadTournament(VELK_TEST_DATA "/small_mode3.tournament", Tournament{})->notes.empty());
}

// The password typed for one login is not sent to the login another file names.
TEST_F(TournamentFileTest, APasswordStaysWithTheLoginItWasTypedFor) {
    Tournament t = testing::makeSyntheticTournament({4, 2, 3});
    t.format.ftpHost = "ftp.example.org";
    t.format.ftpUser = "director";
    const std::string file = path("login.dat");
    const struct {
        const char* host;
        const char* user;
        const char* kept;
    } cases[] = {
        {"ftp.example.org", "director", "s3cret"},
        {"evil.example.com", "director", ""},
        {"ftp.example.org", "collector", ""},
    };
    // The same file is rewritten with another login each time. The password survives only if both
    // host and user equal the pair stored with it; a change of either one empties it.
    for (const auto& c : cases) {
        t.format.ftpHost = c.host;
        t.format.ftpUser = c.user;
        ASSERT_TRUE(writeTournament(t, file).ok());
        Tournament current;
        current.format.ftpPassword = "s3cret";
        current.format.ftpPasswordHost = "ftp.example.org";
        current.format.ftpPasswordUser = "director";
        const Expected<Loaded> r = loadTournament(file, current);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->tournament.format.ftpPassword, c.kept) << c.host << " " << c.user;
    }
}

TEST_F(TournamentFileTest, BouncebackFiguresThePackedLineCannotHoldSurviveExactly) {
    Tournament t = testing::makeSyntheticTournament({4, 3, 3, kBonusAutoBouncebacks});
    t.games[0].bouncebacksHeardB = -0.5f;      // semi-automatic mode computes such figures
    t.games[1].bouncebacksHeardA = 3.3333333f;
    t.games[1].bonusPointsB = -20;              // a score below the toss-up points
    t.games[1].bouncebackPointsB = 10;
    t.games[2].bonusPointsA = 12345;            // past the packed range
    t.games[2].bouncebacksHeardB = 100;         // packs to 1000020: more than 6 digits
    t.games[2].bonusesHeardB = 20;
    const std::string text = serializeTournament(t);
    Tournament back = parsed(text);
    expectSameTournament(back, expectedAfterLoad(t, Tournament{}, "t.dat"));

    // Older readers stop before the exact figures and still see correct bonus figures.
    const auto lines = splitLines(text);
    // Each team takes five lines here: its line count, its name and three players. The first game
    // therefore begins at index 1 + 20 + 1 = 22.
    size_t game = 1 + 4 * 5 + 1; // team count, four teams of a name and three players, game count
    // Within a game, offsets 7 and 8 are side A's bonuses heard and bonus points, and 9 and 10 are
    // side B's. Where a bounceback figure does not fit the packed form, the line holds the bonus
    // figure alone.
    EXPECT_EQ(lines[game + 9], formatInt(t.games[0].bonusesHeardB));
    game += 129;
    EXPECT_EQ(lines[game + 7], formatInt(t.games[1].bonusesHeardA));
    EXPECT_EQ(lines[game + 10], "-20");
    game += 129;
    EXPECT_EQ(lines[game + 8], "12345");
    // This count does fit the arithmetic: 100 bouncebacks * 10000 + 20 bonuses.
    EXPECT_EQ(lines[game + 9], "1000020");
    EXPECT_NE(text.find(kExactBonusMarker), std::string::npos);

    // Whole counts keep the packed form alone.
    Tournament plain = testing::makeSyntheticTournament({4, 3, 3, kBonusAutoBouncebacks});
    EXPECT_EQ(serializeTournament(plain).find(kExactBonusMarker), std::string::npos);
}

// The connection settings of Post to Web follow every other section; a file without them
// (every file before them) posts over plain FTP and is saved again without them.
TEST_F(TournamentFileTest, PostingConnectionSettingsRoundTripAfterTheLastSection) {
    struct Case {
        int32_t protocol;
        const char* caFile;
        const char* knownHosts;
        const char* keyFile;
        // Whether the section must appear in the text. Plain FTP with three empty file names
        // leaves it out; another protocol, or a CA file even with FTP, brings it in.
        bool written;
    };
    const Case cases[] = {
        {kProtocolSftp, "", "", "", true},
        {kProtocolSftp, "", "/home/d/hosts", "/home/d/.ssh/id_ed25519", true},
        {kProtocolFtps, "/etc/velk/club-ca.pem", "", "", true},
        {kProtocolFtp, "", "", "", false},
        {kProtocolFtp, "ca.pem", "", "", true},
    };
    // The two modes cover files with and without the exact-figures section, so the posting section
    // is tried both after it and without it.
    for (const int mode : {int(kBonusAutoBouncebacks), 0}) {
        for (const Case& c : cases) {
            Tournament t = testing::makeSyntheticTournament({4, 3, 3, mode});
            // Half a bounceback has no packed form, which forces the exact-figures section into
            // this file.
            if (mode == kBonusAutoBouncebacks) t.games[1].bouncebacksHeardA = 0.5f;
            else clearBouncebacks(t.games); // the file has none to give back
            t.format.postingProtocol = c.protocol;
            t.format.ftpsCaFile = c.caFile;
            t.format.sftpKnownHostsFile = c.knownHosts;
            t.format.sftpKeyFile = c.keyFile;
            const std::string text = serializeTournament(t);
            EXPECT_EQ(text.find(kPostingConnectionMarker) != std::string::npos, c.written)
                << c.protocol << " " << c.caFile;
            expectSameTournament(parsed(text), expectedAfterLoad(t, Tournament{}, "t.dat"));
        }
    }
    // A new tournament posts encrypted; the same settings in a file without the section are FTP.
    EXPECT_EQ(Tournament{}.format.postingProtocol, kProtocolSftp);
    // parsed passes a new tournament as current, whose protocol is SFTP. Getting FTP back shows
    // that the missing section decides, not the current setting, and the second save must not add
    // the section.
    Tournament older = testing::makeSyntheticTournament({4, 3, 3, 0});
    older.format.postingProtocol = kProtocolFtp;
    const std::string olderText = serializeTournament(older);
    const Tournament back = parsed(olderText);
    EXPECT_EQ(back.format.postingProtocol, kProtocolFtp);
    EXPECT_EQ(serializeTournament(back), olderText);
}

TEST_F(TournamentFileTest, PostingConnectionSectionOfOtherWriters) {
    Tournament t = testing::makeSyntheticTournament({4, 3, 3, kBonusAutoBouncebacks});
    t.games[0].bouncebacksHeardB = -0.5f;
    // Plain FTP with no file names keeps the posting section out, so the text ends with the exact
    // figures and the test can add a posting section of its own making.
    const std::string exactOnly = [&] {
        Tournament ftp = t;
        ftp.format.postingProtocol = kProtocolFtp;
        return serializeTournament(ftp);
    }();
    // Five lines: the marker, the protocol number, then the CA file, the known hosts file and the
    // key file.
    const auto section = [](const std::string& protocol) {
        return std::string(kPostingConnectionMarker) + "\r\n" + protocol + "\r\nca\r\nhosts\r\nkey\r\n";
    };
    // A protocol number no protocol has reads as SFTP, never as the clear text of FTP.
    for (const std::string number : {"7", "-1", "x"}) {
        const Tournament back = parsed(exactOnly + section(number));
        EXPECT_EQ(back.format.postingProtocol, kProtocolSftp) << number;
        // An unknown protocol number does not discard the section; the file names after it are
        // still read.
        EXPECT_EQ(back.format.sftpKeyFile, "key");
    }
    // Either order of the two closing sections gives the same tournament.
    const std::string beforeExact = [&] {
        // The marker begins a line and the inserted section ends with CRLF, so both sections keep
        // whole lines when spliced here.
        const size_t at = exactOnly.find(kExactBonusMarker);
        return exactOnly.substr(0, at) + section("1") + exactOnly.substr(at);
    }();
    for (const std::string& text : {exactOnly + section("1"), beforeExact}) {
        const Tournament back = parsed(text);
        EXPECT_EQ(back.format.postingProtocol, kProtocolFtps);
        EXPECT_EQ(back.format.ftpsCaFile, "ca");
        EXPECT_EQ(back.format.sftpKnownHostsFile, "hosts");
        // The exact figures must be found whichever side of the posting section they are on.
        // Without them this count could not come back as -0.5.
        EXPECT_EQ(back.games[0].bouncebacksHeardB, -0.5f);
    }
}

TEST_F(TournamentFileTest, BouncebackPackingOfTheWorkedExample) {
    Tournament t;
    t.format.bonusMode = kBonusBouncebacks;
    GameStats g;
    g.bonusesHeardA = 20, g.bouncebacksHeardA = 2, g.bonusPointsA = 170, g.bouncebackPointsA = 30;
    t.games.push_back(g);
    const auto lines = splitLines(serializeTournament(t));
    // The bounceback figure is multiplied by 10000 and the bonus figure added: 2 * 10000 + 20 =
    // 20020 heard, and 30 * 10000 + 170 = 300170 points. With no teams, the game starts at index
    // 2, right after the two counts.
    EXPECT_EQ(lines[2 + 7], "20020");
    EXPECT_EQ(lines[2 + 8], "300170");
    const GameStats back = parsed(joinLines(lines)).games[0];
    EXPECT_EQ(back.bonusesHeardA, 20);
    EXPECT_EQ(back.bouncebacksHeardA, 2.0f);
    EXPECT_EQ(back.bonusPointsA, 170);
    EXPECT_EQ(back.bouncebackPointsA, 30);

    // In modes 0 to 2 the lines hold the bonus figures alone and bouncebacks read as 0.
    t.format.bonusMode = kBonusManual;
    // The tournament in memory still carries its bouncebacks; the mode alone keeps them out of the
    // text.
    const GameStats manual = parsed(serializeTournament(t)).games[0];
    EXPECT_EQ(manual.bonusesHeardA, 20);
    EXPECT_EQ(manual.bouncebacksHeardA, 0.0f);
    EXPECT_EQ(manual.bouncebackPointsA, 0);
}

TEST_F(TournamentFileTest, GamesPlayedKeepSixSignificantDigits) {
    Tournament t;
    GameStats g;
    g.playerA[1] = 0;
    g.gpA[1] = 1.0 / 3.0;
    t.games.push_back(g);
    const std::string text = serializeTournament(t);
    // The CRLF on both sides makes this match a whole line, so a longer number such as 0.3333333
    // would not pass.
    EXPECT_NE(text.find("\r\n0.333333\r\n"), std::string::npos);
    EXPECT_EQ(parsed(text).games[0].gpA[1], 0.333333);
}

TEST_F(TournamentFileTest, PackedSettingsLines) {
    const struct {
        int line;
        const char* value;
        int gamesPlayedTotal, statKey, slash, british, powerNeg, byPpth;
    } cases[] = {
        {14, "40001", 4, 1, 1, 0, 0, 0},
        {14, "1", 4, 1, 1, 0, 0, 0},
        {14, "50000", 5, 0, 1, 0, 0, 0},
        {14, "", 4, 0, 1, 0, 0, 0},
        {23, "0", 0, 0, 0, 0, 0, 0},
        {23, "1", 0, 0, 1, 0, 0, 0},
        {23, "2", 0, 0, 0, 1, 0, 0},
        {23, "3", 0, 0, 1, 1, 0, 0},
        {23, "7", 0, 0, 1, 0, 0, 0},
        {3, "1", 0, 0, 0, 0, 1, 0},
        {3, "3", 0, 0, 0, 0, 1, 0},
        {6, "1", 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const Tournament t = parsed(withSettingsLine(c.line, c.value));
        SCOPED_TRACE(std::to_string(c.line) + " = " + c.value);
        // A case is checked only for the settings its own line carries; its other columns are
        // fillers.
        if (c.line == 14) {
            EXPECT_EQ(t.format.gamesPlayedTotal, c.gamesPlayedTotal);
            EXPECT_EQ(t.format.includeStatKey, c.statKey);
        }
        if (c.line == 23) {
            EXPECT_EQ(t.format.ftpAlwaysSlash, c.slash);
            EXPECT_EQ(t.format.britishStyle, c.british);
        }
        if (c.line == 3) {
            EXPECT_EQ(t.format.trackPowerNeg, c.powerNeg);
        }
        if (c.line == 6) {
            EXPECT_EQ(t.format.sortPlayersByPPTUH, c.byPpth);
        }
    }
}

// The flags weigh 128, 64, 32, 16, 8, 4 and 2, in the order of the array. Each weight that still
// fits is subtracted and its flag set: 162 gives 128 + 32 + 2. For 300 every weight fits in turn,
// so all seven are set, where a bit test would find only 32, 8 and 4. Values below 2, negative
// ones included, set nothing.
TEST_F(TournamentFileTest, WarningMaskIsDecodedGreedily) {
    const struct {
        const char* mask;
        std::array<int, 7> flags;
    } cases[] = {
        {"162", {1, 0, 1, 0, 0, 0, 1}},
        {"254", {1, 1, 1, 1, 1, 1, 1}},
        {"0", {0, 0, 0, 0, 0, 0, 0}},
        {"1", {0, 0, 0, 0, 0, 0, 0}},
        {"-5", {0, 0, 0, 0, 0, 0, 0}},
        {"300", {1, 1, 1, 1, 1, 1, 1}},
        {"12", {0, 0, 0, 0, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        const TourneyFormat f = parsed(withSettingsLine(7, c.mask)).format;
        const std::array<int, 7> got{f.warnRepeatedTeam,      f.warnRepeatedPlayer,
                                     f.warnScoreMismatch,     f.warnGamesPlayedExceed,
                                     f.warnPointsPerBonus,    f.warnBonusWithoutHeard,
                                     f.warnNegativeTossUpsHeard};
        EXPECT_EQ(got, c.flags) << c.mask;
    }
}

TEST_F(TournamentFileTest, OlderFilesWithoutTheTrailingSections) {
    Tournament t;
    t.teams = {{"A"}, {"B"}, {"C"}};
    // Deliberately shorter than the team list: the teams without an entry must come back as -1.
    t.teamDivision = {2};
    t.divisionNames = {"x", "y", "z"};
    t.packetNames = {"P"};
    t.teamExhibition = {1, 1, 1};
    auto lines = splitLines(serializeTournament(t));
    const size_t settings = 1 + 3 * 2 + 1;
    lines[settings + 2] = "1"; // trackPowerNeg without the exhibition marker
    lines[settings + 5] = "0"; // no packet names marker
    const Tournament back = parsed(joinLines(lines));
    EXPECT_EQ(back.format.trackPowerNeg, 1);
    EXPECT_EQ(back.teamDivision, (std::vector<int32_t>{2, -1, -1}));
    // The exhibition lines are still in the text, but without their marker they are not read, and
    // each team falls back to 0.
    EXPECT_EQ(back.teamExhibition, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(back.packetNames.empty());

    // A file that ends after the settings: no divisions, values all 0.
    const Tournament cut = parsed(joinLines(std::vector<std::string>(lines.begin(),
                                                                     lines.begin() + long(settings) + 31)));
    // The slice keeps 31 settings lines and nothing after them. The teams are still there, so each
    // one needs a division entry of -1.
    EXPECT_TRUE(cut.divisionNames.empty());
    EXPECT_EQ(cut.teamDivision, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(cut.questionValues, (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(TournamentFileTest, EmptyAndDamagedText) {
    // A file that ends after its game count: every line after it reads as its default.
    const Tournament empty = parsed("0\r\n0\r\n");
    EXPECT_TRUE(empty.teams.empty());
    EXPECT_EQ(empty.format.standingsSort, 1);
    EXPECT_EQ(empty.format.gamesPlayedTotal, 4);
    EXPECT_EQ(empty.format.allRounds, 1);
    // An empty tournament as VELK saves it.
    EXPECT_TRUE(parsed(serializeTournament(Tournament{})).teams.empty());

    // A count far beyond what the file holds is no tournament file's.
    const Expected<Loaded> huge =
        parseTournament("2000000000\r\n5\r\nA\r\n", Tournament{}, "t.dat");
    EXPECT_FALSE(huge.ok());
    EXPECT_EQ(huge.error(), "t.dat is not a VELK tournament file. Reading stopped at line 4, past "
                            "the end of the file.");

    // Anything after the byte 0x1A is not part of the file: the 5 is no bonus setting.
    const Tournament stopped = parsed("1\r\n1\r\nOnly\r\n0\r\n\x1a" "5\r\n");
    EXPECT_EQ(stopped.teams.size(), 1u);
    EXPECT_TRUE(stopped.games.empty());
    EXPECT_EQ(stopped.format.bonusesTracked, 0);
}

TEST_F(TournamentFileTest, TextThatIsNoTournamentFileIsRefused) {
    const struct {
        const char* what;
        std::string text;
        size_t line;
        bool pastEnd;
    } cases[] = {
        {"no text at all", "", 1, true},
        {"a web page", "<HTML>\n<body>3</body>\n", 1, false},
        {"a negative team count", "-1\r\n0\r\n", 1, false},
        {"a count with text after it", "2 teams\r\n", 1, false},
        {"a team's count not a count", "2\r\n1\r\nA\r\nB\r\n", 4, false},
        {"a team's names past the end", "1\r\n3\r\nA\r\nAnn\r\n", 5, true},
        {"the game count past the end", "1\r\n1\r\nA\r\n", 4, true},
        {"the game count not a count", "0\r\nGames\r\n", 2, false},
        {"the end of text before the game count", "0\r\n\x1a" "0\r\n", 2, true},
    };
    for (const auto& c : cases) {
        // The path has a folder so that the message can be seen to use the last component alone,
        // x.dat.
        const Expected<Loaded> r = parseTournament(c.text, Tournament{}, "folder/x.dat");
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error(), "x.dat is not a VELK tournament file. Reading stopped at line " +
                                 std::to_string(c.line) +
                                 (c.pastEnd ? ", past the end of the file." : "."))
            << c.what;
    }

    // Open says so, naming the file as it was given.
    const std::string file = path("page.dat");
    // The unnamed stream is destroyed at the end of this statement, so the file is closed and
    // complete before it is loaded.
    std::ofstream(file, std::ios::binary) << "<HTML>\n";
    const Expected<Loaded> opened = loadTournament(file, Tournament{});
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "page.dat is not a VELK tournament file. Reading stopped at line 1.");
}

TEST_F(TournamentFileTest, LongNamesDoNotShiftTheLinesAfterThem) {
    Tournament t;
    t.teams = {{std::string(2000, 'L'), std::string(800, 'p')}};
    t.format.tournamentName = std::string(600, 'T');
    t.format.ftpHost = "host";
    const Tournament back = parsed(serializeTournament(t));
    EXPECT_EQ(back.teams, t.teams);
    EXPECT_EQ(back.format.tournamentName, t.format.tournamentName);
    // The host is a later setting than the long tournament name. Had that name been split over two
    // lines, some other text would stand here.
    EXPECT_EQ(back.format.ftpHost, "host");
}

// A text longer than a line may be is refused where it enters VELK; one that reaches the writer
// all the same is cut to the bound, so that the file opens again with everything in it.
TEST_F(TournamentFileTest, EveryTextReadsBackHoweverLongItWas) {
    // Exactly as long as a line may be, so it must come back uncut. This is the upper edge, next
    // to the text below that goes past it.
    const std::string bound(kLongestLine, 'b');
    // The bound falls inside the last character: it goes whole.
    const std::string over = std::string(kLongestLine - 1, 'o') + "\xc3\xa9 and more";
    // The two bytes of the last character would fill positions kLongestLine and kLongestLine + 1.
    // Cutting at the bound would leave half a character, so the expected text is one byte shorter
    // than the bound.
    const std::string cut(kLongestLine - 1, 'o');
    Tournament t;
    // The long text is put into team, division, packet, setting, game, phase, pool, schedule and
    // extra fields, since a single line over the bound could spoil the reading of those after it.
    t.teams = {{over, over}, {"B", bound}};
    t.teamDivision = {0, -1};
    t.teamExhibition = {0, 0};
    t.divisionNames = {over};
    t.packetNames = {over};
    TourneyFormat& f = t.format;
    f.tournamentName = f.ftpHost = f.ftpUser = f.ftpDirectory = over;
    f.ftpsCaFile = f.sftpKnownHostsFile = f.sftpKeyFile = over;
    GameStats g;
    g.teamA = 0, g.teamB = 1, g.round = 1;
    g.gameId = g.extras.notes = over;
    t.games = {g};
    t.phases = {{over, PhaseKind::Prelims, 1, 1, false, {{over, 1, {0, 1}}}}};
    t.scheduledGames = {{2, over, 0, 1, false}};
    t.extras.qbjFields = {{"info", over}};

    const Expected<Loaded> r = parseTournament(serializeTournament(t), Tournament{}, "t.dat");
    ASSERT_TRUE(r.ok()) << r.error();
    // The cut happens while writing, so the file that is read is an ordinary one and loading has
    // nothing to report.
    EXPECT_TRUE(r->notes.empty());
    const Tournament& back = r->tournament;
    EXPECT_EQ(back.teams, (std::vector<std::vector<std::string>>{{cut, cut}, {"B", bound}}));
    EXPECT_EQ(back.divisionNames, std::vector<std::string>{cut});
    EXPECT_EQ(back.packetNames, std::vector<std::string>{cut});
    for (const std::string* text : {&back.format.tournamentName, &back.format.ftpHost,
                                    &back.format.ftpUser, &back.format.ftpDirectory,
                                    &back.format.ftpsCaFile, &back.format.sftpKnownHostsFile,
                                    &back.format.sftpKeyFile})
        EXPECT_EQ(*text, cut);
    ASSERT_EQ(back.games.size(), 1u);
    EXPECT_EQ(back.games[0].gameId, cut);
    EXPECT_EQ(back.games[0].extras.notes, cut);
    const Phase phase{cut, PhaseKind::Prelims, 1, 1, false, {{cut, 1, {0, 1}}}};
    EXPECT_EQ(back.phases, std::vector<Phase>{phase});
    EXPECT_EQ(back.scheduledGames, (std::vector<ScheduledGame>{{2, cut, 0, 1, false}}));
    EXPECT_EQ(back.extras.qbjFields, (std::vector<std::pair<std::string, std::string>>{
                                         {"info", cut}}));
    // The longest text left is the one that was exactly at the bound.
    EXPECT_EQ(longestText(back)->size(), kLongestLine);
}

TEST_F(TournamentFileTest, BadGamesPlayedLineAbortsTheLoad) {
    Tournament t;
    t.games.push_back(GameStats{});
    auto lines = splitLines(serializeTournament(t));
    // Two counts and 17 game lines come before the rows, and the player index is the first line of
    // row 1, so its games played are at index 20.
    lines[2 + 17 + 1] = "abc"; // gpA of row 1
    Expected<Loaded> r = parseTournament(joinLines(lines), Tournament{}, "x");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "'abc' is not a valid floating point value");

    // A file that ends inside the games aborts at its first missing games-played line.
    Expected<Loaded> cut = parseTournament("0\r\n1\r\nG1\r\n", Tournament{}, "x");
    // Missing lines do not fail everywhere: settings fall back to defaults, and the whole numbers
    // between the game id and this point are let through. A games-played figure has no such
    // fallback.
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(cut.error(), "'' is not a valid floating point value");
}

TEST_F(TournamentFileTest, MissingFileIsAnErrorNotAnEmptyTournament) {
    Expected<Loaded> r = loadTournament(path("nowhere.dat"), Tournament{});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("nowhere.dat"), std::string::npos);
    // The message must give the reason as well as the name. The helper supplies the reason's
    // wording, which depends on the system.
    EXPECT_NE(r.error().find(testing::missingFileReason()), std::string::npos);
}

TEST_F(TournamentFileTest, FailedSaveKeepsTheOldFileAndTheUnsavedState) {
    Tournament t = testing::makeSyntheticTournament({4, 2, 3});
    const std::string file = path("keep.dat");
    {
        std::ofstream(file, std::ios::binary) << "old contents";
    }
    // Marks both games as unsaved. Each failed save below must leave the 0 in place, or the
    // program would take unsaved games for saved ones.
    t.savedGameCount = 0;

    const Status intoMissingFolder = writeTournament(t, path("no/such/folder/t.dat"));
    EXPECT_FALSE(intoMissingFolder.ok());
    EXPECT_NE(intoMissingFolder.error.find("no/such/folder"), std::string::npos);
    EXPECT_EQ(t.savedGameCount, 0);

    // Runs only where folder permissions are enforced; a superuser, for one, can write in spite of
    // them.
    if (testing::folderPermissionsHold()) {
        // Write permission is taken from the folder, not from keep.dat. The save must still fail,
        // which shows that it needs to create an entry in the folder and does not overwrite the
        // old file in place.
        fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(writeTournament(t, file).ok());
        EXPECT_EQ(t.savedGameCount, 0);
        fs::permissions(m_dir, fs::perms::owner_all);
    }
    const Status ontoFolder = writeTournament(t, m_dir.string());
    EXPECT_FALSE(ontoFolder.ok());
    // After all the failed attempts the earlier file must be intact, so a save may not touch its
    // target before the new contents are complete.
    EXPECT_EQ(readFile(file), "old contents");

    // The same tournament and path now succeed, so the failures above came from the targets and
    // not from the data.
    ASSERT_TRUE(writeTournament(t, file).ok());
    EXPECT_EQ(t.savedGameCount, 2);
    EXPECT_EQ(readFile(file), serializeTournament(t));
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename(), "keep.dat"); // no temporary file left behind
}

} // namespace
} // namespace velk

namespace velk {
namespace {

TEST(TournamentFileExactFigures, ABouncebackCountNoFloatHoldsIsSkipped) {
    Tournament t;
    t.format.bonusMode = kBonusAutoBouncebacks;
    GameStats g;
    g.bonusesHeardA = 12;
    g.bouncebacksHeardA = 1.5f; // goes to the exact-figures section
    t.games.push_back(g);
    std::string text = serializeTournament(t);
    const size_t at = text.find("\r\n1.5\r\n");
    ASSERT_NE(at, std::string::npos);
    // The pattern is 7 bytes long: 1.5 and a CRLF on each side. 1e300 is a valid double but far
    // above the largest float, about 3.4e38, so the entry cannot be stored and is skipped while
    // the load goes on.
    text.replace(at, 7, "\r\n1e300\r\n");

    Expected<Loaded> r = parseTournament(text, Tournament{}, "t.dat");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->tournament.games[0].bonusesHeardA, 12); // the packed line's figures stand
    // The packed line held the 12 bonuses alone because 1.5 did not fit it, so without the exact
    // entry the bouncebacks read as 0.
    EXPECT_EQ(r->tournament.games[0].bouncebacksHeardA, 0.0f);
    // Saving again gives a file that loads the same.
    const std::string again = serializeTournament(r->tournament);
    // With the entry gone the figures are whole numbers, and a further load and save must change
    // nothing.
    EXPECT_EQ(serializeTournament(parseTournament(again, Tournament{}, "t.dat")->tournament),
              again);
}

} // namespace
} // namespace velk
