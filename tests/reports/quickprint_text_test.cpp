/*
 * Checks the quick-print reports as the exact lines of fixed-width text the builders return: team
 * standings, individual standings and game results. Each test builds a small tournament in memory,
 * sets format switches, calls one builder and compares whole lines or character ranges, so a
 * change to a column width or heading breaks these expectations at once. Without a phase argument
 * a builder covers all games; the last test passes phase indices. The game results tests also hold
 * the builder to leaving the game list as it was.
 */
#include "reports/quickprint_text.h"

#include "model/text_columns.h"

#include "../stats/stats_fixtures.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::forfeitOf;
using testing::gameOf;
using testing::tournamentOf;
using Lines = std::vector<std::string>;

// Alpha finishes 3-1, the long-named team 1-1 and Bravo 1-3, so the sorted order (teams 0, 2, 1)
// differs from the order of entry. Idle has no game and must not get a row. The tests below rely
// on these records and on that order.
Tournament standingsFixture() {
    Tournament t = tournamentOf({"Alpha", "Bravo", "A team name of 25 letters", "Idle"});
    t.games = {gameOf(0, 1, 300, 100), gameOf(0, 2, 250, 200), gameOf(0, 1, 200, 150),
               gameOf(1, 0, 220, 210), gameOf(2, 1, 100, 90)};
    return t;
}

TEST(QuickPrintTeams, HeaderFollowsTheSettings) {
    Tournament t = standingsFixture();
    EXPECT_EQ(buildTeamStandingsText(t)[0],
              "#   Team               W  L  T   Pct   PPG  PAPG    Mrg  15  10  -5 ");
    t.format.trackTossUpsHeard = 1;
    t.format.trackPowerNeg = 1;
    t.format.trackLightning = 1;
    t.format.bonusesTracked = 1;
    t.format.bonusMode = kBonusBouncebacks;
    t.format.standingsSort = kSortRecordSchedule;
    // The settings above act together: SoS comes in between Mrg and 15, the other new columns
    // follow -5, so their order is checked along with their presence.
    EXPECT_EQ(buildTeamStandingsText(t)[0],
              "#   Team               W  L  T   Pct   PPG  PAPG    Mrg   SoS  15  10  -5 TUH  PPTH "
              "  P/N   G/N Ltng  BH BPts   P/B BBH BBPt  P/BB "); // a heading as wide as its cell is cut
    t.format.britishStyle = 1;
    // In British style the toss-ups-heard pair is headed SH and PPSH instead of TUH and PPTH.
    EXPECT_NE(buildTeamStandingsText(t)[0].find(" SH  PPSH "), std::string::npos);
}

TEST(QuickPrintTeams, RowsNumberTheWholeSortedList) {
    const Lines lines = buildTeamStandingsText(standingsFixture());
    ASSERT_EQ(lines.size(), 5u); // header, three teams with games, the closing space
    EXPECT_EQ(lines[1].substr(0, 4 + 18), "1   Alpha             ");
    // Columns 0-3 hold the number, 4-21 the name, and from 22 on wins, losses and ties take three
    // characters each.
    EXPECT_EQ(lines[1].substr(22, 9), " 3  1  0 ");
    EXPECT_EQ(lines[1].substr(31, 6), "0.750 "); // 3-1
    EXPECT_EQ(lines[2].substr(4, 18), "A team name of 25 "); // cut to 17 and a space
    EXPECT_EQ(lines.back(), " ");
}

TEST(QuickPrintTeams, DivisionTablesKeepTheNumbersOfTheWholeList) {
    Tournament t = standingsFixture();
    t.format.useDivisions = 1;
    t.divisionNames = {"East", "West"};
    // Alpha, first overall, goes to West and everyone else to East. East is printed first, yet its
    // rows keep the numbers 2 and 3, and Alpha is still 1 in West.
    t.teamDivision = {1, 0, 0, 0};
    const Lines lines = buildTeamStandingsText(t);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "East");
    EXPECT_EQ(lines[2].substr(0, 4), "2   ");
    EXPECT_EQ(lines[3].substr(0, 4), "3   ");
    EXPECT_EQ(lines[4], " ");
    EXPECT_EQ(lines[5], "West");
    EXPECT_EQ(lines[6], lines[1]); // the header again
    EXPECT_EQ(lines[7].substr(0, 9), "1   Alpha");
    EXPECT_EQ(lines[8], " ");
}

TEST(QuickPrintIndividuals, ColumnsAndDivisionCells) {
    Tournament t = tournamentOf({"Alpha", "Bravo"});
    t.teams[0].push_back("Ann Archer");
    t.teams[1].push_back("Bo Baker");
    t.teams[1].push_back("Bench Warmer");
    GameStats g = gameOf(0, 1, 300, 100);
    // Index 1 is the first player row of a game, and the value 0 stored there is the team's first
    // player. The first index of the toss-ups picks the value: Ann has 2 fifteens and 3 tens, 30 +
    // 30 = 60 points.
    g.playerA[1] = 0, g.gpA[1] = 1, g.tossUpsA[0][1] = 2, g.tossUpsA[1][1] = 3, g.pointsA[1] = 60;
    // Half a game played doubles the average: one ten and one -5 make 5 points, and 5 / 0.5 gives
    // 10.00 per game.
    g.playerB[1] = 0, g.gpB[1] = 0.5, g.tossUpsB[1][1] = 1, g.tossUpsB[2][1] = 1, g.pointsB[1] = 5;
    t.games = {g};
    t.format.useDivisions = 1;
    t.divisionNames = {"Open"};
    t.teamDivision = {0, 7}; // Bravo's division lies past the list
    const Lines lines = buildIndividualStandingsText(t);
    ASSERT_EQ(lines.size(), 3u); // the bench player did not play
    EXPECT_EQ(lines[0], "#   Player              Team           Div         GP  15  10  -5     Pts       PPG ");
    EXPECT_EQ(lines[1], "1   Ann Archer          Alpha          Open       1.0   2   3   0      60     60.00 ");
    EXPECT_EQ(lines[2], "2   Bo Baker            Bravo                     0.5   0   1   1       5     10.00 ");
}

TEST(QuickPrintIndividuals, AccentedNamesLineUp) {
    // The literal is split because a hex escape takes in every hex digit after it, and the c of
    // "cole" is one.
    Tournament t = tournamentOf({"Alpha", "\xC3\x89" "cole"}); // "École" in UTF-8
    t.teams[0].push_back("Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m");
    t.teams[1].push_back("Bo Baker");
    GameStats g = gameOf(0, 1, 300, 100);
    g.playerA[1] = 0, g.gpA[1] = 1, g.pointsA[1] = 60;
    g.playerB[1] = 0, g.gpB[1] = 1, g.pointsB[1] = 5;
    t.games = {g};
    const Lines lines = buildIndividualStandingsText(t);
    ASSERT_EQ(lines.size(), 3u);
    // Every row is as wide as the header in characters, and the team cells start together.
    for (const std::string& line : lines)
        EXPECT_EQ(shownWidth(line), shownWidth(lines[0])) << line;
    // The name cell is 20 characters wide. This name has 12 characters but 15 bytes, so padding by
    // bytes would leave 5 spaces instead of 8 and shift the team cell.
    const std::string zoe = "1   Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m        Alpha          ";
    const std::string bo = "2   Bo Baker            \xC3\x89" "cole          ";
    EXPECT_EQ(lines[1].substr(0, zoe.size()), zoe);
    EXPECT_EQ(lines[2].substr(0, bo.size()), bo);
}

TEST(QuickPrintGames, ResultsByRoundWithTiesForfeitsAndOvertime) {
    Tournament t = tournamentOf({"Alpha", "Bravo", "Charlie"});
    GameStats overtime = gameOf(2, 1, 210, 200, 2);
    overtime.overtime = 1;
    GameStats unscored = gameOf(0, 2, -1, 150, 2);
    GameStats forfeit = forfeitOf(1, 0);
    forfeit.round = 1;
    // Rounds are entered as 2, 1, 2, 1, 3, so the report has to group them itself. Within round 1
    // the tie stays ahead of the forfeit, as entered.
    t.games = {overtime, gameOf(0, 1, 150, 150, 1), unscored, forfeit, gameOf(0, 2, 1000, 12345, 3)};
    const std::vector<GameStats> before = t.games;
    t.format.includeRoundReports = 1;

    const Lines lines = buildGameResultsText(t);
    // The winner is named first whichever side it was on; the tie prints the second team first.
    // The game with a score of -1 has no line, and 12345 is cut to the four characters of its
    // cell.
    EXPECT_EQ(lines, (Lines{
                         "Round 1",
                         "Bravo                150    Alpha                150 Tie  ",
                         "Bravo defeats Alpha by forfeit",
                         "",
                         "Round 2",
                         "Charlie              210    Bravo                200 OT   ",
                         "",
                         "Round 3",
                         "Charlie             1234    Alpha               1000 ",
                     }));
    EXPECT_EQ(t.games, before);
    EXPECT_EQ(t.format.gameSortByRound, 1);

    // With the range narrowed to round 2 and round reports off, the heading and the blank lines go
    // too, leaving the bare result.
    t.format.allRounds = 0;
    t.format.roundsMin = t.format.roundsMax = 2;
    t.format.includeRoundReports = 0;
    EXPECT_EQ(buildGameResultsText(t),
              (Lines{"Charlie              210    Bravo                200 OT   "}));

    t.games.clear();
    EXPECT_TRUE(buildGameResultsText(t).empty());
}

// The worked tournament's playoff tables are checked line by line through velk-cli; here a
// phase without pools, and the other two reports of a phase.
TEST(QuickPrintPhases, APhaseWithoutPoolsIsOneTableAndTheOtherReportsCoverItsRounds) {
    Tournament t = testing::makeWorkedTournament();
    EXPECT_EQ(buildTeamStandingsText(t, kAllGames), buildTeamStandingsText(t));
    t.phases[1].pools.clear(); // the carried-over marks stay: all twelve teams played
    const Lines teams = buildTeamStandingsText(t, 1);
    // The header, twelve teams and the closing line of one space make 14.
    ASSERT_EQ(teams.size(), 14u);
    // rfind with position 0 tests only the start of the line, so a result of 0 means the line
    // begins with this text.
    EXPECT_EQ(teams.front().rfind("#   Team", 0), 0u);
    EXPECT_EQ(teams[1].rfind("1   Dogwood            5  0", 0), 0u);
    EXPECT_EQ(teams.back(), " ");

    // Aspen's player scores 30 in round 1 and 20 in round 6; the playoffs see round 6 only.
    t.teams[testing::Aspen].push_back("Ash");
    // Game 0 is in round 1 and game 30 in round 6. Three tens and two tens make 30 and 20 points:
    // 50 over two games is 25.00 overall, while the playoffs show 20 over one game.
    for (const auto& [game, tens] : {std::pair<size_t, int32_t>{0, 3}, {30, 2}}) {
        GameStats& g = t.games[game];
        ASSERT_EQ(g.teamA, testing::Aspen);
        g.playerA[1] = 0;
        g.gpA[1] = 1;
        g.tossUpsA[1][1] = tens;
        g.pointsA[1] = 10 * tens;
    }
    ASSERT_EQ(t.games[30].round, 6);
    const Lines all = buildIndividualStandingsText(t);
    const Lines playoffs = buildIndividualStandingsText(t, 1);
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(playoffs.size(), 2u);
    EXPECT_NE(all[1].find(" 50     25.00"), std::string::npos) << all[1];
    EXPECT_NE(playoffs[1].find(" 20     20.00"), std::string::npos) << playoffs[1];

    const std::vector<GameStats> before = t.games;
    const Lines games = buildGameResultsText(t, 0);
    // One line for each game, with no round headings or blank lines in the count.
    EXPECT_EQ(games.size(), 30u); // the prelim round robins
    EXPECT_EQ(t.games, before);
    EXPECT_EQ(t.format.gameSortByRound, 1);
}

} // namespace
} // namespace velk
