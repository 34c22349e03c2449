/*
 * Checks how a phase's pools become a list of games and how such a list is stored, searched and
 * printed. schedulePhase takes the tournament, the index of a phase, a room limit (0 for none) and
 * room names, and returns games or an error without touching the tournament; setScheduledGames is
 * the separate step that stores games. Tests that need pools of given sizes get them from pooled,
 * where the phase under test has index 1. The text functions take the games as an argument, so
 * they can be tried on a short list written by hand.
 */
#include "schedule/phase_schedule.h"

#include "model/phases.h"
#include "model/text_columns.h"

#include "schedule_fixture.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace velk {
namespace {

using testing::teamsNamed;

// Teams numbered in pool order: pool 0 holds the first sizes[0] teams, and so on; the
// phase covers rounds firstRound.. with its pools listed in position order.
Tournament pooled(const std::vector<int>& sizes, int32_t firstRound) {
    int total = 0;
    for (const int size : sizes)
        total += size;
    Tournament t = teamsNamed(total);
    // Fills the rounds before the tested phase, which puts that phase at index 1. With firstRound
    // 1 it runs from 1 to 0 and so covers no round.
    t.phases.push_back({"Prelims", PhaseKind::Prelims, 1, firstRound - 1, false, {}});
    // The limit is compared with kHighestRound - 20 because firstRound + 20 would overflow int32_t
    // near the top. From round 6 the phase runs to 26; from kHighestRound it is that single round.
    const int32_t lastRound = firstRound <= kHighestRound - 20 ? firstRound + 20 : kHighestRound;
    Phase phase{"Playoffs", PhaseKind::Playoffs, firstRound, lastRound, true, {}};
    // Runs on across the pools: sizes {6, 4} give teams 0 to 5 and then 6 to 9.
    int32_t team = 0;
    for (size_t p = 0; p < sizes.size(); ++p) {
        PhasePool pool{"Pool " + std::to_string(p + 1), int32_t(p + 1), {}};
        for (int i = 0; i < sizes[p]; ++i)
            pool.teams.push_back(team++);
        phase.pools.push_back(std::move(pool));
    }
    t.phases.push_back(std::move(phase));
    return t;
}

TEST(PhaseSchedule, EveryPoolPlaysItsRoundRobinWithinTheRooms) {
    const struct {
        std::vector<int> sizes;
        int32_t rooms; // 0: no limit
        // The larger of two needs. A pool of 6 takes 5 rounds, and so does a pool of 5, where one
        // team sits out each round. With a room limit the games must also fit: two pools of 6 have
        // 30 games, which fill 4 rooms for 8 rounds, and a pool of 7 has 21, which fill 2 rooms
        // for 11.
        int32_t rounds;
    } cases[] = {
        {{6, 6}, 0, 5},       {{5, 5}, 0, 5}, {{4, 4, 4, 4}, 0, 3}, {{6, 6}, 4, 8},
        {{4, 4, 4, 4}, 3, 8}, {{7}, 2, 11},   {{6, 4}, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sizes) + ", rooms " + std::to_string(c.rooms));
        const Tournament t = pooled(c.sizes, 6);
        const std::vector<ScheduledGame> games = schedulePhase(t, 1, c.rooms, {}).games;
        // The teams and, below, the rooms already used in each round; an insert whose second is
        // false reveals a repeat.
        std::map<int32_t, std::set<int32_t>> busy;
        std::map<int32_t, std::set<std::string>> rooms;
        std::set<std::pair<int32_t, int32_t>> met;
        int32_t lastRound = 0;
        for (const ScheduledGame& g : games) {
            EXPECT_GE(g.round, 6);
            EXPECT_GE(g.round, lastRound) << "games come in round order";
            lastRound = g.round;
            EXPECT_EQ(poolOfTeam(t.phases[1], g.teamA), poolOfTeam(t.phases[1], g.teamB));
            EXPECT_TRUE(busy[g.round].insert(g.teamA).second)
                << "a team twice in round " << g.round;
            EXPECT_TRUE(busy[g.round].insert(g.teamB).second)
                << "a team twice in round " << g.round;
            EXPECT_TRUE(rooms[g.round].insert(g.room).second)
                << "a room twice in round " << g.round;
            // minmax puts the lower team first, so A against B and B against A count as the same
            // pair.
            EXPECT_TRUE(met.insert(std::minmax(g.teamA, g.teamB)).second) << "a pair met twice";
            EXPECT_FALSE(g.tiebreaker);
        }
        size_t pairs = 0;
        for (const int size : c.sizes)
            pairs += size_t(size * (size - 1) / 2);
        // With no pair met twice and no game across pools, the right number of pairs means that
        // every pair has met. Sizes {6, 4} give 15 + 6 = 21.
        EXPECT_EQ(met.size(), pairs);
        for (const auto& [round, used] : rooms) {
            if (c.rooms > 0) {
                EXPECT_LE(used.size(), size_t(c.rooms)) << "round " << round;
            }
        }
        EXPECT_EQ(lastRound, 6 + c.rounds - 1);
        // The map has an entry for each round with a game. As many entries as rounds, starting no
        // earlier than 6 and ending at 6 + rounds - 1, leave no room for an empty round between.
        EXPECT_EQ(int32_t(rooms.size()), c.rounds) << "rounds follow each other";
    }
}

// The worked tournament's playoff pools carry over the prelim games between their teams: each
// pool plays the other nine games, in the playoffs' three rounds.
TEST(PhaseSchedule, CarriedPairsDoNotMeetAgain) {
    const Tournament t = testing::makeWorkedTournament();
    const std::vector<ScheduledGame> games = schedulePhase(t, 1, 0, {}).games;
    EXPECT_EQ(games.size(), 18u);
    for (const ScheduledGame& g : games) {
        EXPECT_GE(g.round, 6);
        EXPECT_LE(g.round, 8);
        EXPECT_NE(poolOfTeam(t.phases[0], g.teamA), poolOfTeam(t.phases[0], g.teamB));
    }
    // Without the carry-over each pool of six plays all its 15 pairs again, 30 games instead of
    // 18.
    Tournament noCarry = t;
    noCarry.phases[1].carryOver = false;
    EXPECT_EQ(schedulePhase(noCarry, 1, 0, {}).games.size(), 30u);
}

TEST(PhaseSchedule, RoomsAreNamedFromTheListThenNumbered) {
    const Tournament t = pooled({4, 4}, 1);
    // Two pools of four want four rooms a round, so the limit of 3 is what bounds round 1. The
    // empty name keeps its place in the list, and that room gets its number instead.
    const std::vector<ScheduledGame> games = schedulePhase(t, 1, 3, {"Gym", "", "Library"}).games;
    std::vector<std::string> firstRound;
    for (const ScheduledGame& g : games)
        if (g.round == 1) firstRound.push_back(g.room);
    EXPECT_EQ(firstRound, (std::vector<std::string>{"Gym", "Room 2", "Library"}));
    // Unlimited: the pools interleave, so the first round alternates between them.
    const std::vector<ScheduledGame> open = schedulePhase(t, 1, 0, {"Gym"}).games;
    ASSERT_GE(open.size(), 4u);
    EXPECT_EQ(open[0].room, "Gym");
    EXPECT_EQ(open[3].room, "Room 4");
    EXPECT_EQ(poolOfTeam(t.phases[1], open[0].teamA), 0);
    EXPECT_EQ(poolOfTeam(t.phases[1], open[1].teamA), 1);
    // Two games from each pool of four can be played at once.
    EXPECT_EQ(roomsForOneRound(t, 1), 4);
    // There is no phase 5; the result is an empty list.
    EXPECT_TRUE(schedulePhase(t, 5, 3, {}).games.empty());
}

// A phase whose pools list a team twice or in two pools is refused, however often the team
// stands there, and so is one whose schedule would need a round past the last one a
// tournament file holds; a schedule that ends on that round is made.
TEST(PhaseSchedule, RefusesBrokenPoolsAndRoundsPastTheFilesLast) {
    const struct {
        const char* what;
        std::vector<int> sizes;
        int32_t firstRound;
        // Applied to the playoffs after pooled has built them, so a case can break the pools in
        // ways that sizes alone cannot.
        std::function<void(Phase&)> change;
        std::string error; // empty: scheduled
        size_t games;
    } cases[] = {
        {"a team 20,000 times in a pool",
         {4, 4},
         6,
         [](Phase& p) { p.pools[0].teams.insert(p.pools[0].teams.end(), 20000, 1); },
         "Pool \"Pool 1\" of phase \"Playoffs\" lists team \"B\" more than once.",
         0},
        {"a team in two pools",
         {4, 4},
         6,
         [](Phase& p) { p.pools[1].teams.push_back(0); },
         "Team \"A\" is in two pools of phase \"Playoffs\": \"Pool 1\" and \"Pool 2\".",
         0},
        {"three rounds from the last round",
         {4},
         kHighestRound,
         [](Phase&) {},
         "The schedule of phase \"Playoffs\" would run past round 2,147,483,647, the last round "
         "a tournament file holds; give the phase earlier rounds.",
         0},
        {"one round on the last round", {2, 2}, kHighestRound, [](Phase&) {}, "", 2},
        {"three rounds ending on it", {4}, kHighestRound - 2, [](Phase&) {}, "", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament t = pooled(c.sizes, c.firstRound);
        c.change(t.phases[1]);
        const PhaseSchedule schedule = schedulePhase(t, 1, 0, {});
        EXPECT_EQ(schedule.error, c.error);
        // A refused phase yields no games at all, not the part that would still have fitted.
        EXPECT_EQ(schedule.games.size(), c.games);
        // Guards the cases at the top of the range: a round number that wrapped around would come
        // out below firstRound.
        for (const ScheduledGame& g : schedule.games)
            EXPECT_GE(g.round, c.firstRound);
    }
}

TEST(PhaseSchedule, SettingAPhasesGamesKeepsTheOthersInRoundOrder) {
    // The tested phase covers rounds 4 to 24, so of the games below those of rounds 5 and 9 belong
    // to it and the one of round 2 does not.
    Tournament t = pooled({4}, 4);
    t.scheduledGames = {{2, "Gym", 0, 1, false}, {5, "Gym", 0, 1, false}, {9, "Hall", 2, 3, false}};
    setScheduledGames(
        t, 1, {{5, "Library", 1, 2, false}, {4, "Hall", 0, 3, true}, {4, "Gym", 1, 2, false}});
    // Both old games of the phase are gone, even that of round 9, for which no new game came. The
    // new ones are sorted by round, and the two of round 4 keep the order they were given in.
    EXPECT_EQ(t.scheduledGames, (std::vector<ScheduledGame>{{2, "Gym", 0, 1, false},
                                                            {4, "Hall", 0, 3, true},
                                                            {4, "Gym", 1, 2, false},
                                                            {5, "Library", 1, 2, false}}));
    // Games past the phase's rounds replace what their rounds had (the prelims' round 2).
    setScheduledGames(t, 1, {{2, "Hall", 0, 2, false}});
    EXPECT_EQ(t.scheduledGames, (std::vector<ScheduledGame>{{2, "Hall", 0, 2, false}}));
    setScheduledGames(t, 7, {{1, "Hall", 0, 2, false}});
    EXPECT_EQ(t.scheduledGames.size(), 1u) << "no such phase: nothing changes";
}

TEST(PhaseSchedule, FindsTheGameOfARoundAndRoom) {
    Tournament t = teamsNamed(4);
    t.scheduledGames = {{6, "Hall", 0, 1, false}, {6, "Gym", 2, 3, true}, {7, "Gym", 0, 2, false}};
    const ScheduledGame* gym = scheduledGameAt(t, 6, "Gym");
    ASSERT_NE(gym, nullptr);
    EXPECT_EQ(*gym, (ScheduledGame{6, "Gym", 2, 3, true}));
    EXPECT_EQ(scheduledGameAt(t, 7, "Hall"), nullptr);
    // Room names are matched with their case.
    EXPECT_EQ(scheduledGameAt(t, 6, "gym"), nullptr);
    // Rooms come in the order of the games, not of the alphabet.
    EXPECT_EQ(scheduledRooms(t, 6), (std::vector<std::string>{"Hall", "Gym"}));
    EXPECT_TRUE(scheduledRooms(t, 8).empty());
}

TEST(PhaseSchedule, RoomNamesAsTyped) {
    // Names are split at commas and trimmed. An empty name between two others stays, because a
    // name's place decides which room it is for; empty names at the end are dropped, which leaves
    // nothing of " , ".
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {"Gym", {"Gym"}},
        {" Gym , Hall,", {"Gym", "Hall"}},
        {"Gym,,Lab", {"Gym", "", "Lab"}},
        {" , ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roomNamesFromText(c.text), c.names) << c.text;
    // The index counts from 0 and the number in the name from 1, so the empty entry at 1 becomes
    // "Room 2".
    EXPECT_EQ(roomName(roomNamesFromText("Gym,,Lab"), 1), "Room 2");
}

TEST(PhaseSchedule, TextsByRoundRoomAndTeam) {
    const Tournament t = pooled({4}, 6);
    // Round 7 stands first on purpose: the texts must sort by round themselves. Within round 6
    // Library stays ahead of Gym, as given.
    const std::vector<ScheduledGame> games = {
        {7, "Gym", 0, 2, false}, {6, "Library", 2, 3, true}, {6, "Gym", 0, 1, false}};
    EXPECT_EQ(
        phaseScheduleText(t, 1, games),
        (std::vector<std::string>{"Playoffs", " ", "Round  6 ", "Library C vs. D (tiebreaker)",
                                  "Gym     A vs. B", " ", "Round  7 ", "Gym     A vs. C"}));
    // Each room has its own page, with the break line only between rooms. Library leads because
    // its first game is in round 6 ahead of Gym's, although the list starts with a Gym game.
    EXPECT_EQ(roomScheduleText(t, games),
              (std::vector<std::string>{"Library", " ", "Round  6   C vs. D (tiebreaker)",
                                        std::string(kPageBreakLine), "Gym", " ", "Round  6   A vs. B", "Round  7   A vs. C"}));
    // Each game appears under both of its teams, with the opponent named. Rooms are padded to the
    // longest name, so "Gym" takes the width of "Library".
    EXPECT_EQ(teamScheduleText(t, games),
              (std::vector<std::string>{
                  "A", "Round  6   Gym     vs. B", "Round  7   Gym     vs. C", " ", "B",
                  "Round  6   Gym     vs. A", " ", "C", "Round  6   Library vs. D (tiebreaker)",
                  "Round  7   Gym     vs. A", " ", "D", "Round  6   Library vs. C (tiebreaker)"}));
    EXPECT_TRUE(roomScheduleText(t, {}).empty());
}

} // namespace
} // namespace velk
