/*
 * Checks which games scheduleTiebreaker adds to a tournament's schedule for one tie of an advance
 * plan. Each case puts its own games into the worked prelims, makes the call and compares the
 * whole list, so order, room and the flag at the end of each game count as much as the teams. The
 * last test asks for a tie and a phase that cannot be served and expects the schedule to stay
 * empty.
 */
#include "schedule/tiebreaker_games.h"

#include "worked_tournament.h"

#include <gtest/gtest.h>

#include <vector>

namespace velk {
namespace {

using enum testing::WorkedTeam;
using Games = std::vector<ScheduledGame>;

// The playoffs filled from the worked prelims (rounds 1-5), with one tie of these teams.
AdvancePlan planWithTie(std::vector<int32_t> teams) {
    AdvancePlan plan;
    // The plan's phase is the one being filled, and its tiebreakers are played in the phase before
    // it. With phase 1, a chosen round of 0 therefore becomes round 5, the last of the prelims.
    plan.phase = 1;
    plan.ties.emplace_back().teams = std::move(teams);
    return plan;
}

TEST(TiebreakerGames, TiedTeamsMeetOnceEachInRoundsFromTheOneChosen) {
    const struct {
        const char* what;
        std::vector<int32_t> teams;
        int32_t round;
        Games before;
        Games after;
    } cases[] = {
        {"two teams, round 0: the last round of the prelims",
         {Cedar, Dogwood},
         0,
         {},
         {{5, "", Cedar, Dogwood, true}}},
        {"three teams: a round robin, one game a team a round",
         {Aspen, Birch, Cedar},
         9,
         {},
         {{9, "", Birch, Cedar, true}, {10, "", Aspen, Cedar, true}, {11, "", Aspen, Birch, true}}},
        {"four teams: three rounds of two games",
         {Aspen, Birch, Cedar, Dogwood},
         7,
         {},
         {{7, "", Aspen, Dogwood, true},
          {7, "", Birch, Cedar, true},
          {8, "", Aspen, Cedar, true},
          {8, "", Dogwood, Birch, true},
          {9, "", Aspen, Birch, true},
          {9, "", Cedar, Dogwood, true}}},
        {"kept in round order, before the named rooms of its round",
         {Cedar, Dogwood},
         6,
         {{5, "Gym", Aspen, Birch, false}, {6, "Gym", Elm, Fir, false}, {7, "", Elm, Aspen, false}},
         {{5, "Gym", Aspen, Birch, false},
          {6, "", Cedar, Dogwood, true},
          {6, "Gym", Elm, Fir, false},
          {7, "", Elm, Aspen, false}}},
        {"a game already scheduled is not scheduled twice",
         {Cedar, Dogwood},
         5,
         {{5, "", Cedar, Dogwood, true}},
         {{5, "", Cedar, Dogwood, true}}},
    };
    for (const auto& c : cases) {
        Tournament t = testing::makeWorkedPrelims();
        // Replacing the list keeps games of the worked prelims out of the comparison, so c.after
        // has to name the complete schedule.
        t.scheduledGames = c.before;
        scheduleTiebreaker(t, planWithTie(c.teams), 0, c.round);
        EXPECT_EQ(t.scheduledGames, c.after) << c.what;
    }
}

TEST(TiebreakerGames, NothingIsScheduledForATieOrPhaseThePlanDoesNotHave) {
    Tournament t = testing::makeWorkedPrelims();
    scheduleTiebreaker(t, planWithTie({Cedar, Dogwood}), 1, 5); // no second tie
    AdvancePlan first = planWithTie({Cedar, Dogwood});
    first.phase = 0; // no phase before the first
    scheduleTiebreaker(t, first, 0, 5);
    EXPECT_TRUE(t.scheduledGames.empty());
}

} // namespace
} // namespace velk
