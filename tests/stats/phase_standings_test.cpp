#include "stats/phase_standings.h"

#include "model/phases.h"
#include "stats_fixtures.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::gameOf;
using testing::tournamentOf;

enum : int32_t { A, B, C, D, E, F };

// Prelims in rounds 1-3 (pools ABC and DEF, round robins), playoffs in rounds 4-5: Top (A, B,
// D) and Bottom (C, E, F), listed bottom first, with A-B and E-F carried over. Round 5 ends
// with a tiebreaker that D wins over A.
Tournament sixTeamPlayoffs() {
    Tournament t = tournamentOf({"A", "B", "C", "D", "E", "F"});
    t.phases = {
        {"Prelims", PhaseKind::Prelims, 1, 3, false, {{"P1", 1, {A, B, C}}, {"P2", 2, {D, E, F}}}},
        {"Playoffs",
         PhaseKind::Playoffs,
         4,
         5,
         true,
         {{"Bottom", 2, {C, E, F}}, {"Top", 1, {A, B, D}}}}};
    t.games = {gameOf(A, B, 300, 100, 1), gameOf(D, E, 250, 200, 1), gameOf(A, C, 200, 150, 2),
               gameOf(D, F, 300, 100, 2), gameOf(B, C, 250, 200, 3), gameOf(E, F, 200, 190, 3),
               gameOf(D, A, 200, 150, 4), gameOf(C, E, 300, 100, 4), gameOf(B, D, 220, 210, 5),
               gameOf(C, F, 250, 150, 5), gameOf(D, A, 100, 50, 5)};
    t.games.back().extras.tiebreaker = true;
    updateCarryOverMarks(t, 1);
    return t;
}

struct Row {
    int32_t team;
    int32_t wins;
    int32_t losses;
    int32_t pointsFor;

    bool operator==(const Row&) const = default;
};

std::vector<std::vector<Row>> tablesOf(const std::vector<PoolStandings>& tables) {
    std::vector<std::vector<Row>> rows;
    for (const PoolStandings& table : tables) {
        rows.emplace_back();
        for (const Standings& s : table.standings)
            rows.back().push_back({s.teamIndex, s.wins, s.losses, s.pointsFor});
    }
    return rows;
}

TEST(PhaseStandings, PoolsCountTheirPhaseAndWhatCarriesOver) {
    const Tournament t = sixTeamPlayoffs();
    ASSERT_EQ(carryOverGames(t, 1), (std::vector<size_t>{0, 5}));

    const std::vector<PoolStandings> prelims = computePhaseStandings(t, 0);
    EXPECT_EQ(prelims[0].pool, 0);
    EXPECT_EQ(tablesOf(prelims),
              (std::vector<std::vector<Row>>{{{A, 2, 0, 500}, {B, 1, 1, 350}, {C, 0, 2, 350}},
                                             {{D, 2, 0, 550}, {E, 1, 1, 400}, {F, 0, 2, 290}}}));

    // Top: all 1-1 once A-B counts, ranked by points per game (225, 205, 160); without the
    // carried game A would be 0-1. The tiebreaker does not count.
    const std::vector<PoolStandings> playoffs = computePhaseStandings(t, 1);
    ASSERT_EQ(playoffs.size(), 2u);
    EXPECT_EQ(playoffs[0].pool, 1); // Top, position 1, first
    EXPECT_EQ(tablesOf(playoffs),
              (std::vector<std::vector<Row>>{{{A, 1, 1, 450}, {D, 1, 1, 410}, {B, 1, 1, 320}},
                                             {{C, 2, 0, 550}, {E, 1, 1, 300}, {F, 0, 2, 340}}}));
}

TEST(PhaseStandings, TiebreakersCountInTheRecordsWhenTheTournamentSaysSo) {
    Tournament t = sixTeamPlayoffs();
    t.format.tiebreakersInRecords = 1;
    EXPECT_EQ(tablesOf(computePhaseStandings(t, 1))[0],
              (std::vector<Row>{{D, 2, 1, 510}, {B, 1, 1, 320}, {A, 1, 2, 500}}));
}

TEST(PhaseStandings, APhaseWithoutPoolsIsOneTableOfItsTeams) {
    Tournament t = sixTeamPlayoffs();
    t.phases[1].pools.clear();
    // Without pools nothing carries over: the playoff games alone, teams that played them.
    for (GameStats& g : t.games)
        g.extras.carryOverPhases.clear();
    const std::vector<PoolStandings> tables = computePhaseStandings(t, 1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].pool, -1);
    EXPECT_EQ(tables[0].standings.size(), 6u);
    EXPECT_EQ(tables[0].standings[0].teamIndex, C); // 2-0
    EXPECT_TRUE(computePhaseStandings(t, 2).empty());
    EXPECT_TRUE(computePhaseStandings(t, -1).empty());
}

TEST(PhaseStandings, FinalRankingByLastPhaseReachedPoolAndPlace) {
    Tournament t = sixTeamPlayoffs();
    // Playoffs only: Top (A, D, B), then Bottom (C, E, F).
    EXPECT_EQ(computeFinalRanking(t), (std::vector<int32_t>{A, D, B, C, E, F}));

    // D beats A in a final of one table; a tiebreaker phase after it is no stage reached.
    t.phases.push_back({"Final", PhaseKind::Finals, 6, 6, false, {}});
    t.phases.push_back({"Tiebreak", PhaseKind::Tiebreakers, 7, 7, false, {}});
    t.games.push_back(gameOf(D, A, 200, 190, 6));
    t.games.push_back(gameOf(C, B, 300, 0, 7));
    EXPECT_EQ(computeFinalRanking(t), (std::vector<int32_t>{D, A, B, C, E, F}));

    EXPECT_TRUE(computeFinalRanking(tournamentOf({"A", "B"})).empty()); // no phases
}

// The worked tournament (worked_tournament.h), its tables worked out by hand. Prelims: the
// stronger team always won. Playoffs: each team's two carried-over games and its three
// playoff games; Hazel and Aspen are both 4-1 and Hazel leads on points (1360 to 1350, the
// round 8 tiebreaker Aspen won not counting), Ivy leads Cedar at 1-4 on points (920 to 900).
TEST(PhaseStandings, WorkedTournamentWithTwoPrelimPoolsAndCarriedOverPlayoffs) {
    using enum testing::WorkedTeam;
    Tournament t = testing::makeWorkedTournament();
    EXPECT_EQ(carryOverGames(t, 1).size(), 12u); // three games per prelim pool and playoff pool

    EXPECT_EQ(tablesOf(computePhaseStandings(t, 0)),
              (std::vector<std::vector<Row>>{
                  {{Aspen, 5, 0, 1500}, {Birch, 4, 1, 1350}, {Cedar, 3, 2, 1200},
                   {Dogwood, 2, 3, 1050}, {Elm, 1, 4, 900}, {Fir, 0, 5, 750}},
                  {{Hazel, 5, 0, 1500}, {Ginkgo, 4, 1, 1350}, {Ivy, 3, 2, 1200},
                   {Juniper, 2, 3, 1050}, {Larch, 1, 4, 900}, {Maple, 0, 5, 750}}}));

    const std::vector<PoolStandings> playoffs = computePhaseStandings(t, 1);
    ASSERT_EQ(playoffs.size(), 2u);
    EXPECT_EQ(playoffs[0].pool, 1); // Championship, position 1, is listed second
    EXPECT_EQ(tablesOf(playoffs),
              (std::vector<std::vector<Row>>{
                  {{Hazel, 4, 1, 1360}, {Aspen, 4, 1, 1350}, {Ginkgo, 3, 2, 1200},
                   {Birch, 2, 3, 1050}, {Ivy, 1, 4, 920}, {Cedar, 1, 4, 900}},
                  {{Dogwood, 5, 0, 1500}, {Juniper, 4, 1, 1350}, {Larch, 3, 2, 1200},
                   {Elm, 2, 3, 1050}, {Fir, 1, 4, 900}, {Maple, 0, 5, 750}}}));
    EXPECT_EQ(computeFinalRanking(t), (std::vector<int32_t>{Hazel, Aspen, Ginkgo, Birch, Ivy,
                                                            Cedar, Dogwood, Juniper, Larch, Elm,
                                                            Fir, Maple}));

    // Counted, the tiebreaker puts Aspen (5-1) ahead of Hazel (4-2).
    t.format.tiebreakersInRecords = 1;
    EXPECT_EQ(tablesOf(computePhaseStandings(t, 1))[0][0], (Row{Aspen, 5, 1, 1650}));
}

} // namespace
} // namespace velk
