// Games known by their final scores only in the statistics: the standings count them, the
// toss-up, bonus and player figures leave them out. The figures of the score-only tournament
// (score_only_tournament.h) are worked out by hand in the comments.
#include "model/score_only.h"
#include "stats/advancement.h"
#include "stats/individual_statistics.h"
#include "stats/phase_standings.h"
#include "stats/standings_order.h"
#include "stats/team_statistics.h"

#include "score_only_tournament.h"
#include "stats_fixtures.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using namespace testing;

// What one team's row shows.
struct TeamRow {
    int32_t team;
    int32_t wins, losses, pointsFor, pointsAgainst;
    int32_t scoreOnlyGames, fullGames;
    double ppg, papg;
    int32_t tossUpsHeard;
    double ppth;
    ColumnCounts counts;
    int32_t bonusesHeard, bonusPoints;
    double pb;
};

TEST(ScoreOnlyStatistics, TheStandingsCountThemAndTheTossUpAndBonusFiguresLeaveThemOut) {
    const Tournament t = makeScoreOnlyTournament();
    std::vector<Standings> standings = computeTeamStatistics(t);
    const std::vector<Standings> byTeam = standings;
    // Oak: beat Pine 300-200 (full), lost to Rowan 180-220 and beat Yew 320-90 (scores only):
    // 2-1, 800 for, 510 against; its toss-up and bonus figures are those of the Pine game,
    // 300 points on 20 toss-ups heard, 190 bonus points on 10. Pine played full games only:
    // 650 points on 60 toss-ups heard, 385 bonus points on 25. The toss-ups typed for the
    // scores-only games (20 and 18) count nowhere.
    const TeamRow want[] = {
        {Oak, 2, 1, 800, 510, 2, 1, 800 / 3.0, 170, 20, 15.0, {3, 7, 1, 0}, 10, 190, 19.0},
        {Pine,
         1,
         2,
         650,
         610,
         0,
         3,
         650 / 3.0,
         610 / 3.0,
         60,
         650 / 60.0,
         {6, 19, 3, 0},
         25,
         385,
         15.4},
        {Rowan, 3, 0, 680, 520, 2, 1, 680 / 3.0, 520 / 3.0, 20, 10.5, {1, 7, 1, 0}, 8, 130, 16.25},
        {Yew, 0, 3, 340, 830, 2, 1, 340 / 3.0, 830 / 3.0, 20, 5.0, {0, 3, 1, 0}, 3, 75, 25.0},
    };
    for (const TeamRow& w : want) {
        const Standings& s = standings[size_t(w.team)];
        SCOPED_TRACE(s.teamName);
        EXPECT_EQ(figureW(s), w.wins);
        EXPECT_EQ(figureL(s), w.losses);
        EXPECT_EQ(s.pointsFor, w.pointsFor);
        EXPECT_EQ(s.pointsAgainst, w.pointsAgainst);
        EXPECT_EQ(s.scoreOnlyGames, w.scoreOnlyGames);
        EXPECT_EQ(fullFigureGames(s), w.fullGames);
        EXPECT_EQ(leavesOutScoreOnlyGames(s), w.scoreOnlyGames > 0);
        EXPECT_DOUBLE_EQ(figurePpg(s), w.ppg);
        EXPECT_DOUBLE_EQ(figurePapg(s), w.papg);
        EXPECT_EQ(s.tossUpsHeard, w.tossUpsHeard);
        EXPECT_DOUBLE_EQ(figurePpth(s), w.ppth);
        EXPECT_EQ(s.tossUpCounts, w.counts);
        EXPECT_EQ(s.bonusesHeard, w.bonusesHeard);
        EXPECT_EQ(s.bonusPoints, w.bonusPoints);
        EXPECT_DOUBLE_EQ(figurePb(s), w.pb);
    }
    // Oak's P/N and G/N: 3 powers, 10 gets, 1 neg.
    EXPECT_DOUBLE_EQ(figurePn(standings[Oak]).value, 3.0);
    EXPECT_DOUBLE_EQ(figureGn(standings[Oak], t.questionValues).value, 10.0);

    // By record: Rowan 3-0 (two wins known by their scores only), Oak 2-1, Pine 1-2, Yew 0-3.
    sortStandings(standings, byTeam, t);
    std::vector<int32_t> order;
    for (const Standings& s : standings)
        order.push_back(s.teamIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{Rowan, Oak, Pine, Yew}));
}

TEST(ScoreOnlyStatistics, PlayerFiguresCountOnlyTheGamesWithFullFigures) {
    const Tournament t = makeScoreOnlyTournament();
    std::vector<Individuals> players = computeIndividualStatistics(t);
    // Cal: 30 + 65 + 30 in three full games; Ann one full game, 55.
    const Individuals& ann = players[0];
    EXPECT_DOUBLE_EQ(ann.gamesPlayed, 1);
    EXPECT_EQ(ann.points, 55);
    EXPECT_EQ(ann.tossUpsHeard, 20);
    const Individuals& cal = players[2];
    EXPECT_DOUBLE_EQ(cal.gamesPlayed, 3);
    EXPECT_EQ(cal.points, 125);
    EXPECT_EQ(cal.tossUpCounts, (ColumnCounts{1, 12, 2, 0}));
    EXPECT_EQ(cal.tossUpsHeard, 60);
    // By points per game: Ann, Ben and Eve 55 (Ann's two powers first, Ben before Eve on
    // nothing else), Dot 46.67, Cal 41.67, Finn and Gil 25.
    sortIndividuals(players, t);
    std::vector<std::string> names;
    for (const Individuals& i : players)
        names.push_back(i.playerName);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ben", "Eve", "Dot", "Cal", "Finn", "Gil"}));
}

// A score-only mark on a game that still holds rows (another program wrote them): the rows
// count nowhere, so the mark alone decides.
TEST(ScoreOnlyStatistics, TheMarkAloneLeavesTheRowsOut) {
    Tournament t = makeScoreOnlyTournament();
    const std::vector<Standings> before = computeTeamStatistics(t);
    const std::vector<Individuals> playersBefore = computeIndividualStatistics(t);
    GameStats& g = t.games[2]; // Oak - Rowan, scores only
    g.playerA[1] = 0;
    g.gpA[1] = 1;
    g.tossUpsA[0][1] = 4;
    g.pointsA[1] = 60;
    g.bonusesHeardA = 4;
    g.bonusPointsA = 120;
    EXPECT_EQ(computeTeamStatistics(t), before);
    EXPECT_EQ(computeIndividualStatistics(t), playersBefore);
    g.extras.scoreOnly = false;
    EXPECT_EQ(computeTeamStatistics(t)[Oak].bonusPoints, 190 + 120);
}

TEST(ScoreOnlyStatistics, KeepScoresOnlyDropsTheFiguresAndKeepsTheGame) {
    GameStats g = makeScoreOnlyTournament().games[0]; // Oak - Pine, full
    g.overtime = 1;
    g.overtimeTossUpsA = 1;
    g.lightningA = 20;
    g.extras.notes = "semifinal";
    g.extras.tiebreaker = true;
    keepScoresOnly(g);
    GameStats want = scoreOnlyGame(Oak, 300, Pine, 200, 1);
    want.gameId = "1";
    want.tossUpsHeard = 20;
    want.overtime = 1;
    want.extras.notes = "semifinal";
    want.extras.tiebreaker = true;
    EXPECT_EQ(g, want);
    EXPECT_TRUE(isScoreOnly(g));
    EXPECT_FALSE(hasFullFigures(g));
}

// A and B are 1-1; A won their meeting, known by its scores only, so head-to-head puts A
// ahead though B scored more.
TEST(ScoreOnlyStatistics, HeadToHeadCountsTheirMeeting) {
    Tournament t = tournamentOf({"A", "B", "C", "D"});
    t.games = {scoreOnlyGame(0, 200, 1, 190, 1), gameOf(0, 2, 100, 300, 2),
               gameOf(1, 3, 400, 100, 2)};
    const auto order = [&t](int32_t sort) {
        t.format.standingsSort = sort;
        std::vector<Standings> standings = computeTeamStatistics(t);
        const std::vector<Standings> byTeam = standings;
        sortStandings(standings, byTeam, t);
        std::vector<int32_t> teams;
        for (const Standings& s : standings)
            teams.push_back(s.teamIndex);
        return teams;
    };
    EXPECT_EQ(order(kSortRecordPpg), (std::vector<int32_t>{2, 1, 0, 3}));
    EXPECT_EQ(order(kSortRecordHeadToHeadPpg), (std::vector<int32_t>{2, 0, 1, 3}));
}

TEST(ScoreOnlyStatistics, PhaseTablesAdvancementAndFinalPlacesCountThem) {
    const Tournament t = makeScoreOnlyPhases();
    // The round robin: Rowan's two score-only wins put it first.
    const std::vector<PoolStandings> roundRobin = computePhaseStandings(t, 0);
    ASSERT_EQ(roundRobin.size(), 1u);
    std::vector<int32_t> order;
    for (const Standings& s : roundRobin[0].standings)
        order.push_back(s.teamIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{Rowan, Oak, Pine, Yew}));

    const AdvancePlan plan = planAdvance(t, 1);
    ASSERT_TRUE(plan.resolved()) << plan.error;
    ASSERT_EQ(plan.rows.size(), 4u);
    EXPECT_EQ(plan.rows[0].team, Rowan);
    EXPECT_EQ(plan.rows[0].toPool, 0);
    EXPECT_EQ(plan.rows[1].team, Oak);
    EXPECT_EQ(plan.rows[1].toPool, 0);
    EXPECT_EQ(plan.rows[2].toPool, -1);

    // The final, Oak 250 over Rowan 240 with its scores only, decides the title.
    const std::vector<PoolStandings> final = computePhaseStandings(t, 1);
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0].standings[0].teamIndex, Oak);
    EXPECT_EQ(figureW(final[0].standings[0]), 1);
    EXPECT_EQ(computeFinalStandings(t),
              (std::vector<FinalPlace>{
                  {Oak, 1, 1, 0}, {Rowan, 2, 1, 0}, {Pine, 3, 0, -1}, {Yew, 4, 0, -1}}));
}

// Nothing separates the winners of two pools of one position, nor three teams of a pool that
// beat each other in a circle by the same scores: they share a place, the next place counts
// them all.
TEST(FinalStandings, TeamsThatNoRuleSeparatesShareAPlace) {
    Tournament t = tournamentOf({"A", "B", "C", "D", "E", "F", "G"});
    t.phases = {{"Pools",
                 PhaseKind::Prelims,
                 1,
                 3,
                 false,
                 {{"East", 1, {0, 1}}, {"West", 1, {2, 3}}, {"Circle", 2, {4, 5, 6}}}}};
    t.games = {gameOf(0, 1, 300, 100, 1), gameOf(2, 3, 250, 150, 1), gameOf(4, 5, 200, 100, 1),
               gameOf(5, 6, 200, 100, 2), gameOf(6, 4, 200, 100, 3)};
    EXPECT_EQ(computeFinalStandings(t), (std::vector<FinalPlace>{{0, 1, 0, 0},
                                                                 {2, 1, 0, 1},
                                                                 {1, 3, 0, 0},
                                                                 {3, 3, 0, 1},
                                                                 {4, 5, 0, 2},
                                                                 {5, 5, 0, 2},
                                                                 {6, 5, 0, 2}}));
    EXPECT_EQ(computeFinalRanking(t), (std::vector<int32_t>{0, 2, 1, 3, 4, 5, 6}));
    EXPECT_TRUE(computeFinalStandings(tournamentOf({"A", "B"})).empty()); // no phases
}

} // namespace
} // namespace velk
