/*
 * Checks how text in the second-generation layout becomes a Tournament, using fixture files on
 * disk and texts built line by line. gameLines builds one game, gen2Text joins a fixed roster, the
 * games and a trailer into CRLF text, and parseSecondGeneration reads the result;
 * importSecondGeneration does the same from a path. Both also take the current tournament, because
 * some settings are carried over from it while others are replaced or reset. Besides the
 * tournament, the result counts the games that were dropped and the player rows that were emptied.
 * The layout is positional, so the helpers must emit exact line counts for the later lines to be
 * read in place.
 */
#include "files/second_generation.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using Teams = std::vector<std::vector<std::string>>;

// A second-generation file: teams, games of 129 lines, the 12-line trailer.
std::string gen2Text(const std::vector<std::vector<std::string>>& games,
                     const std::vector<std::string>& trailer) {
    // The roster is fixed: Alpha has a line count of 2 (its name and Ann), Beta has 1 (its name
    // alone). Valid team indices are therefore 0 and 1, and the sole valid player index is 0 in
    // Alpha. The game count comes from the list, so it agrees with the lines that follow.
    std::string s =
        "2\r\n2\r\nAlpha\r\nAnn\r\n1\r\nBeta\r\n" + std::to_string(games.size()) + "\r\n";
    for (const auto& game : games)
        for (const auto& line : game)
            s += line + "\r\n";
    for (const auto& line : trailer)
        s += line + "\r\n";
    return s;
}

// 129 lines of one game between teams a and b, row 1 of each side naming the given players.
// Alpha has one player, Beta none.
std::vector<std::string> gameLines(const std::string& a, const std::string& b,
                                   const std::string& playerA = "0",
                                   const std::string& playerB = "-1") {
    // These 17 lines come before the player rows. With 8 rows of 14 lines they make 17 + 112 =
    // 129. Indices 7 and 8 are side A's bonuses heard and bonus points, the figures the bonus test
    // reads back.
    std::vector<std::string> l = {"G", a,    b,   "100", "90", "20", "1", "20020", "30",
                                  "2", "20", "0", "0",   "0",  "0",  "0", "0"};
    for (int k = 1; k <= 8; ++k) {
        const bool first = k == 1;
        // Each side takes seven lines of the row, beginning with the player index and games
        // played. An index of -1 marks an empty row, so rows 2 to 8 are empty on both sides.
        const std::vector<std::string> row = {first ? playerA : "-1", "1", "1", "0", "0", "0", "15",
                                              first ? playerB : "-1", "1", "0", "0", "0", "0", "0"};
        l.insert(l.end(), row.begin(), row.end());
    }
    return l;
}

// Index 1 is the bonus mode, here 4, and index 6 is the single line behind all seven warning
// switches.
const std::vector<std::string> kTrailer = {"1", "4", "1",  "1",  "0", "1",
                                           "1", "1", "20", "10", "0", "0"};

TEST(SecondGeneration, FixtureImports) {
    // The current tournament gets values that differ from what the import should produce, so the
    // checks below can tell a setting that was kept from one that was reset or read from the file.
    Tournament current;
    current.format.tournamentName = "Kept";
    current.format.ftpHost = "host";
    current.format.ftpUser = "user";
    current.format.ftpPassword = "secret";
    current.format.ftpDirectory = "/dir";
    current.format.ftpBaseName = "base";
    current.format.ftpAlwaysSlash = 0;
    current.format.britishStyle = 1;
    current.format.allRounds = 0;
    current.format.roundsMin = 2;
    current.format.roundsMax = 3;
    current.format.showGetsNegs = 1;
    current.format.includeStatKey = 1;
    current.format.useDivisions = 1;
    current.format.scoreboardFile = "_sb.html";
    current.format.styleSheetFile = "s.css";
    current.format.standingsSort = 4;
    current.format.tiebreakersInRecords = 1;
    current.packetNames = {"P"};
    current.fileName = "current.dat";
    current.divisionNames = {"D"};
    current.phases = {{"Prelims", PhaseKind::Prelims, 1, 5, false, {{"Pool", 1, {0, 1}}}}};

    const Expected<Imported> r =
        importSecondGeneration(VELK_TEST_DATA "/second_generation.velk2", current);
    // Fatal on purpose: the lines below read through r, which holds a tournament only on success.
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.teams, (Teams{{"Alpha", "Ann", "Bob"}, {"Beta", "Cy"}}));
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(r->droppedGames, 0);
    EXPECT_EQ(r->emptiedRows, 0);
    EXPECT_EQ(t.savedGameCount, 2);
    EXPECT_TRUE(t.divisionNames.empty());
    EXPECT_TRUE(t.phases.empty()); // its pools named the teams that were replaced
    // Division assignments are rebuilt to one entry per imported team, with -1 for a team in no
    // division.
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0}));

    const GameStats& g = t.games[0];
    EXPECT_EQ(g.gameId, "R1");
    EXPECT_EQ(g.scoreA, 210);
    EXPECT_EQ(g.round, 1);
    EXPECT_EQ(g.bonusesHeardA, 9);
    EXPECT_EQ(g.bonusPointsB, 70);
    EXPECT_EQ(g.playerA[2], 1);
    EXPECT_EQ(g.gpA[2], 0.5);
    EXPECT_EQ(g.tossUpsB[2][1], 1);
    EXPECT_EQ(g.pointsB[1], 35);
    EXPECT_EQ(g.playerB[2], -1);
    EXPECT_EQ(t.games[1].overtime, 1);
    EXPECT_EQ(t.games[1].overtimeTossUpsA, 1);
    EXPECT_EQ(t.games[1].tossUpsB[3][1], 1);

    const TourneyFormat& f = t.format;
    EXPECT_EQ(f.bonusesTracked, 1);
    EXPECT_EQ(f.bonusMode, 1);
    EXPECT_EQ(f.trackPowerNeg, 1);
    EXPECT_EQ(f.showGetsNegs, 0);
    EXPECT_EQ(f.trackLightning, 0);
    EXPECT_EQ(f.trackTossUpsHeard, 1);
    EXPECT_EQ(f.sortPlayersByPPTUH, 0); // read, then turned off
    EXPECT_EQ(f.warnRepeatedTeam, 1);
    EXPECT_EQ(f.warnNegativeTossUpsHeard, 1);
    EXPECT_EQ(f.includeRoundReports, 1);
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
    // Report settings do not carry over from current: the stat key goes from 1 to 0, the
    // scoreboard file from _sb.html to _games.html and the standings sort from 4 to 1.
    EXPECT_EQ(f.gamesPlayedTotal, 4);
    EXPECT_EQ(f.includeTeamStandings, 1);
    EXPECT_EQ(f.includeScoreboard, 1);
    EXPECT_EQ(f.includeStatKey, 0);
    EXPECT_EQ(f.useStyleSheet, 0);
    EXPECT_EQ(f.useDivisions, 0);
    EXPECT_EQ(f.ftpAlwaysSlash, 1);
    EXPECT_EQ(f.scoreboardFile, "_games.html");
    EXPECT_EQ(f.styleSheetFile, "");
    EXPECT_EQ(f.standingsSort, 1);
    EXPECT_EQ(f.tiebreakersInRecords, 0);
    // Left as they were.
    EXPECT_EQ(f.tournamentName, "Kept");
    EXPECT_EQ(f.ftpHost, "host");
    EXPECT_EQ(f.ftpUser, "user");
    EXPECT_EQ(f.ftpPassword, "secret");
    EXPECT_EQ(f.ftpDirectory, "/dir");
    EXPECT_EQ(f.ftpBaseName, "base");
    EXPECT_EQ(f.britishStyle, 1);
    EXPECT_EQ(f.allRounds, 0);
    EXPECT_EQ(f.roundsMin, 2);
    EXPECT_EQ(f.roundsMax, 3);
    EXPECT_EQ(t.packetNames, std::vector<std::string>{"P"});
    EXPECT_EQ(t.fileName, "current.dat");
}

TEST(SecondGeneration, TrailerSwitches) {
    // A nonzero number such as 7 switches the warnings on with the value 1, while 0 and an empty
    // line leave them off.
    const struct {
        const char* warning;
        int32_t set;
    } cases[] = {{"1", 1}, {"0", 0}, {"7", 1}, {"", 0}};
    for (const auto& c : cases) {
        auto trailer = kTrailer;
        trailer[6] = c.warning;
        const Expected<Imported> r = parseSecondGeneration(gen2Text({}, trailer), Tournament{});
        ASSERT_TRUE(r.ok()) << r.error();
        const TourneyFormat& f = r->tournament.format;
        // Pointers to members let one loop cover the seven flags, which must agree because one
        // trailer line sets them all.
        for (auto warn : {&TourneyFormat::warnRepeatedTeam, &TourneyFormat::warnRepeatedPlayer,
                          &TourneyFormat::warnScoreMismatch, &TourneyFormat::warnGamesPlayedExceed,
                          &TourneyFormat::warnPointsPerBonus, &TourneyFormat::warnBonusWithoutHeard,
                          &TourneyFormat::warnNegativeTossUpsHeard})
            EXPECT_EQ(f.*warn, c.set) << c.warning;
        EXPECT_EQ(f.sortPlayersByPPTUH, 0);
    }
}

TEST(SecondGeneration, BonusLinesArePlainFiguresWhateverTheMode) {
    const Expected<Imported> r =
        parseSecondGeneration(gen2Text({gameLines("0", "1")}, kTrailer), {});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->tournament.format.bonusMode, 4);
    const GameStats& g = r->tournament.games[0];
    // In the packed form of a tournament file, 20020 would mean 20 bonuses and 2 bouncebacks. Here
    // it must stay 20020 with no bouncebacks, although the trailer names mode 4.
    EXPECT_EQ(g.bonusesHeardA, 20020);
    EXPECT_EQ(g.bonusPointsA, 30);
    EXPECT_EQ(g.bouncebacksHeardA, 0.0f);
    EXPECT_EQ(g.bouncebackPointsA, 0);
}

TEST(SecondGeneration, IndicesThatNameNothing) {
    const struct {
        const char* name;
        std::vector<std::string> game;
        bool kept;
        int32_t playerA, playerB, emptied;
    } cases[] = {
        {"valid", gameLines("0", "1", "0", "-1"), true, 0, -1, 0},
        {"team past the list", gameLines("0", "2"), false, 0, 0, 0},
        {"negative team", gameLines("-1", "1"), false, 0, 0, 0},
        {"team line not a number", gameLines("x", "1"), true, 0, -1, 0}, // reads as team 0
        {"player past the roster", gameLines("0", "1", "1", "1"), true, -1, -1, 2},
        {"negative player", gameLines("0", "1", "-7", "-1"), true, -1, -1, 0},
        {"player line not a number", gameLines("0", "1", "?", "-1"), true, 0, -1, 0}, // player 0
    };
    // A team index outside the list drops the whole game, whereas a player index outside the
    // roster empties just that side of the row. Index 1 is past the end for Alpha's one player and
    // for Beta's none, hence two emptied rows. A negative player such as -7 becomes -1 without
    // being counted.
    for (const auto& c : cases) {
        const Expected<Imported> r = parseSecondGeneration(gen2Text({c.game}, kTrailer), {});
        ASSERT_TRUE(r.ok()) << c.name;
        const auto& games = r->tournament.games;
        ASSERT_EQ(games.size(), c.kept ? 1u : 0u) << c.name;
        EXPECT_EQ(r->droppedGames, c.kept ? 0 : 1) << c.name;
        EXPECT_EQ(r->emptiedRows, c.emptied) << c.name;
        // A dropped game leaves games empty, so there is no games[0] to look at.
        if (!c.kept) continue;
        EXPECT_EQ(games[0].playerA[1], c.playerA) << c.name;
        EXPECT_EQ(games[0].playerB[1], c.playerB) << c.name;
        EXPECT_EQ(r->tournament.savedGameCount, 1);
    }
}

TEST(SecondGeneration, BadGamesPlayedAborts) {
    const Expected<Imported> broken =
        importSecondGeneration(VELK_TEST_DATA "/second_generation_bad_real.velk2", Tournament{});
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), "'one' is not a valid floating point value");

    // No teams, three games announced, and the text ends after the first id. The missing number
    // lines are tolerated, but a missing games-played line reads as empty text and stops the
    // import.
    const Expected<Imported> cut = parseSecondGeneration("0\r\n3\r\nG\r\n", Tournament{});
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(cut.error(), "'' is not a valid floating point value");

    const Expected<Imported> missing = importSecondGeneration("/nonexistent/x.velk2", Tournament{});
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/x.velk2"), std::string::npos);
}

TEST(SecondGeneration, EmptyTextGivesAnEmptyTournament) {
    // Unlike parseTournament, which refuses empty text, this parser accepts it: counts and
    // question values read as 0, and the other settings take their defaults.
    const Expected<Imported> r = parseSecondGeneration("", Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->tournament.teams.empty());
    EXPECT_TRUE(r->tournament.games.empty());
    EXPECT_EQ(r->tournament.questionValues, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r->tournament.format.ftpAlwaysSlash, 1);
    EXPECT_EQ(r->tournament.format.gamesPlayedTotal, 4);
}

} // namespace
} // namespace velk
