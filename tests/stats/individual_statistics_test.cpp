/*
 * Checks the individual statistics from the roster to the ranking: one record for each player, the
 * game rows that add to it, the share of toss-ups heard, the comparison of two players and the
 * sort. The tests that compute records share one small roster, and two of them also share a
 * hand-filled game whose totals can be added up by eye. One of these makes a single change to that
 * tournament per case and looks at which side's rows still count. The ordering tests use no games:
 * they fill in records directly and pass a tournament only for its column values and sort setting.
 */
#include "stats/individual_statistics.h"

#include "stats_fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace velk {
namespace {

using testing::gameOf;
using testing::tournamentOf;

// Two teams of three players; the two teams share a player name, and team 1 has two players
// of the same name.
Tournament rosterTournament() {
    // Gamma keeps nothing but its name, so it must not give a record.
    Tournament t = tournamentOf({"Alpha", "Beta", "Gamma"});
    t.teams[0] = {"Alpha", "Ann", "Bob", "Cy"};
    t.teams[1] = {"Beta", "Ann", "Dee", "Dee"};
    return t;
}

// A game of Alpha (side A) against Beta, with player rows filled in.
GameStats rowGame(int32_t round = 1) {
    // The final score is not the sum of the rows: Alpha has 300 here, but its rows hold 50 points.
    // Player totals have to come from the rows.
    GameStats g = gameOf(0, 1, 300, 200, round);
    g.tossUpsHeard = 20;
    // Fills row k of one side. The player number counts from 0 within the roster, so 2 on Beta's
    // side is the Dee at roster position 3. Points are worked out at 15, 10 and -5: Ann's first
    // row gives 15 + 20 - 5 = 30.
    auto row = [&](bool sideA, size_t k, int32_t player, double gp, int32_t powers, int32_t tens,
                   int32_t negs) {
        (sideA ? g.playerA : g.playerB)[k] = player;
        (sideA ? g.gpA : g.gpB)[k] = gp;
        TossUpCounts& counts = sideA ? g.tossUpsA : g.tossUpsB;
        counts[0][k] = powers, counts[1][k] = tens, counts[2][k] = negs;
        (sideA ? g.pointsA : g.pointsB)[k] = 15 * powers + 10 * tens - 5 * negs;
    };
    row(true, 1, 0, 1.0, 1, 2, 1);  // Ann: 30 points
    row(true, 2, 1, 0.5, 0, 1, 0);  // Bob: 10 points
    row(true, 4, 0, 0.33, 0, 1, 0); // Ann again, in a second row
    row(false, 3, 2, 1.0, 2, 0, 0); // Beta's second Dee: 30 points
    row(false, 5, 7, 1.0, 5, 5, 5); // past Beta's roster
    // No player is numbered -1. The counts are there so that crediting this row to anyone would
    // show in the totals.
    row(false, 6, -1, 1.0, 5, 5, 5);
    return g;
}

TEST(IndividualStatistics, OneRecordPerRosteredPlayerInRosterOrder) {
    const Tournament t = rosterTournament();
    // With no games played, each player still gets a record, and the averages must be 0 rather
    // than the result of dividing by zero.
    const std::vector<Individuals> players = computeIndividualStatistics(t);
    const struct {
        const char* player;
        const char* team;
        int32_t teamIndex, rosterPosition;
    } expected[] = {{"Ann", "Alpha", 0, 1}, {"Bob", "Alpha", 0, 2}, {"Cy", "Alpha", 0, 3},
                    {"Ann", "Beta", 1, 1},  {"Dee", "Beta", 1, 2},  {"Dee", "Beta", 1, 3}};
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(players.size(), std::size(expected));
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i].playerName, expected[i].player);
        EXPECT_EQ(players[i].teamName, expected[i].team);
        EXPECT_EQ(players[i].teamIndex, expected[i].teamIndex);
        EXPECT_EQ(players[i].rosterPosition, expected[i].rosterPosition);
        EXPECT_EQ(players[i].gamesPlayed, 0.0);
        EXPECT_EQ(figurePpg(players[i]), 0.0);
        EXPECT_EQ(figurePpth(players[i]), 0.0);
    }
}

TEST(IndividualStatistics, RowsOfTheCountedGames) {
    const Tournament t = rosterTournament();
    const std::vector<Individuals> players = [&] {
        Tournament played = t;
        played.games = {rowGame()};
        return computeIndividualStatistics(played);
    }();
    const Individuals& ann = players[0];
    // Ann fills two rows of the one game, and they are added together: 1.0 + 0.33 games, 30 + 10
    // points.
    EXPECT_DOUBLE_EQ(ann.gamesPlayed, 1.33);
    EXPECT_EQ(ann.tossUpCounts, (ColumnCounts{1, 3, 1, 0}));
    EXPECT_EQ(ann.points, 40);
    // Each row has its own share of the 20 toss-ups: all 20 for the full game, and 20 * 0.33 =
    // 6.6, rounded to 7, for the second row.
    EXPECT_EQ(ann.tossUpsHeard, 20 + 7);
    EXPECT_EQ(players[1].tossUpsHeard, 10);
    EXPECT_EQ(players[1].points, 10);
    EXPECT_EQ(players[2].gamesPlayed, 0.0);
    EXPECT_EQ(players[3].points, 0); // Beta's Ann is not Alpha's Ann
    EXPECT_EQ(players[4].points, 0); // nor is the first Dee the second
    EXPECT_EQ(players[5].points, 30);
    EXPECT_EQ(players[5].tossUpCounts, (ColumnCounts{2, 0, 0, 0}));
    // Two powers and no negs leave nothing to divide by, which is reported as 0 with the flag set.
    EXPECT_EQ(figurePn(players[5]), (RatioFigure{0, true}));
    // Powers and tens together over negs: (1 + 3) / 1 = 4.
    EXPECT_EQ(figureGn(ann, t.questionValues), (RatioFigure{4, false}));
    EXPECT_DOUBLE_EQ(figurePpg(ann), 40 / 1.33);
    EXPECT_DOUBLE_EQ(figurePpth(ann), 40 / 27.0);
}

// Each side is judged by its opponent. When Beta is an exhibition team, Alpha's rows drop out but
// Beta's still count. With a list of just {1}, Alpha is the exhibition team and Beta, having no
// entry, is not. The round limits are inclusive: a game of round 1 counts when the last round is
// 1.
TEST(IndividualStatistics, GamesThatAddNothing) {
    const struct {
        const char* what;
        void (*change)(Tournament&);
        // Whether Ann's 40 points and the second Dee's 30 still arrive.
        bool alphaCounts, betaCounts;
    } cases[] = {
        {"a forfeit", [](Tournament& t) { t.games[0].forfeit = 1; }, false, false},
        {"a score not entered", [](Tournament& t) { t.games[0].scoreA = -1; }, false, false},
        {"outside the rounds", [](Tournament& t) { t.format.allRounds = 0, t.format.roundsMin = 2, t.format.roundsMax = 4; }, false, false},
        {"at the end of the rounds", [](Tournament& t) { t.format.allRounds = 0, t.format.roundsMin = 0, t.format.roundsMax = 1; }, true, true},
        {"against an exhibition team", [](Tournament& t) { t.teamExhibition[1] = 1; }, false, true},
        {"the exhibition list shorter than the teams", [](Tournament& t) { t.teamExhibition = {1}; }, true, false},
        {"against a negative team index", [](Tournament& t) { t.games[0].teamB = -1; }, false, false},
        {"against a team past the list", [](Tournament& t) { t.games[0].teamB = 12; }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament t = rosterTournament();
        t.games = {rowGame()};
        c.change(t);
        const std::vector<Individuals> players = computeIndividualStatistics(t);
        EXPECT_EQ(players[0].points, c.alphaCounts ? 40 : 0);
        EXPECT_EQ(players[5].points, c.betaCounts ? 30 : 0);
    }
}

// The expected shares follow from adding 0.5 and cutting toward zero: 21 * 0.5 gives 11, and -5 *
// 0.5 gives -2.0, so -2. Products too large for the type must end at its limits, since converting
// such a double to an integer is undefined in C++.
TEST(IndividualStatistics, TossUpsHeardShare) {
    const struct {
        int32_t heard;
        double gamesPlayed;
        int32_t share;
    } cases[] = {
        {20, 1.0, 20}, {20, 0.5, 10}, {20, 0.33, 7}, {21, 0.5, 11}, {0, 1.0, 0},
        {-1, 0.7, 0},  {-5, 0.5, -2}, {20, 0.0, 0},  {20, 1e300, std::numeric_limits<int32_t>::max()},
        {-20, 1e300, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tossUpsHeardShare(c.heard, c.gamesPlayed), c.share) << c.heard << " " << c.gamesPlayed;
}

// Points and counts are set independently, so a case can make them disagree and show which key
// decides.
Individuals playerWith(double gamesPlayed, int32_t points, ColumnCounts counts, int32_t heard = 0) {
    Individuals i;
    i.gamesPlayed = gamesPlayed, i.points = points, i.tossUpCounts = counts, i.tossUpsHeard = heard;
    return i;
}

TEST(IndividualStatistics, Order) {
    const std::array<int32_t, 4> defaults{15, 10, -5, 0};
    // The first key is points per game, or points per toss-up heard when byPpth is set: 30 points
    // on 10 toss-ups beat 60 on 40, 3.0 to 1.5. Ties go to the counts in columns of positive
    // value, then to total points.
    const struct {
        const char* what;
        bool byPpth;
        std::array<int32_t, 4> values;
        Individuals a, b;
        // Expected result in each direction; false in both means the two players tie.
        bool aAhead, bAhead;
    } cases[] = {
        {"points per game", false, defaults, playerWith(2, 70, {}), playerWith(1, 30, {}), true, false},
        {"same PPG: more powers", false, defaults,
         playerWith(1, 30, {2, 0, 0, 0}), playerWith(2, 60, {1, 5, 1, 0}), true, false},
        {"same PPG and powers: more tens", false, defaults,
         playerWith(1, 30, {0, 3, 0, 0}), playerWith(2, 60, {0, 2, 0, 5}), true, false},
        {"same PPG, powers and gets: more points", false, defaults,
         playerWith(2, 60, {0, 6, 0, 0}), playerWith(1, 30, {0, 6, 6, 0}), true, false},
        {"equal on every key", false, defaults, playerWith(1, 30, {0, 3, 0, 0}),
         playerWith(1, 30, {0, 3, 0, 0}), false, false},
        {"PPG within the tolerance", false, defaults,
         playerWith(1, 30, {0, 3, 0, 0}), playerWith(1e6, 30000005, {1, 0, 0, 0}), false, true},
        {"columns of value 0 or less are passed over", false, {0, -5, 10, 20},
         playerWith(1, 30, {9, 0, 1, 1}), playerWith(1, 30, {0, 9, 1, 1}), false, false},
        {"a column of value 20 after one of 10", false, {0, -5, 10, 20},
         playerWith(1, 30, {0, 0, 1, 0}), playerWith(1, 30, {0, 0, 1, 1}), false, true},
        {"by points per toss-up heard", true, defaults,
         playerWith(1, 30, {}, 10), playerWith(1, 60, {}, 40), true, false},
        {"no toss-ups heard is key 0", true, defaults,
         playerWith(1, 30, {}, 0), playerWith(1, -10, {}, 40), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament t;
        t.questionValues = c.values;
        t.format.sortPlayersByPPTUH = c.byPpth;
        // Asked both ways round, so a comparison that puts each of two players ahead of the other
        // is caught.
        EXPECT_EQ(compareIndividuals(c.a, c.b, t), c.aAhead);
        EXPECT_EQ(compareIndividuals(c.b, c.a, t), c.bAhead);
    }
}

// Closeness within a tolerance does not carry over: the first of the three near-equal players
// beats the second on powers, the second beats the third the same way, and the third beats the
// first on points per game. Such a cycle breaks what std::sort requires of a comparison, so the
// sort must cope with it, finish and keep all six records.
TEST(IndividualStatistics, SortRanksAndSurvivesACycle) {
    Tournament t;
    t.questionValues = {15, 10, -5, 0};
    // 29.999994, 30.0 and 30.0000075 points per game: neighbours are within the tolerance, the
    // ends are not, and the powers point the other way round.
    std::vector<Individuals> players = {
        playerWith(1, 10, {}),
        playerWith(1e6, 29999994, {3, 0, 0, 0}),
        playerWith(1, 30, {2, 0, 0, 0}),
        playerWith(4e5, 12000003, {1, 0, 0, 0}),
        playerWith(1, 50, {}),
        playerWith(0, 0, {}),
    };
    // The roster position serves as a tag for the starting place, so the checks can tell who ended
    // up where.
    for (size_t i = 0; i < players.size(); ++i) players[i].rosterPosition = int32_t(i);
    sortIndividuals(players, t);
    ASSERT_EQ(players.size(), 6u);
    // Only the places outside the cycle are fixed: 50 points per game first, then the three in
    // some order, then 10 and 0.
    EXPECT_EQ(players.front().rosterPosition, 4);
    EXPECT_EQ(players[4].rosterPosition, 0);
    EXPECT_EQ(players.back().rosterPosition, 5);
}

} // namespace
} // namespace velk
