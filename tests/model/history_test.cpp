#include "model/history.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

Tournament withGames(int count) {
    Tournament t;
    t.teams = {{"Alpha", "Ann"}, {"Beta", "Bea"}};
    for (int i = 0; i < count; ++i) {
        GameStats g;
        g.teamA = 0;
        g.teamB = 1;
        g.scoreA = 100 + i;
        g.gameId = std::to_string(i);
        t.games.push_back(g);
    }
    return t;
}

// A step keeps what changed: one game of a thousand, whether changed, removed or inserted.
TEST(History, AStepKeepsOnlyWhatChanged) {
    Tournament t = withGames(1000);
    History history;
    history.reset(t);
    const Tournament start = t;

    t.games[500].scoreA = 1;
    ASSERT_TRUE(history.record(t, "Store Game 500"));
    const size_t oneChange = history.memoryBytes();
    t.games.erase(t.games.begin() + 200);
    ASSERT_TRUE(history.record(t, "Delete Game 200"));
    t.games.insert(t.games.begin() + 10, start.games[999]);
    ASSERT_TRUE(history.record(t, "Store Game"));
    EXPECT_LT(history.memoryBytes(), 4 * oneChange);
    EXPECT_LT(oneChange, 10 * sizeof(GameStats));
    EXPECT_FALSE(history.record(t, "Nothing")); // no difference, no step

    while (history.undo(t)) {}
    EXPECT_EQ(t.games, start.games);
    while (history.redo(t)) {}
    EXPECT_EQ(t.games.size(), 1000u);
    EXPECT_EQ(t.games[10], start.games[999]);
    EXPECT_EQ(t.games[500].scoreA, 1); // game 500, one back for the removal, one on for the insertion
}

TEST(History, KeepsTheLastStepsUpToItsLimit) {
    Tournament t = withGames(3);
    History history(3);
    history.reset(t);
    for (int i = 0; i < 5; ++i) {
        t.games[0].scoreB = i;
        history.record(t, "Step " + std::to_string(i));
    }
    int undone = 0;
    while (history.undo(t)) ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(t.games[0].scoreB, 1); // the state after step 1, the oldest kept
    EXPECT_EQ(history.redoLabel(), "Step 2");
}

// Settings the file does not hold are no step and stay as they are on Undo.
TEST(History, SettingsOutsideTheFileStay) {
    Tournament t = withGames(1);
    History history;
    history.reset(t);
    t.format.printFontSize = 14;
    EXPECT_FALSE(history.record(t, "Font"));
    t.format.trackLightning = 1;
    ASSERT_TRUE(history.record(t, "Settings: General"));
    t.format.printFontSize = 16;
    history.undo(t);
    EXPECT_EQ(t.format.trackLightning, 0);
    EXPECT_EQ(t.format.printFontSize, 16);
}

// Phases, pools, carry-over and tiebreaker marks and the tiebreaker setting are steps like
// the rest of the tournament.
TEST(History, PhasesPoolsAndMarksAreUndone) {
    Tournament t = withGames(2);
    History history;
    history.reset(t);
    const Tournament start = t;

    t.phases.push_back({"Prelims", PhaseKind::Prelims, 1, 5, false, {{"PhasePool A", 1, {0, 1}}}});
    ASSERT_TRUE(history.record(t, "Add Phase"));
    const Tournament withPhase = t;
    t.phases[0].pools.push_back({"PhasePool B", 2, {1}});
    t.phases[0].pools[0].teams = {0};
    ASSERT_TRUE(history.record(t, "Move Team"));
    t.games[0].extras.carryOverPhases = {0};
    t.games[1].extras.tiebreaker = true;
    t.format.tiebreakersInRecords = 1;
    ASSERT_TRUE(history.record(t, "Marks"));
    const Tournament end = t;

    ASSERT_TRUE(history.undo(t));
    EXPECT_EQ(t.games, withPhase.games);
    EXPECT_EQ(t.format.tiebreakersInRecords, 0);
    ASSERT_TRUE(history.undo(t));
    EXPECT_EQ(t.phases, withPhase.phases);
    ASSERT_TRUE(history.undo(t));
    EXPECT_TRUE(t.phases.empty());
    EXPECT_EQ(t.games, start.games);
    while (history.redo(t)) {}
    EXPECT_EQ(t.phases, end.phases);
    EXPECT_EQ(t.games, end.games);
    EXPECT_EQ(t.format, end.format);
}

} // namespace
} // namespace velk
