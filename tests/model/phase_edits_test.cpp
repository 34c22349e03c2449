#include "model/phase_edits.h"

#include "model/phases.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Four teams W, X, Y, Z: prelims in rounds 1-2 (no pools yet), round robin games in
// rounds 1-2, and a playoff phase in round 3 with pools Gold and Silver.
Tournament fourTeams() {
    Tournament t;
    for (const char* name : {"W", "X", "Y", "Z"})
        t.teams.push_back({name});
    const std::pair<int32_t, int32_t> meetings[] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    int32_t round = 1;
    for (const auto& [a, b] : meetings) {
        GameStats g;
        g.round = round++ > 2 ? 2 : 1;
        g.teamA = a;
        g.teamB = b;
        t.games.push_back(g);
    }
    t.phases.push_back({"Prelims", PhaseKind::Prelims, 1, 2, false, {}});
    t.phases.push_back({"Playoffs", PhaseKind::Playoffs, 3, 3, true, {{"Gold", 1, {}}, {"Silver", 2, {}}}});
    return t;
}

std::vector<std::vector<int32_t>> marks(const Tournament& t) {
    std::vector<std::vector<int32_t>> all;
    for (const GameStats& g : t.games)
        all.push_back(g.extras.carryOverPhases);
    return all;
}

TEST(PhaseEdits, NewPhasesFollowTheRoundsBeforeThem) {
    Tournament t = fourTeams();
    t.phases.clear();
    EXPECT_EQ(appendPhase(t, "Prelims", PhaseKind::Prelims), 0);
    EXPECT_EQ(t.phases[0].firstRound, 1);
    EXPECT_EQ(t.phases[0].lastRound, 2); // the highest round played
    EXPECT_EQ(appendPhase(t, "Final", PhaseKind::Finals), 1);
    EXPECT_EQ(t.phases[1].firstRound, 3);
    EXPECT_EQ(t.phases[1].lastRound, 3);
    EXPECT_EQ(t.phases[1].kind, PhaseKind::Finals);
    EXPECT_TRUE(phaseProblems(t).empty());

    Tournament empty;
    appendPhase(empty, "Only", PhaseKind::Prelims);
    EXPECT_EQ(empty.phases[0].lastRound, 1);
}

TEST(PhaseEdits, MovingTeamsBetweenPoolsKeepsTheCarryOverMarks) {
    Tournament t = fourTeams();
    moveTeamToPool(t, 1, 0, 0); // W to Gold
    moveTeamToPool(t, 1, 1, 0); // X to Gold: their round 1 game carries over
    moveTeamToPool(t, 1, 2, 1);
    moveTeamToPool(t, 1, 3, 1); // Y and Z to Silver: their round 1 game too
    EXPECT_EQ(t.phases[1].pools[0].teams, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{1}, {1}, {}, {}}));

    moveTeamToPool(t, 1, 1, 1); // X moves to Silver: W-X no longer, X-Z now
    EXPECT_EQ(t.phases[1].pools[0].teams, (std::vector<int32_t>{0}));
    EXPECT_EQ(t.phases[1].pools[1].teams, (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{}, {1}, {}, {1}}));

    moveTeamToPool(t, 1, 3, -1); // Z in no pool
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{}, {}, {}, {}}));

    // Without the switch the marks stay as they are (as an imported file had them).
    t.phases[1].carryOver = false;
    t.games[0].extras.carryOverPhases = {1};
    moveTeamToPool(t, 1, 0, 1);
    EXPECT_EQ(t.games[0].extras.carryOverPhases, (std::vector<int32_t>{1}));
    // Unknown phases, pools and teams change nothing.
    const Tournament before = t;
    moveTeamToPool(t, 5, 0, 0);
    moveTeamToPool(t, 1, 9, 0);
    moveTeamToPool(t, 1, 0, 7);
    EXPECT_EQ(t.phases, before.phases);
    EXPECT_EQ(marks(t), marks(before));
}

// A file can hold a team in two pools or twice in one; moving it leaves it once in the pool
// it moves to, even the pool it stands in already, and a team there once keeps its place.
TEST(PhaseEdits, AMovedTeamStandsOnceInItsPool) {
    const struct {
        const char* what;
        std::vector<int32_t> gold;
        std::vector<int32_t> silver;
        int32_t team;
        int32_t to;
        std::vector<int32_t> goldAfter;
        std::vector<int32_t> silverAfter;
    } cases[] = {
        {"in two pools, to the first", {0, 1}, {2, 0}, 0, 0, {1, 0}, {2}},
        {"in two pools, to the second", {0, 1}, {2, 0}, 0, 1, {1}, {2, 0}},
        {"twice in one, to it", {0, 1, 0}, {2}, 0, 0, {1, 0}, {2}},
        {"twice in one, to none", {0, 1, 0}, {2}, 0, -1, {1}, {2}},
        {"once, to its own pool", {0, 1}, {2}, 0, 0, {0, 1}, {2}},
    };
    for (const auto& c : cases) {
        Tournament t = fourTeams();
        t.phases[1].pools[0].teams = c.gold;
        t.phases[1].pools[1].teams = c.silver;
        moveTeamToPool(t, 1, c.team, c.to);
        EXPECT_EQ(t.phases[1].pools[0].teams, c.goldAfter) << c.what;
        EXPECT_EQ(t.phases[1].pools[1].teams, c.silverAfter) << c.what;
        EXPECT_EQ(poolsAreSound(t, 1).error, "") << c.what;
    }
}

TEST(PhaseEdits, TheSwitchAndTheRoundsRedoTheMarks) {
    Tournament t = fourTeams();
    t.phases[1].pools[0].teams = {0, 1, 2};
    t.phases[1].pools[1].teams = {3};
    setCarryOver(t, 1, false);
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{}, {}, {}, {}}));
    setCarryOver(t, 1, true);
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{1}, {}, {1}, {}}));
    // Starting the playoffs in round 2 leaves only the round 1 games earlier.
    setPhaseRounds(t, 1, 2, 3);
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{1}, {}, {}, {}}));
    setCarryOver(t, 1, false);
    EXPECT_EQ(marks(t), (std::vector<std::vector<int32_t>>{{}, {}, {}, {}}));
}

TEST(PhaseEdits, ReorderingPhasesRenumbersTheMarks) {
    Tournament t = fourTeams();
    t.phases.push_back({"Final", PhaseKind::Finals, 4, 4, false, {}});
    t.games[0].extras.carryOverPhases = {1, 2};
    t.games[1].extras.carryOverPhases = {2};
    movePhase(t, 2, 0); // Final, Prelims, Playoffs
    EXPECT_EQ(t.phases[0].name, "Final");
    EXPECT_EQ(t.phases[2].name, "Playoffs");
    EXPECT_EQ(t.games[0].extras.carryOverPhases, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(t.games[1].extras.carryOverPhases, (std::vector<int32_t>{0}));
    movePhase(t, 0, 2); // back again
    EXPECT_EQ(t.phases[0].name, "Prelims");
    EXPECT_EQ(t.phases[2].name, "Final");
    EXPECT_EQ(t.games[0].extras.carryOverPhases, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(t.games[1].extras.carryOverPhases, (std::vector<int32_t>{2}));
}

TEST(PhaseEdits, AdvancementRulesFollowTheirPhasesAndPools) {
    Tournament t = fourTeams();
    t.phases.push_back({"Final", PhaseKind::Finals, 4, 4, false, {{"Cup", 1, {}}}});
    t.advanceRules = {{1, 1, 1, 0, 0}, {1, 2, 2, 1, 0}, {2, 1, 1, 0, 0}};
    movePool(t, 1, 1, 0); // Silver, Gold
    EXPECT_EQ(t.advanceRules[0].toPool, 1);
    EXPECT_EQ(t.advanceRules[1].toPool, 0);
    EXPECT_EQ(t.advanceRules[2].toPool, 0); // another phase's pool
    movePhase(t, 2, 1); // Prelims, Final, Playoffs
    EXPECT_EQ(t.advanceRules[0].phase, 2);
    EXPECT_EQ(t.advanceRules[2].phase, 1);
    removePool(t, 2, 0); // Silver goes, and the rule that filled it
    ASSERT_EQ(t.advanceRules.size(), 2u);
    EXPECT_EQ(t.advanceRules[0].toPool, 0); // Gold is first now
    removePhase(t, 1); // Final goes with its rule
    ASSERT_EQ(t.advanceRules.size(), 1u);
    EXPECT_EQ(t.advanceRules[0].phase, 1);
}

TEST(PhaseEdits, PoolsAreAddedMovedAndDeleted) {
    Tournament t = fourTeams();
    EXPECT_EQ(appendPool(t, 1, "Bronze"), 2);
    EXPECT_EQ(t.phases[1].pools[2].position, 3);
    EXPECT_EQ(appendPool(t, 0, "Only"), 0);
    EXPECT_EQ(t.phases[0].pools[0].position, 1);
    EXPECT_EQ(appendPool(t, 4, "None"), -1);

    movePool(t, 1, 2, 0); // Bronze to the top: it takes position 1
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Bronze", 1}, {"Gold", 2}, {"Silver", 3}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.phases[1].pools[i].name, expected[i].first);
        EXPECT_EQ(t.phases[1].pools[i].position, expected[i].second);
    }

    t.phases[1].pools[1].teams = {0, 1};
    updateCarryOverMarks(t, 1);
    EXPECT_EQ(t.games[0].extras.carryOverPhases, (std::vector<int32_t>{1}));
    removePool(t, 1, 1); // Gold goes: W and X in no pool, their game no longer carried
    EXPECT_EQ(t.phases[1].pools.size(), 2u);
    EXPECT_EQ(poolOfTeam(t.phases[1], 0), -1);
    EXPECT_TRUE(t.games[0].extras.carryOverPhases.empty());
}

} // namespace
} // namespace velk
