/*
 * Checks the text that buildRoundRobin makes from a tournament and the rounds that
 * roundRobinRounds makes from a team count and a room count. Small cases compare the whole text
 * line by line. Larger ones go through roundsOf, which reads the games back out of the lines, and
 * checkRounds, which counts how often each pair met. The room cases set the format's limit fields
 * before the call; the division and phase cases change which teams are pooled together.
 */
#include "schedule/round_robin.h"

#include "schedule_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace velk {
namespace {

using testing::teamsNamed;

TEST(RoundRobin, FourTeamsRotateAroundTheFixedCell) {
    const auto lines = buildRoundRobin(teamsNamed(4));
    EXPECT_EQ(lines, (std::vector<std::string>{" ", "Round  1 ", "A vs. C", "B vs. D",
                                               " ", "Round  2 ", "B vs. C", "D vs. A",
                                               " ", "Round  3 ", "D vs. C", "A vs. B"}));
}

TEST(RoundRobin, OddTeamsGetByes) {
    EXPECT_EQ(buildRoundRobin(teamsNamed(3)),
              (std::vector<std::string>{" ", "Round  1 ", "A vs. C", " ", "Round  2 ", "B vs. C",
                                        " ", "Round  3 ", "A vs. B"}));
    EXPECT_EQ(buildRoundRobin(teamsNamed(2)),
              (std::vector<std::string>{" ", "Round  1 ", "A vs. B"}));
}

// Only the sum of regularRounds and extraRounds is compared with the schedule. Nine teams have 36
// games, so 2 rooms need 18 full rounds, given here as 11 and 7.
TEST(RoundRobin, EveryPairMeetsExactlyOnceWithinTheRoomLimit) {
    const struct {
        int teams;
        int limit; // 0: as many rooms as needed
        int regularRounds;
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
        // A limit above half the teams changes nothing: 6 teams with limit 9 still play at most 3
        // games a round. An odd count rounds down, so 7 teams fill 3 rooms.
        const int rooms = c.limit == 0 ? c.teams / 2 : std::min(c.limit, c.teams / 2);
        const auto met = testing::checkRounds(rounds, rooms);
        EXPECT_EQ(int(met.size()), c.teams * (c.teams - 1) / 2);
        for (const auto& [pair, times] : met) EXPECT_EQ(times, 1);
        EXPECT_EQ(int(rounds.size()), c.regularRounds + c.extraRounds);
    }
}

// The circle method's regular rounds (2 * (teams - rooms) - 1 of them, with teams - 2 * rooms
// empty seats) hold what the rooms allow; each game crowded out of them takes the first later
// round with a free room and neither of its teams, so every round after the regular ones and
// before a game's round is full or holds one of its teams. The larger cases keep many such
// rounds open at once.
TEST(RoundRobin, ACrowdedOutGameTakesTheFirstLaterRoundWithARoomAndNeitherTeam) {
    const struct {
        int teams;
        int rooms;
    } cases[] = {{7, 1}, {9, 2}, {12, 5}, {40, 7}, {101, 3}, {150, 50}, {300, 100}, {300, 149}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.teams) + " teams, " + std::to_string(c.rooms) + " rooms");
        const std::vector<RoundRobinRound> rounds = roundRobinRounds(c.teams, c.rooms);
        // For 300 teams in 149 rooms this is 301 rounds, which hold at most 44,849 of the 44,850
        // games, so at least one game must go to a later round. The assertion below keeps the last
        // check from running over no rounds at all.
        const size_t regular = size_t(2 * (c.teams - c.rooms) - 1);
        ASSERT_GT(rounds.size(), regular);
        std::set<std::pair<int, int>> met;
        // Team numbers index each row, so they have to run from 0 to teams - 1. The table is
        // filled for all rounds before the loop over the later rounds reads it.
        std::vector<std::vector<bool>> plays(rounds.size(), std::vector<bool>(size_t(c.teams)));
        for (size_t r = 0; r < rounds.size(); ++r) {
            EXPECT_LE(int(rounds[r].size()), c.rooms) << "round " << r + 1;
            for (const RoundRobinGame& g : rounds[r]) {
                // minmax puts the smaller number first, so 3 vs. 1 and 1 vs. 3 make the same key,
                // and a second meeting makes insert report false.
                EXPECT_TRUE(met.insert(std::minmax(g.first, g.second)).second);
                for (const int team : {g.first, g.second}) {
                    EXPECT_FALSE(plays[r][size_t(team)]) << "round " << r + 1;
                    plays[r][size_t(team)] = true;
                }
            }
        }
        EXPECT_EQ(int(met.size()), c.teams * (c.teams - 1) / 2);
        for (size_t r = regular; r < rounds.size(); ++r)
            for (const RoundRobinGame& g : rounds[r])
                for (size_t earlier = regular; earlier < r; ++earlier)
                    EXPECT_TRUE(int(rounds[earlier].size()) == c.rooms ||
                                plays[earlier][size_t(g.first)] || plays[earlier][size_t(g.second)])
                        << g.first << " vs. " << g.second << " in round " << r + 1 << " fits round "
                        << earlier + 1;
    }
}

TEST(RoundRobin, CrowdedOutGameFollowsInAnExtraRound) {
    Tournament t = teamsNamed(6);
    t.format.roundRobinNoRoomLimit = 0;
    t.format.roundRobinRooms = 2;
    const auto lines = buildRoundRobin(t);
    const auto rounds = testing::roundsOf(lines);
    // Six teams have 15 games. Seven rounds of two hold 14 of them, which leaves one for round 8.
    // The count is asserted because rounds[7] is read next.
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
    // The note starts with "Room", not "Round ", and holds no " vs. ", so roundsOf passes over it.
    const auto met = testing::checkRounds(testing::roundsOf(lines), 1);
    EXPECT_EQ(met.size(), 6u);
}

TEST(RoundRobin, DivisionsArePooledAndTooFewTeamsEndsTheText) {
    Tournament t = teamsNamed(5);
    t.format.useDivisions = 1;
    t.divisionNames = {"North", "South", "East"};
    // A and C are in North, B in South and E in East; -1 leaves D in no division. South has a
    // single team, which ends the text, so East is never printed.
    t.teamDivision = {0, 1, 0, -1, 2};
    const auto lines = buildRoundRobin(t);
    EXPECT_EQ(lines, (std::vector<std::string>{" ", " ", "North", " ", "Round  1 ", "A vs. C",
                                               " ", " ", "South", "Too few teams", " ", " "}));

    t.divisionNames.clear();
    EXPECT_TRUE(buildRoundRobin(t).empty());
}

TEST(RoundRobin, ThreeDigitRoundsAreCutByTheColumn) {
    // One team sits out each round, so 101 teams play 50 of their 5,050 games a round and need 101
    // rounds. A label keeps the first two digits of its number.
    const auto lines = buildRoundRobin(teamsNamed(101, "Team "));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Round 99 "), lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Round 10 "), 3); // rounds 10, 100 and 101
}

TEST(RoundRobin, APhaseSchedulesEachOfItsPoolsInPositionOrder) {
    Tournament t = teamsNamed(5);
    // Pools and team lists are given out of order on purpose: position 1 puts Top before Bottom,
    // and {4, 3} still comes out as "D vs. E".
    t.phases = {{"Prelims", PhaseKind::Prelims, 1, 3, false, {}},
                {"Playoffs", PhaseKind::Playoffs, 4, 5, false,
                 {{"Bottom", 2, {4, 3}}, {"Top", 1, {2, 0, 1}}}}};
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

// A pool that lists a team 20,000 times (as a damaged file can) is scheduled as the pool of
// its teams, each once, not as a pool of 20,002 teams.
TEST(RoundRobin, ATeamListedMoreThanOnceInAPoolPlaysInItOnce) {
    Tournament t = teamsNamed(5);
    t.phases = {{"Prelims", PhaseKind::Prelims, 1, 3, false, {{"Top", 1, {2, 0, 1}}}}};
    const std::vector<std::string> once = buildRoundRobin(t, 0);
    t.phases[0].pools[0].teams.insert(t.phases[0].pools[0].teams.end(), 20000, 0);
    t.phases[0].pools[0].teams.push_back(2);
    EXPECT_EQ(buildRoundRobin(t, 0), once);
}

} // namespace
} // namespace velk
