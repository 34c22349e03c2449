/*
 * Compares the text of buildRoundRobin with whole expected schedules for a few teams, and for
 * larger fields parses it with roundsOf and counts the meetings with checkRounds. The room
 * settings, divisions and phases are set on a plain tournament before each call. Together the
 * cases fix the order of games, the extra rounds a room limit causes, and where the text ends when
 * a pool is too small.
 */
#include "schedule/round_robin.h"

#include "schedule_fixture.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::teamsNamed;

// C stays in place while A, B and D move one step a round: C meets A, then B, then D, and the
// other two play each other.
TEST(RoundRobin, FourTeamsRotateAroundTheFixedCell) {
    const auto lines = buildRoundRobin(teamsNamed(4));
    EXPECT_EQ(lines, (std::vector<std::string>{" ", "Round  1 ", "A vs. C", "B vs. D",
                                               " ", "Round  2 ", "B vs. C", "D vs. A",
                                               " ", "Round  3 ", "D vs. C", "A vs. B"}));
}

// Three teams follow the four-team rounds above with D's games left out, so whoever would have met
// D has the bye.
TEST(RoundRobin, OddTeamsGetByes) {
    EXPECT_EQ(buildRoundRobin(teamsNamed(3)),
              (std::vector<std::string>{" ", "Round  1 ", "A vs. C", " ", "Round  2 ", "B vs. C",
                                        " ", "Round  3 ", "A vs. B"}));
    EXPECT_EQ(buildRoundRobin(teamsNamed(2)),
              (std::vector<std::string>{" ", "Round  1 ", "A vs. B"}));
}

TEST(RoundRobin, EveryPairMeetsExactlyOnceWithinTheRoomLimit) {
    const struct {
        int teams;
        int limit; // 0: as many rooms as needed
        int regularRounds;
        // Just the sum of the two columns is checked. For 6 teams in 2 rooms, 7 + 1 = 8 rounds
        // hold the 15 games; 10 teams in 3 rooms take 16, though 15 full rounds could hold their
        // 45.
        int extraRounds;
    } cases[] = {
        {5, 0, 5, 0}, {6, 2, 7, 1}, {6, 9, 5, 0}, {8, 0, 7, 0},
        {9, 2, 11, 7}, {10, 3, 11, 5}, {12, 1, 21, 45}, {7, 3, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.teams) + " teams, limit " + std::to_string(c.limit));
        Tournament t = teamsNamed(c.teams);
        t.format.roundRobinNoRoomLimit = c.limit == 0;
        t.format.roundRobinRooms = c.limit;
        const auto rounds = testing::roundsOf(buildRoundRobin(t));
        // A limit above half the teams has no effect: 9 rooms for 6 teams still mean 3 games a
        // round.
        const int rooms = c.limit == 0 ? c.teams / 2 : std::min(c.limit, c.teams / 2);
        const auto met = testing::checkRounds(rounds, rooms);
        EXPECT_EQ(int(met.size()), c.teams * (c.teams - 1) / 2);
        for (const auto& [pair, times] : met) EXPECT_EQ(times, 1);
        EXPECT_EQ(int(rounds.size()), c.regularRounds + c.extraRounds);
    }
}

TEST(RoundRobin, CrowdedOutGameFollowsInAnExtraRound) {
    Tournament t = teamsNamed(6);
    t.format.roundRobinNoRoomLimit = 0;
    t.format.roundRobinRooms = 2;
    const auto lines = buildRoundRobin(t);
    const auto rounds = testing::roundsOf(lines);
    ASSERT_EQ(rounds.size(), 8u);
    EXPECT_EQ(rounds[7].size(), 1u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Round  8 "), lines.end());
}

TEST(RoundRobin, RoomLimitBelowOneSchedulesWithOneRoomAndSaysSo) {
    Tournament t = teamsNamed(4);
    t.format.roundRobinNoRoomLimit = 0;
    t.format.roundRobinRooms = -3;
    const auto lines = buildRoundRobin(t);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Room limit below 1: scheduled with 1 room");
    const auto met = testing::checkRounds(testing::roundsOf(lines), 1);
    EXPECT_EQ(met.size(), 6u);
}

TEST(RoundRobin, DivisionsArePooledAndTooFewTeamsEndsTheText) {
    Tournament t = teamsNamed(5);
    t.format.useDivisions = 1;
    t.divisionNames = {"North", "South", "East"};
    // A and C are North, B is alone in South, D has no division and E is East. The text stops at
    // South's refusal, so East is not even named.
    t.teamDivision = {0, 1, 0, -1, 2};
    const auto lines = buildRoundRobin(t);
    EXPECT_EQ(lines, (std::vector<std::string>{" ", " ", "North", " ", "Round  1 ", "A vs. C",
                                               " ", " ", "South", "Too few teams", " ", " "}));

    t.divisionNames.clear();
    EXPECT_TRUE(buildRoundRobin(t).empty());
}

// An odd number of teams takes as many rounds as teams, here 101.
TEST(RoundRobin, ThreeDigitRoundsAreCutByTheColumn) {
    const auto lines = buildRoundRobin(teamsNamed(101, "Team "));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Round 99 "), lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Round 10 "), 3); // rounds 10, 100 and 101
}

TEST(RoundRobin, APhaseSchedulesEachOfItsPoolsInPositionOrder) {
    Tournament t = teamsNamed(5);
    t.phases = {{"Prelims", PhaseKind::Prelims, 1, 3, false, {}},
                {"Playoffs", PhaseKind::Playoffs, 4, 5, false,
                 {{"Bottom", 2, {4, 3}}, {"Top", 1, {2, 0, 1}}}}};
    // Top comes first because its position is 1, although Bottom is listed before it. Teams are
    // taken in tournament order too: {2, 0, 1} gives the rounds of A, B, C. Numbering starts at 1
    // in each pool, not at the phase's first round, 4.
    EXPECT_EQ(buildRoundRobin(t, 1),
              (std::vector<std::string>{" ", " ", "Top", " ", "Round  1 ", "A vs. C", " ",
                                        "Round  2 ", "B vs. C", " ", "Round  3 ", "A vs. B",
                                        " ", " ", "Bottom", " ", "Round  1 ", "D vs. E"}));
    // A phase without pools is one pool of all teams, whatever the divisions say.
    const auto all = buildRoundRobin(t);
    t.format.useDivisions = 1;
    t.divisionNames = {"North"}; // no team in it
    EXPECT_EQ(buildRoundRobin(t, 0), all);
    EXPECT_NE(buildRoundRobin(t, kAllGames), all);
}

} // namespace
} // namespace velk
