/*
 * Checks the figures computed for each team from a tournament's games: the record, points, side
 * totals and strength of schedule, and the ratios derived from them. Most tests build a small
 * tournament, run computeTeamStatistics once over it and read the rows by team index, as the rows
 * come back in team order. The last two need no games and feed counts straight to the figure
 * functions. Expected values are small enough to work out by hand.
 */
#include "stats/team_statistics.h"

#include "stats_fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace velk {
namespace {

using testing::forfeitOf;
using testing::gameOf;
using testing::tournamentOf;

// The counters of one team after the games of a case.
struct Record {
    // The cases fill these fields by position, and all have one type, so a changed order would
    // still compile. For example, {1, 0, 0, 0, 0, 300, 200} is one win with 300 points for and 200
    // against.
    int32_t wins, losses, ties, forfeitWins, forfeitLosses, pointsFor, pointsAgainst;
    bool operator==(const Record&) const = default;
};

Record recordOf(const Standings& s) {
    return {s.wins, s.losses, s.ties, s.forfeitWins, s.forfeitLosses, s.pointsFor, s.pointsAgainst};
}

// GoogleTest prints a mismatch through this operator, which it finds because it sits in the same
// namespace as Record. One win by 300 to 200 reads "1-0-0 forfeits 0/0 points 300/200".
std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << r.wins << "-" << r.losses << "-" << r.ties << " forfeits " << r.forfeitWins << "/"
              << r.forfeitLosses << " points " << r.pointsFor << "/" << r.pointsAgainst;
}

TEST(TeamStatistics, RecordsOfTheCountedGames) {
    const struct {
        const char* what;
        std::vector<GameStats> games;
        int exhibitionTeam; // -1: none
        bool roundsThreeToFive;
        // Only the first two teams have expected records. Gamma, the third, is covered by the
        // checks on index and game count in the loop below.
        Record team0, team1;
    } cases[] = {
        {"a win and a loss", {gameOf(0, 1, 300, 200)}, -1, false,
         {1, 0, 0, 0, 0, 300, 200}, {0, 1, 0, 0, 0, 200, 300}},
        {"a tie", {gameOf(0, 1, 200, 200)}, -1, false,
         {0, 0, 1, 0, 0, 200, 200}, {0, 0, 1, 0, 0, 200, 200}},
        {"a forfeit ignores the scores", {forfeitOf(1, 0)}, -1, false,
         {0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
        {"a score not entered", {gameOf(0, 1, 250, -1), gameOf(0, 1, -1, 100)}, -1, false,
         {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"an exhibition opponent is left out", {gameOf(0, 1, 300, 200)}, 1, false,
         {0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 200, 300}},
        {"a negative opponent", {gameOf(0, -1, 300, 200), gameOf(-1, 1, 100, 50)}, -1, false,
         {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"an opponent past the team list counts",
         {gameOf(0, 7, 300, 200), gameOf(9, 1, 100, 150)}, -1, false,
         {1, 0, 0, 0, 0, 300, 200}, {1, 0, 0, 0, 0, 150, 100}},
        {"a team on both sides counts once, as side A", {gameOf(0, 0, 300, 200)}, -1, false,
         {1, 0, 0, 0, 0, 300, 200}, {0, 0, 0, 0, 0, 0, 0}},
        {"rounds 3 to 5 only",
         {gameOf(0, 1, 300, 200, 2), gameOf(0, 1, 100, 150, 3), gameOf(1, 0, 10, 20, 5),
          gameOf(0, 1, 300, 200, 6)},
         -1, true, {1, 1, 0, 0, 0, 120, 160}, {1, 1, 0, 0, 0, 160, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament t = tournamentOf({"Alpha", "Beta", "Gamma"});
        t.games = c.games;
        // The exhibition mark works on one side only: the opponent of the marked team gets nothing
        // from the game, while the marked team still has its own loss of 200 to 300 recorded.
        if (c.exhibitionTeam >= 0) t.teamExhibition[size_t(c.exhibitionTeam)] = 1;
        // Both limits are inclusive. In the case that uses them, the games of rounds 2 and 6 drop
        // out; Alpha loses round 3 by 100 to 150 and wins round 5 by 20 to 10, which gives 120
        // points for and 160 against.
        if (c.roundsThreeToFive) t.format.allRounds = 0, t.format.roundsMin = 3, t.format.roundsMax = 5;
        const std::vector<Standings> standings = computeTeamStatistics(t);
        ASSERT_EQ(standings.size(), 3u);
        EXPECT_EQ(recordOf(standings[0]), c.team0);
        EXPECT_EQ(recordOf(standings[1]), c.team1);
        for (size_t i = 0; i < standings.size(); ++i) {
            const Standings& s = standings[i];
            EXPECT_EQ(s.teamIndex, int32_t(i));
            // Forfeits are part of the game count, although they add no points.
            EXPECT_EQ(s.games, s.wins + s.losses + s.ties + s.forfeitWins + s.forfeitLosses);
        }
    }
}

// A tiebreaker stays out of the records unless the tournament counts tiebreakers in them.
TEST(TeamStatistics, TiebreakersCountOnlyWhenTheTournamentSaysSo) {
    Tournament t = tournamentOf({"Alpha", "Beta"});
    t.games = {gameOf(0, 1, 300, 200), gameOf(1, 0, 250, 100)};
    t.games[1].extras.tiebreaker = true;
    const std::pair<int32_t, Record> cases[] = {{0, {1, 0, 0, 0, 0, 300, 200}},
                                                {1, {1, 1, 0, 0, 0, 400, 450}}};
    // Beta wins the tiebreaker 250 to 100. Counting it adds a loss to Alpha's record and takes its
    // points from 300/200 to 400/450.
    for (const auto& [counted, alpha] : cases) {
        t.format.tiebreakersInRecords = counted;
        EXPECT_EQ(recordOf(computeTeamStatistics(t)[0]), alpha) << counted;
    }
}

TEST(TeamStatistics, PercentagesAndPointsPerGame) {
    Tournament t = tournamentOf({"Alpha", "Beta", "Gamma", "Delta"});
    t.games = {gameOf(0, 1, 200, 200), forfeitOf(2, 3), gameOf(0, 3, 300, 100),
               gameOf(1, 3, 150, 50)};
    const std::vector<Standings> s = computeTeamStatistics(t);
    // One win and one tie in two games: (1 + 0.5) / 2.
    EXPECT_DOUBLE_EQ(s[0].winPct, 0.75); // a tie is half a win
    EXPECT_DOUBLE_EQ(s[0].pointsPerGame, 250.0);
    EXPECT_EQ(s[2].winPct, 1.0); // its only game a forfeit win
    EXPECT_EQ(s[2].pointsPerGame, 0.0);
    EXPECT_EQ(s[3].winPct, 0.0);
    EXPECT_DOUBLE_EQ(s[3].pointsPerGame, 75.0); // the forfeit is not a game played
    EXPECT_EQ(figureW(s[2]), 1);
    // Two losses on the scoreboard and one by forfeit. The averages below divide by the two scored
    // games only: (300 + 150) / 2 = 225 against, and 75 - 225 = -150 for the margin.
    EXPECT_EQ(figureL(s[3]), 3);
    EXPECT_EQ(figureT(s[0]), 1);
    EXPECT_EQ(figurePct(s[0]), s[0].winPct);
    EXPECT_EQ(figurePpg(s[3]), 75.0);
    EXPECT_EQ(figurePapg(s[3]), 225.0);
    EXPECT_EQ(figureMrg(s[3]), -150.0);
    // Forfeits count in the record; ties show only where there are some.
    EXPECT_EQ(winLossText(s[0]), "1-0-1");
    EXPECT_EQ(winLossText(s[2]), "1-0");
    EXPECT_EQ(winLossText(s[3]), "0-3");
}

TEST(TeamStatistics, NoTeamsAndTeamsWithoutGames) {
    EXPECT_TRUE(computeTeamStatistics(Tournament{}).empty());

    Tournament t = tournamentOf({"Alpha", "Beta"});
    t.games = {gameOf(0, 1, 10, 0)};
    // The per-team lists keep their two entries, so this team lies past their end as well as
    // having no name to read.
    t.teams.push_back({}); // an entry without even a name
    const std::vector<Standings> s = computeTeamStatistics(t);
    ASSERT_EQ(s.size(), 3u);
    // The members not named here take their defaults, so this one comparison shows that no counter
    // or average of an idle team was touched.
    EXPECT_EQ(s[2], (Standings{.teamName = "", .teamIndex = 2}));
    EXPECT_EQ(figureSos(s[2]), 0.0);
    EXPECT_EQ(s[0].teamName, "Alpha");
}

TEST(TeamStatistics, SideTotals) {
    Tournament t = tournamentOf({"Alpha", "Beta"});
    GameStats g = gameOf(0, 1, 300, 200);
    g.tossUpsHeard = 22;
    g.lightningA = 40, g.lightningB = 30;
    g.bonusesHeardA = 9, g.bonusPointsA = 120, g.bonusesHeardB = 6, g.bonusPointsB = 70;
    g.bouncebacksHeardA = 1.5f, g.bouncebackPointsA = 20;
    g.bouncebacksHeardB = 2.25f, g.bouncebackPointsB = 10;
    // Counts in a row without a player still count for the team; row 0 is never read.
    g.tossUpsA[0][1] = 2, g.tossUpsA[1][3] = 4, g.tossUpsA[2][8] = 1, g.tossUpsA[3][2] = 7;
    // If row 0 were read, the second column would come to 206 over the two games instead of 8.
    g.tossUpsA[1][0] = 99;
    g.tossUpsB[1][5] = 3;
    // The same game is entered twice, so the totals below are double the figures set above, such
    // as 44 toss-ups heard from 22.
    t.games = {g, g};
    const std::vector<Standings> s = computeTeamStatistics(t);
    EXPECT_EQ(s[0].tossUpsHeard, 44);
    EXPECT_EQ(s[0].lightningPoints, 80);
    EXPECT_EQ(s[1].lightningPoints, 60);
    EXPECT_EQ(s[0].bonusesHeard, 18);
    EXPECT_EQ(s[0].bonusPoints, 240);
    EXPECT_EQ(s[1].bonusesHeard, 12);
    EXPECT_EQ(s[0].bouncebacksHeard, 3.0f);
    EXPECT_EQ(s[1].bouncebacksHeard, 4.5f);
    EXPECT_EQ(s[0].bouncebackPoints, 40);
    EXPECT_EQ(s[0].tossUpCounts, (ColumnCounts{4, 8, 2, 14}));
    EXPECT_EQ(s[1].tossUpCounts, (ColumnCounts{0, 6, 0, 0}));
}

TEST(TeamStatistics, BouncebacksHeardAreFloatSumsInGameOrder) {
    Tournament t = tournamentOf({"Alpha", "Beta"});
    // At 16777216 (2 to the 24th) a float can no longer hold the next odd number, so adding 1
    // leaves it unchanged, twice. Adding the small values first, or summing in double, would give
    // a different total, so both the type and the order of the additions matter.
    const float heard[] = {16777216.0f, 1.0f, 1.0f, 0.1f};
    float expected = 0;
    for (float h : heard) {
        GameStats g = gameOf(0, 1, 10, 0);
        g.bouncebacksHeardA = h;
        t.games.push_back(g);
        expected += h;
    }
    EXPECT_EQ(computeTeamStatistics(t)[0].bouncebacksHeard, expected);
}

TEST(TeamStatistics, SumsWrapInsteadOfOverflowing) {
    Tournament t = tournamentOf({"Alpha", "Beta"});
    const int32_t big = std::numeric_limits<int32_t>::max();
    t.games = {gameOf(0, 1, big, 0), gameOf(0, 1, big, 0)};
    // Twice 2147483647 is 4294967294, which is -2 modulo 2 to the 32nd. Signed overflow is
    // undefined in C++, so this result holds only as long as the sum is made to wrap explicitly.
    EXPECT_EQ(computeTeamStatistics(t)[0].pointsFor, -2);
}

TEST(TeamStatistics, StrengthOfSchedule) {
    // Alpha meets Beta twice and Gamma once; Gamma also forfeits to Alpha and plays an
    // unscored game, neither of which is a term.
    Tournament t = tournamentOf({"Alpha", "Beta", "Gamma", "Delta"});
    t.games = {gameOf(0, 1, 300, 100), gameOf(1, 0, 200, 100), gameOf(0, 2, 240, 120),
               forfeitOf(0, 2),        gameOf(2, 0, 100, -1),  gameOf(2, 3, 360, 0),
               gameOf(0, 9, 500, 0)}; // index 9 has no record: adds nothing
    const std::vector<Standings> s = computeTeamStatistics(t);
    const double alphaPpg = (300 + 100 + 240 + 500) / 4.0;
    const double betaPpg = 300 / 2.0;
    const double gammaPpg = (120 + 360) / 2.0;
    // The sum is the team's own points per game plus those of its opponent in each scored game, so
    // Beta counts twice: 285 + 150 + 150 + 240 = 825.
    EXPECT_DOUBLE_EQ(s[0].scheduleStrengthSum, alphaPpg + betaPpg + betaPpg + gammaPpg);
    // The divisor 5 is one for Alpha's own figure and one for each of its four scored games. The
    // game against index 9 is among them even though it adds nothing to the sum, and the forfeit
    // is not: 825 / 5 = 165.
    EXPECT_DOUBLE_EQ(figureSos(s[0]), s[0].scheduleStrengthSum / 5);
    EXPECT_DOUBLE_EQ(s[3].scheduleStrengthSum, 0 + gammaPpg);
    EXPECT_DOUBLE_EQ(figureSos(s[3]), gammaPpg / 2);
}

TEST(TeamStatistics, StrengthOfScheduleFollowsTheRoundRange) {
    Tournament t = tournamentOf({"Alpha", "Beta", "Gamma"});
    t.format.allRounds = 0, t.format.roundsMin = 3, t.format.roundsMax = 5;
    t.games = {gameOf(0, 1, 300, 100, 3), gameOf(0, 2, 200, 100, 2), gameOf(1, 2, 90, 10, 4)};
    const std::vector<Standings> s = computeTeamStatistics(t);
    // The range applies to the opponents' averages too. Beta averages 95 over rounds 3 and 4,
    // giving 300 + 95 = 395; the round 2 game neither lowers Alpha's average nor brings Gamma in.
    EXPECT_DOUBLE_EQ(s[0].scheduleStrengthSum, 300 + (100 + 90) / 2.0);
}

TEST(TeamStatistics, RatioFigures) {
    const std::array<int32_t, 4> defaults{15, 10, -5, 0};
    const struct {
        ColumnCounts counts;
        std::array<int32_t, 4> values;
        // The flag is set when there is something to divide but no negs to divide by; with nothing
        // on either side it stays false and the value is 0.
        RatioFigure pn, gn;
    } cases[] = {
        {{2, 5, 0, 0}, defaults, {0, true}, {0, true}},
        {{0, 0, 0, 0}, defaults, {0, false}, {0, false}},
        {{3, 5, 4, 9}, defaults, {0.75, false}, {2.0, false}},
        {{0, 0, 3, 0}, defaults, {0, false}, {0, false}},
        {{1, 2, 1, 5}, {20, 10, -5, 0}, {1, false}, {3, false}},
        {{4, 2, 1, 2}, {-5, 10, 15, -10}, {4, false}, {0.5, false}}, // P/N pairs columns 0 and 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(powersPerNeg(c.counts), c.pn);
        // Gets and negs are told apart by the sign of the column's value. With values {-5, 10, 15,
        // -10} and counts {4, 2, 1, 2}, the gets are 2 + 1 and the negs 4 + 2, giving 0.5. A
        // column worth 0 counts on neither side, so the 9 in the third case has no effect.
        EXPECT_EQ(getsPerNeg(c.counts, c.values), c.gn);
    }
    Standings s;
    s.tossUpCounts = {2, 5, 0, 0};
    EXPECT_EQ(figurePn(s), (RatioFigure{0, true}));
    EXPECT_EQ(figureGn(s, defaults), (RatioFigure{0, true}));
}

TEST(TeamStatistics, DivisionsByZeroGiveZero) {
    Standings s;
    // The numerators are set while the counts they are divided by are still zero, so a missing
    // guard would show up as infinity rather than 0.
    s.pointsFor = 300, s.bonusPoints = 90, s.bouncebackPoints = 20;
    EXPECT_EQ(figurePpth(s), 0.0);
    EXPECT_EQ(figurePb(s), 0.0);
    EXPECT_EQ(figurePbb(s), 0.0);
    EXPECT_EQ(figurePct(s), 0.0);
    s.tossUpsHeard = 40, s.bonusesHeard = 6, s.bouncebacksHeard = 2.5f;
    EXPECT_DOUBLE_EQ(figurePpth(s), 7.5);
    EXPECT_DOUBLE_EQ(figurePb(s), 15.0);
    EXPECT_DOUBLE_EQ(figurePbb(s), 8.0);
    EXPECT_EQ(ratioOrZero(7, 0), 0.0);
    // The quotient keeps its sign and its fraction; integer division would give -3.
    EXPECT_EQ(ratioOrZero(-7, 2), -3.5);
}

} // namespace
} // namespace velk
