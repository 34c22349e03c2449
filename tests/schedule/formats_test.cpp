/*
 * Checks the standard tournament formats, from their list and lookup by name to the tournament
 * that applyFormat leaves behind. applyFormat changes the tournament in place: it writes two
 * phases with their pools, the advance rules and the games of the prelims, and reports a refusal
 * through its error text. That text is asserted empty before a test reads the phases. The playoff
 * pools start without teams, so the test of the playoff rounds fills them by the rules and then
 * calls schedulePhase itself.
 */
#include "schedule/formats.h"

#include "model/phases.h"
#include "schedule/phase_schedule.h"
#include "schedule_fixture.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velk {
namespace {

using testing::teamsNamed;

// Joins name and team count, as in "Pool A 6" or "Championship 0", so that one vector comparison
// covers the order, names and sizes of the pools.
std::vector<std::string> poolNames(const Phase& phase) {
    std::vector<std::string> names;
    for (const PhasePool& pool : phase.pools)
        names.push_back(pool.name + " " + std::to_string(pool.teams.size()));
    return names;
}

TEST(Formats, ListedInIncreasingTeamCountUnderOneWordNames) {
    const std::vector<FormatInfo> formats = standardFormats();
    ASSERT_GE(formats.size(), 4u);
    for (size_t i = 0; i < formats.size(); ++i) {
        const FormatInfo& f = formats[i];
        SCOPED_TRACE(std::string(f.name));
        // The first format has no predecessor and is compared with itself; equal counts are
        // allowed, as two formats take 24 teams.
        EXPECT_LE(formats[i > 0 ? i - 1 : 0].teams, f.teams);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the name of a 12-team format begins with "12-".
        EXPECT_EQ(f.name.rfind(std::to_string(f.teams) + "-", 0), 0u);
        EXPECT_EQ(f.name.find(' '), std::string_view::npos);
        EXPECT_FALSE(f.description.empty());
        ASSERT_NE(formatNamed(f.name), nullptr);
        EXPECT_EQ(formatNamed(f.name)->teams, f.teams);
    }
    // The whole name has to match; the beginning of "12-2x6-6/6" finds nothing.
    EXPECT_EQ(formatNamed("12-2x6"), nullptr);
}

TEST(Formats, EachFormatSetsUpPhasesPoolsRulesAndThePrelimSchedule) {
    const struct {
        const char* name;
        std::vector<std::string> prelimPools;
        int32_t prelimLast;
        std::vector<std::string> playoffPools;
        // Follows from the pairs carried over. In 24-4x6-8/8/8 a playoff pool takes two teams from
        // each prelim pool, so a team has already met one of its seven opponents and needs six
        // rounds: 6 to 11 after five prelim rounds.
        int32_t playoffLast;
        // The second and third numbers are the first and last place in a prelim pool, the fourth
        // the index from 0 of the playoff pool they go to: {1, 4, 6, 1, 0} sends places 4 to 6 to
        // Consolation.
        std::vector<AdvanceRule> rules;
    } cases[] = {
        {"12-2x6-6/6",
         {"Pool A 6", "Pool B 6"},
         5,
         {"Championship 0", "Consolation 0"},
         8,
         {{1, 1, 3, 0, 0}, {1, 4, 6, 1, 0}}},
        {"16-4x4-8/8",
         {"Pool A 4", "Pool B 4", "Pool C 4", "Pool D 4"},
         3,
         {"Championship 0", "Consolation 0"},
         9,
         {{1, 1, 2, 0, 0}, {1, 3, 4, 1, 0}}},
        {"24-4x6-12/12",
         {"Pool A 6", "Pool B 6", "Pool C 6", "Pool D 6"},
         5,
         {"Championship 0", "Consolation 0"},
         14,
         {{1, 1, 3, 0, 0}, {1, 4, 6, 1, 0}}},
        {"24-4x6-8/8/8",
         {"Pool A 6", "Pool B 6", "Pool C 6", "Pool D 6"},
         5,
         {"Championship 0", "Consolation 0", "Seventeenth Place 0"},
         11,
         {{1, 1, 2, 0, 0}, {1, 3, 4, 1, 0}, {1, 5, 6, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FormatInfo* format = formatNamed(c.name);
        ASSERT_NE(format, nullptr);
        Tournament t = teamsNamed(format->teams);
        ASSERT_EQ(applyFormat(t, *format, 0, {}).error, "");
        ASSERT_EQ(t.phases.size(), 2u);
        const Phase& prelims = t.phases[0];
        const Phase& playoffs = t.phases[1];
        EXPECT_EQ(prelims.kind, PhaseKind::Prelims);
        EXPECT_FALSE(prelims.carryOver);
        EXPECT_EQ(prelims.firstRound, 1);
        EXPECT_EQ(prelims.lastRound, c.prelimLast);
        EXPECT_EQ(poolNames(prelims), c.prelimPools);
        EXPECT_EQ(playoffs.kind, PhaseKind::Playoffs);
        EXPECT_TRUE(playoffs.carryOver);
        EXPECT_EQ(playoffs.firstRound, c.prelimLast + 1);
        EXPECT_EQ(playoffs.lastRound, c.playoffLast);
        EXPECT_EQ(poolNames(playoffs), c.playoffPools);
        // Positions count from 1, while the rules name the same pools by index from 0.
        for (size_t p = 0; p < playoffs.pools.size(); ++p)
            EXPECT_EQ(playoffs.pools[p].position, int32_t(p + 1));
        EXPECT_EQ(t.advanceRules, c.rules);
        EXPECT_TRUE(phaseProblems(t).empty());
        // Every team in one prelim pool; each pool's round robin scheduled within the prelims.
        for (int32_t team = 0; team < format->teams; ++team)
            EXPECT_GE(poolOfTeam(prelims, team), 0);
        // Only the prelims are scheduled at this point, as the playoff pools have no teams yet.
        // Four pools of six give 4 * 15 = 60 games.
        size_t games = 0;
        for (const PhasePool& pool : prelims.pools)
            games += pool.teams.size() * (pool.teams.size() - 1) / 2;
        EXPECT_EQ(t.scheduledGames.size(), games);
        for (const ScheduledGame& g : t.scheduledGames) {
            EXPECT_EQ(phaseOfRound(t.phases, g.round), 0);
            EXPECT_EQ(poolOfTeam(prelims, g.teamA), poolOfTeam(prelims, g.teamB));
        }
    }
}

// With the prelims played as scheduled and the playoff pools filled by the rules (a team's
// place taken as its place in its prelim pool's list), each playoff pool plays the teams it
// has not met, within the playoff rounds.
TEST(Formats, ThePlayoffSchedulesFitThePlayoffRounds) {
    for (const FormatInfo& format : standardFormats()) {
        SCOPED_TRACE(std::string(format.name));
        Tournament t = teamsNamed(format.teams);
        ASSERT_EQ(applyFormat(t, format, 0, {}).error, "");
        // The playoffs carry games over, so the prelim games must be in t.games for their pairs to
        // count as met. The scores only make them complete; the places below are not worked out
        // from them.
        for (const ScheduledGame& s : t.scheduledGames) {
            GameStats g;
            g.teamA = s.teamA, g.teamB = s.teamB, g.round = s.round;
            g.scoreA = 200, g.scoreB = 100;
            t.games.push_back(g);
        }
        Phase& playoffs = t.phases[1];
        // Places count from 1, hence the place - 1 when indexing the pool's list.
        for (const AdvanceRule& rule : t.advanceRules)
            for (const PhasePool& pool : t.phases[0].pools)
                for (int32_t place = rule.firstPlace; place <= rule.lastPlace; ++place)
                    playoffs.pools[size_t(rule.toPool)].teams.push_back(
                        pool.teams[size_t(place - 1)]);
        const std::vector<ScheduledGame> games = schedulePhase(t, 1, 0, {}).games;
        size_t expected = 0;
        for (const PhasePool& pool : playoffs.pools) {
            // Each team meets all but the fromEach teams of its own prelim pool, itself included,
            // and halving counts each pair once. For a pool of 8 drawn from four pools that is 8 *
            // (8 - 2) / 2 = 24 games.
            const size_t n = pool.teams.size(), fromEach = n / t.phases[0].pools.size();
            expected += n * (n - fromEach) / 2;
        }
        EXPECT_EQ(games.size(), expected);
        for (const ScheduledGame& g : games) {
            EXPECT_EQ(phaseOfRound(t.phases, g.round), 1) << "round " << g.round;
            EXPECT_NE(poolOfTeam(t.phases[0], g.teamA), poolOfTeam(t.phases[0], g.teamB));
        }
    }
}

TEST(Formats, TeamsGoToThePrelimPoolsBySnakeSeeding) {
    Tournament t = teamsNamed(16);
    ASSERT_EQ(applyFormat(t, *formatNamed("16-4x4-8/8"), 0, {}).error, "");
    // Teams are dealt 0 to 3 forwards over the pools, 4 to 7 backwards, 8 to 11 forwards and 12 to
    // 15 backwards, which gives the first pool 0, 7, 8 and 15.
    const std::vector<std::vector<int32_t>> expected = {
        {0, 7, 8, 15}, {1, 6, 9, 14}, {2, 5, 10, 13}, {3, 4, 11, 12}};
    for (size_t p = 0; p < expected.size(); ++p)
        EXPECT_EQ(t.phases[0].pools[p].teams, expected[p]);
}

TEST(Formats, ARoomLimitLengthensThePrelimsAndThePlayoffsFollow) {
    Tournament t = teamsNamed(24);
    ASSERT_EQ(applyFormat(t, *formatNamed("24-4x6-8/8/8"), 8, {"Gym"}).error, "");
    // 60 games in 8 rooms take at least 8 rounds.
    EXPECT_GE(t.phases[0].lastRound, 8);
    EXPECT_EQ(t.phases[1].firstRound, t.phases[0].lastRound + 1);
    // The playoffs keep their length of six rounds and only move later.
    EXPECT_EQ(t.phases[1].lastRound, t.phases[0].lastRound + 6);
    EXPECT_EQ(t.scheduledGames.back().round, t.phases[0].lastRound);
    EXPECT_EQ(t.scheduledGames.front().room, "Gym");
    // Only the first room has a name, so the rest are numbered from "Room 2"; "Room 9" would mean
    // a ninth game in one round.
    for (const ScheduledGame& g : t.scheduledGames)
        EXPECT_NE(g.room, "Room 9");
}

TEST(Formats, ReplacesTheTournamentsPhasesRulesAndMarks) {
    Tournament t = testing::makeWorkedTournament();
    t.advanceRules = {{1, 1, 2, 0, 0}};
    // Round 9 lies past the eight rounds of the new format, so this game is recognizable if the
    // old schedule survives.
    t.scheduledGames = {{9, "Gym", 0, 1, true}};
    ASSERT_EQ(applyFormat(t, *formatNamed("12-2x6-6/6"), 6, {}).error, "");
    EXPECT_EQ(t.phases.size(), 2u);
    // The one old rule must go: appending would leave three.
    EXPECT_EQ(t.advanceRules.size(), 2u);
    EXPECT_TRUE(std::none_of(t.scheduledGames.begin(), t.scheduledGames.end(),
                             [](const ScheduledGame& g) { return g.round == 9; }));
    EXPECT_EQ(t.scheduledGames.size(), 30u);
    for (const GameStats& g : t.games)
        EXPECT_TRUE(g.extras.carryOverPhases.empty());
}

TEST(Formats, RefusesAFieldOfAnotherSize) {
    Tournament t = teamsNamed(10);
    const Tournament before = t;
    EXPECT_EQ(applyFormat(t, *formatNamed("12-2x6-6/6"), 0, {}).error,
              "Format 12-2x6-6/6 is for 12 teams; this tournament has 10");
    // A refusal must leave the tournament as it was, so the phases are compared with the copy
    // taken before the call.
    EXPECT_EQ(t.phases, before.phases);
    EXPECT_TRUE(t.scheduledGames.empty());
}

} // namespace
} // namespace velk
