// The window stores a game only when the director changed something in it: paging, a save
// or a command that changes the list under the window never rewrites a stored game.
#include "game_entry_fixture.h"

namespace velk::testing {
namespace {

class GameEntryChanges : public GameEntryTest {
  protected:
    // A game typed in the window and stored, the way the director makes one.
    void typeGame(int a, int b, const char* scoreA, const char* scoreB) {
        chooseTeams(a, b);
        typeRow("A", 1, {"1", "2"});
        typeRow("B", 1, {"0", "1"});
        type("ScoreA", scoreA);
        type("ScoreB", scoreB);
        type("Round", "1");
        ASSERT_TRUE(window->click("Next"));
    }
    // A stored game the boxes cannot show as it is: answers on a row with GP 0, and bonus
    // points that do not follow from the score.
    static GameStats gameWithHiddenFigures() {
        GameStats g;
        g.gameId = "7";
        g.round = 2;
        g.teamA = 2;
        g.teamB = 3;
        g.scoreA = 120;
        g.scoreB = 40;
        g.playerA[1] = 0;
        g.gpA[1] = 1;
        g.tossUpsA[1][1] = 3;
        g.pointsA[1] = 30;
        g.playerA[2] = 1;
        g.gpA[2] = 0; // did not play, yet answered
        g.tossUpsA[0][2] = 2;
        g.pointsA[2] = 30;
        g.playerB[1] = 0;
        g.gpB[1] = 1;
        g.tossUpsB[2][1] = 1;
        g.pointsB[1] = -5;
        g.bonusesHeardA = 5;
        g.bonusPointsA = 25;
        g.bonusesHeardB = 0;
        g.bonusPointsB = 45;
        return g;
    }
};

TEST_F(GameEntryChanges, PagingThroughTheGamesStoresNothing) {
    open();
    typeGame(0, 1, "60", "20");
    typeGame(1, 2, "50", "10");
    t.games.push_back(gameWithHiddenFigures());
    const std::vector<GameStats> before = t.games;
    services.changes = 0;
    window->FormCreate(); // on game 0
    std::vector<bool> notes;
    for (int i = 0; i < 4; ++i) {
        notes.push_back(e("ShownNote").visible());
        ASSERT_TRUE(window->click("Next"));
    }
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(window->click("Previous"));
    window->FormDeactivate();
    EXPECT_EQ(t.games, before);
    EXPECT_EQ(services.changes, 0);
    EXPECT_EQ(window->pendingState(), PendingEdits::State::None);
    // Only the game the boxes cannot hold says so; a blank new game never does.
    EXPECT_EQ(notes, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(e("ShownNote").caption(), kNotShownAsStoredNote);
}

TEST_F(GameEntryChanges, AChangeTypedAndTypedBackStoresNothing) {
    open();
    typeGame(0, 1, "60", "20");
    t.games.push_back(gameWithHiddenFigures());
    const std::vector<GameStats> before = t.games;
    window->FormCreate();
    ASSERT_TRUE(window->click("Next")); // the game with hidden figures
    type("ScoreA", "12");
    type("ScoreA", "120");
    EXPECT_EQ(window->pendingState(), PendingEdits::State::None);
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(t.games, before);

    // Typing into the Go To box changes no game either.
    type("Jump", "7");
    EXPECT_EQ(window->pendingState(), PendingEdits::State::None);
}

TEST_F(GameEntryChanges, AnEditedGameIsStoredAsTheWindowShowsIt) {
    open();
    t.games.push_back(gameWithHiddenFigures());
    window->FormCreate();
    type("ScoreA", "125");
    EXPECT_EQ(window->pendingState(), PendingEdits::State::Storable);
    const GameStats shown = window->gameOnScreen();
    ASSERT_TRUE(window->click("Next"));
    ASSERT_EQ(t.games.size(), 1u);
    EXPECT_EQ(t.games[0], shown);
    EXPECT_EQ(t.games[0].scoreA, 125);
    EXPECT_EQ(t.games[0].tossUpsA[0][2], 0); // the edit stores what the boxes hold
    EXPECT_EQ(services.changes, 1);
}

// Games added while the window shows a blank new game (Import Games, a script) are never
// written over by what the window stores next: it adds its game after them.
TEST_F(GameEntryChanges, GamesAddedUnderABlankWindowAreKept) {
    open();
    t.games.push_back(gameWithHiddenFigures());
    t.games.push_back(gameWithHiddenFigures());
    t.games[1].gameId = "8";
    const std::vector<GameStats> imported = t.games;
    EXPECT_EQ(window->pendingState(), PendingEdits::State::None);
    EXPECT_TRUE(window->storePending());
    EXPECT_EQ(t.games, imported);

    chooseTeams(0, 1);
    type("ScoreA", "30");
    type("ScoreB", "20");
    EXPECT_EQ(window->pendingState(), PendingEdits::State::Storable);
    ASSERT_TRUE(window->storePending());
    ASSERT_EQ(t.games.size(), 3u);
    EXPECT_EQ(t.games[0], imported[0]);
    EXPECT_EQ(t.games[1], imported[1]);
    EXPECT_EQ(t.games[2].scoreA, 30);
    // Stored once: storing again replaces the same game.
    type("ScoreA", "35");
    ASSERT_TRUE(window->click("Next"));
    ASSERT_EQ(t.games.size(), 3u);
    EXPECT_EQ(t.games[2].scoreA, 35);
    EXPECT_EQ(t.games[0], imported[0]);

    // Shown again after the list changed, a blank window stays on a new game at the end.
    t.games.push_back(imported[0]);
    window->followChange();
    EXPECT_EQ(text("GID"), "4");
    EXPECT_EQ(e("TeamAName").selectedIndex(), -1);
}

} // namespace
} // namespace velk::testing
