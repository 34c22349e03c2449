#include "schedule/swiss_pairs.h"

#include "../stats/stats_fixtures.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::gameOf;
using testing::tournamentOf;
using Lines = std::vector<std::string>;

TEST(SwissPairs, FoldsEachRecordGroupBestAgainstWorst) {
    Tournament t = tournamentOf({"A", "B", "C", "D"});
    t.games = {gameOf(0, 1, 400, 100), gameOf(2, 3, 300, 200)};
    // 1-0: A, C; 0-1: D, B. The lower-placed team is named first.
    EXPECT_EQ(buildSwissPairs(t), (Lines{"C vs. A", "B vs. D", " ", " "}));

    t.format.swissRepeatAvoidance = 0;
    EXPECT_EQ(buildSwissPairs(t),
              (Lines{"Did not find assignment without repeats", "A vs. C", "D vs. B", " ", " "}));
}

TEST(SwissPairs, TeamsThatMetArePairedAgainWhenTheyMust) {
    Tournament t = tournamentOf({"A", "B"});
    t.games = {gameOf(0, 1, 300, 200)};
    EXPECT_EQ(buildSwissPairs(t),
              (Lines{"Did not find assignment without repeats", "A vs. B   REPEAT", " ", " "}));
}

TEST(SwissPairs, SearchLooksOutwardFromTheFirstPairing) {
    Tournament t = tournamentOf({"A", "B", "C", "D", "E", "F"});
    t.games = {gameOf(0, 1, 300, 300), gameOf(2, 3, 250, 250), gameOf(4, 5, 200, 200)};
    // One group of ties folded A-F, B-E, C-D; C and D met. C finds nobody on its way out, so
    // B moves on to D and C takes E.
    EXPECT_EQ(buildSwissPairs(t), (Lines{"D vs. B", "E vs. C", "F vs. A", " ", " "}));

}

TEST(SwissPairs, SearchStopsAtTheEdgeOfTheList) {
    Tournament t = tournamentOf({"A", "B", "C", "D"});
    t.games = {gameOf(0, 1, 400, 100), gameOf(2, 3, 300, 200), gameOf(0, 2, 350, 250),
               gameOf(1, 3, 300, 150)};
    // A 2-0; C and B 1-1; D 0-2. A vs D leaves C to look past the top of the list, so the
    // search gives up although C vs B would do.
    EXPECT_EQ(buildSwissPairs(t), (Lines{"Did not find assignment without repeats",
                                         "A vs. C   REPEAT", "B vs. D   REPEAT", " ", " "}));
}

TEST(SwissPairs, ByeGoesToTheLowestPlacedOfThoseWithTheMostGames) {
    Tournament t = tournamentOf({"A", "B", "C", "D", "E"});
    // E has not played yet and ranks last; D, the lowest with two games, sits out.
    t.games = {gameOf(0, 1, 400, 100), gameOf(2, 3, 300, 200), gameOf(0, 2, 350, 250),
               gameOf(1, 3, 300, 150)};
    // A's candidates run out at the top of the list, so the first pairing stands.
    EXPECT_EQ(buildSwissPairs(t), (Lines{"Did not find assignment without repeats",
                                         "A vs. C   REPEAT", "B vs. E", " ", " "}));
}

TEST(SwissPairs, OddGroupTakesTheBestTeamOfTheNextRecord) {
    Tournament t = tournamentOf({"A", "B", "C", "D", "E", "F"});
    t.games = {gameOf(0, 3, 400, 100), gameOf(1, 4, 350, 100), gameOf(2, 5, 300, 150)};
    t.format.swissRepeatAvoidance = 0;
    // 1-0: A, B, C plus F (best 0-1 by points per game); then D, E.
    EXPECT_EQ(buildSwissPairs(t), (Lines{"Did not find assignment without repeats",
                                         "A vs. F", "B vs. C", "D vs. E", " ", " "}));
}

TEST(SwissPairs, DivisionsArePairedSeparately) {
    Tournament t = tournamentOf({"A", "B", "C", "D", "E"});
    t.format.useDivisions = 1;
    t.divisionNames = {"North", "South", "West"};
    t.teamDivision = {0, 0, 1, 2, 2};
    EXPECT_EQ(buildSwissPairs(t),
              (Lines{"North", " ", "B vs. A", " ", " ", "South", " ", "Too few teams", " ", " "}));
}

TEST(SwissPairs, CancelledSearchEndsAsAFailedOne) {
    Tournament t = tournamentOf({"A", "B", "C", "D"});
    t.games = {gameOf(0, 1, 400, 100), gameOf(2, 3, 300, 200)};
    EXPECT_EQ(buildSwissPairs(t, [] { return true; }),
              (Lines{"Did not find assignment without repeats", "A vs. C", "D vs. B", " ", " "}));
}

// The worked tournament's playoff pools, ranked by their playoff tables (carried-over games
// counted): Hazel and Aspen 4-1, Ginkgo 3-2 with Birch 2-3 joining, Ivy and Cedar 1-4; all
// of them have met. The prelim pools all meet again too.
TEST(SwissPairs, APhasePairsEachPoolFromItsOwnStandings) {
    Tournament t = testing::makeWorkedTournament();
    t.format.swissRepeatAvoidance = 0;
    EXPECT_EQ(buildSwissPairs(t, {}, 1),
              (Lines{"Championship", " ", "Did not find assignment without repeats",
                     "Hazel vs. Aspen   REPEAT", "Ginkgo vs. Birch   REPEAT",
                     "Ivy vs. Cedar   REPEAT", " ", " ", "Consolation", " ",
                     "Did not find assignment without repeats", "Dogwood vs. Juniper   REPEAT",
                     "Larch vs. Elm   REPEAT", "Fir vs. Maple   REPEAT", " ", " "}));
    EXPECT_EQ(buildSwissPairs(t, {}, kAllGames), buildSwissPairs(t));
}

} // namespace
} // namespace velk
