/*
 * Drives the game entry window through its named boxes and buttons, then compares what it shows
 * with the games in t.games and the position in t.currentGame. Positions count from 0, and a
 * position at or past the end of the list is a blank new game. Next, Previous and Go To commit
 * what was typed before they move, while Delete asks first and commits nothing. Stored games go
 * straight into t.games, so a test puts them there before the open() that is to show them, and it
 * queues its scripted answers before the click that asks.
 */
#include "game_entry_fixture.h"

namespace velk::testing {
namespace {

class NavigationTest : public GameEntryTest {
  protected:
    // Warnings start switched off so that the tests about moving and storing get no messages; a
    // test that needs a check turns that one on again before it opens the window.
    NavigationTest() {
        setMode(kBonusManual);
        TourneyFormat& f = t.format;
        f.warnRepeatedTeam = f.warnRepeatedPlayer = f.warnScoreMismatch = 0;
        f.warnGamesPlayedExceed = f.warnPointsPerBonus = f.warnBonusWithoutHeard = 0;
        f.warnNegativeTossUpsHeard = 0;
    }
    // Games of Alpha against Beta with identifiers g0, g1, ... and scores 100, 101, ...
    void storeGames(int count) {
        for (int i = 0; i < count; ++i) {
            GameStats g;
            g.teamA = 0;
            g.teamB = 1;
            // The score doubles as a label: after a replacement or a delete, scores() tells which
            // games are left and in which order.
            g.scoreA = 100 + i;
            g.gameId = "g" + std::to_string(i);
            t.games.push_back(g);
        }
    }
    // The click commits the game on screen before it looks for the identifier, so calling this
    // after typing also stores what was typed.
    void goTo(const std::string& id) {
        type("Jump", id);
        ASSERT_TRUE(window->click("Button1"));
    }
    // Reads the stored list and not the boxes, so typing that was never committed does not appear
    // here.
    std::vector<int32_t> scores() const {
        std::vector<int32_t> s;
        for (const auto& g : t.games)
            s.push_back(g.scoreA);
        return s;
    }
};

// A score and one team are not enough to store a game. Next still moves on, from position 0 to 1,
// and the Id offered for a blank game follows the position, not the number of stored games.
TEST_F(NavigationTest, ANewGameWithoutBothTeamsIsDroppedSilently) {
    open();
    ASSERT_TRUE(window->pick("TeamAName", 0));
    type("ScoreA", "150");
    ASSERT_TRUE(window->click("Next"));
    EXPECT_TRUE(t.games.empty());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(t.currentGame, 1u);
    EXPECT_EQ(text("GID"), "1");
    EXPECT_EQ(text("ScoreA"), "");
}

TEST_F(NavigationTest, NextReplacesTheStoredGameAndShowsTheFollowingOne) {
    storeGames(5);
    open();
    goTo("g3");
    type("ScoreA", "222");
    ASSERT_TRUE(window->click("Next"));
    // Only index 3 changes, from 103 to 222; replacing a game neither adds one nor moves its
    // neighbours.
    EXPECT_EQ(scores(), (std::vector<int32_t>{100, 101, 102, 222, 104}));
    EXPECT_EQ(t.currentGame, 4u);
    EXPECT_EQ(text("GID"), "g4");
    EXPECT_EQ(text("ScoreA"), "104");
}

TEST_F(NavigationTest, NextRunsPastTheEndAndANewGameIsAppended) {
    t.format.warnRepeatedTeam = 1;
    storeGames(5);
    open();
    goTo("g4");
    // From position 4 the three clicks lead to 5, 6 and 7. Positions 5 and 6 are blank new games,
    // and passing through them adds nothing.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window->click("Next"));
    EXPECT_EQ(t.currentGame, 7u);
    EXPECT_EQ(text("GID"), "7");
    EXPECT_EQ(t.games.size(), 5u);

    chooseTeams(2, 2); // would warn, but the stored game is not at the shown position
    type("ScoreA", "300");
    ASSERT_TRUE(window->click("Next"));
    ASSERT_EQ(t.games.size(), 6u);
    // The game lands at index 5, right after the stored ones, although it was typed at position 7.
    // It keeps the Id offered there, and the window goes on to position 8 rather than back to the
    // end of the list.
    EXPECT_EQ(t.games[5].gameId, "7");
    EXPECT_EQ(t.games[5].scoreA, 300);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(t.currentGame, 8u);
}

TEST_F(NavigationTest, PreviousStopsAtTheFirstGameAfterCommittingIt) {
    storeGames(2);
    open();
    type("ScoreA", "55");
    ASSERT_TRUE(window->click("Previous"));
    // There is no position before 0, so the window stays on the same game, but the typed 55 is
    // stored all the same.
    EXPECT_EQ(t.currentGame, 0u);
    EXPECT_EQ(scores(), (std::vector<int32_t>{55, 101}));
    EXPECT_EQ(text("ScoreA"), "55");
    ASSERT_TRUE(window->click("Next"));
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(t.currentGame, 0u);
}

TEST_F(NavigationTest, GoToShowsTheFirstGameWithThatIdentifier) {
    storeGames(10);
    // With the same identifier at positions 3 and 9, the search has to stop at the lower one.
    t.games[3].gameId = t.games[9].gameId = "12";
    open();
    type("ScoreA", "1"); // committed by Go To, matched or not
    goTo("12");
    EXPECT_EQ(t.currentGame, 3u);
    EXPECT_EQ(text("ScoreA"), "103");
    EXPECT_EQ(t.games[0].scoreA, 1);

    type("ScoreA", "2");
    // A trailing space, a capital letter and an unknown Id each fail to match. The window then
    // stays at position 3, and the typed 2 is stored anyway.
    for (const char* id : {"12 ", "G4", "missing"})
        goTo(id); // exact match only
    EXPECT_EQ(t.currentGame, 3u);
    EXPECT_EQ(text("ScoreA"), "2");
    EXPECT_EQ(t.games[3].scoreA, 2);
}

TEST_F(NavigationTest, DeleteRemovesTheShownGameAfterConfirmation) {
    storeGames(3);
    open();
    services.answers = {false};
    ASSERT_TRUE(window->click("DeleteGame"));
    EXPECT_EQ(t.games.size(), 3u);

    type("ScoreA", "999"); // not committed: deleting drops it with the game
    services.answers = {true};
    ASSERT_TRUE(window->click("DeleteGame"));
    EXPECT_EQ(scores(), (std::vector<int32_t>{101, 102}));
    // The games after the deleted one slide down, so the same position 0 now shows g1.
    EXPECT_EQ(t.currentGame, 0u);
    EXPECT_EQ(text("GID"), "g1");
    EXPECT_EQ(text("ScoreA"), "101");

    goTo("g2");
    services.answers = {true};
    ASSERT_TRUE(window->click("DeleteGame"));
    EXPECT_EQ(scores(), (std::vector<int32_t>{101}));
    // The deleted game was the last, at position 1, so the window steps back to the game that is
    // left.
    EXPECT_EQ(t.currentGame, 0u);
    EXPECT_EQ(services.confirmations, (std::vector<bool>{false, false, false}));
    // Each question names the game it would delete.
    EXPECT_EQ(services.confirmQuestions,
              (std::vector<std::string>{"Delete game g0, round 0: Alpha vs Beta?",
                                        "Delete game g0, round 0: Alpha vs Beta?",
                                        "Delete game g2, round 0: Alpha vs Beta?"}));
}

TEST_F(NavigationTest, DeleteOnABlankNewGameDiscardsTheTypingOnly) {
    storeGames(2);
    open();
    goTo("g1");
    ASSERT_TRUE(window->click("Next"));
    chooseTeams(0, 1);
    type("ScoreA", "77");
    services.answers = {true};
    ASSERT_TRUE(window->click("DeleteGame"));
    EXPECT_EQ(t.games.size(), 2u);
    // Position 2 equals the number of stored games, so there is nothing to remove: the boxes are
    // cleared and the window stays where it is.
    EXPECT_EQ(t.currentGame, 2u);
    EXPECT_EQ(text("ScoreA"), "");
    EXPECT_EQ(e("TeamAName").selectedIndex(), -1);
    EXPECT_EQ(services.confirmQuestions, std::vector<std::string>{"Clear the game being typed?"});
}

TEST_F(NavigationTest, DeletingTheOnlyGameLeavesNothingToAppend) {
    storeGames(1);
    open();
    services.answers = {true};
    ASSERT_TRUE(window->click("DeleteGame"));
    EXPECT_TRUE(t.games.empty());
    EXPECT_EQ(e("TeamAName").selectedIndex(), -1);
    // The blank window left by the delete has no teams, so moving on must not bring the deleted
    // game back.
    ASSERT_TRUE(window->click("Next"));
    EXPECT_TRUE(t.games.empty());
}

TEST_F(NavigationTest, AForfeitKeepsTheRowsAndStoresNoScores) {
    setMode(kBonusAutomatic);
    t.format.warnRepeatedTeam = 1;
    open();
    // The same team on both sides would bring a warning in an ordinary game, which makes the empty
    // message list at the end meaningful.
    chooseTeams(0, 0);
    typeRow("A", 1, {"2", "1"});
    type("ScoreA", "140");
    ASSERT_TRUE(window->click("Forfeit"));
    EXPECT_EQ(text("ScoreA"), "W");
    EXPECT_EQ(text("ScoreB"), "L");
    for (const char* name : {"ScoreA", "GPB2", "Q1A1", "BHA", "BncBkB", "TUH", "OTB", "SixtyA"})
        EXPECT_FALSE(e(name).enabled()) << name;
    EXPECT_EQ(text("Q0A1"), "2"); // nothing is cleared

    ASSERT_TRUE(window->click("Forfeit")); // unticked: open again, computed boxes stay closed
    for (const char* name : {"ScoreA", "GPB2", "Q1A6", "TUH", "OTB", "SixtyA"})
        EXPECT_TRUE(e(name).enabled()) << name;
    for (const char* name : {"BHA", "BPA", "BHB", "BPB"})
        EXPECT_FALSE(e(name).enabled()) << name;
    // Unticking opens the boxes but does not bring back the typed 140.
    EXPECT_EQ(text("ScoreA"), "W");

    ASSERT_TRUE(window->click("Forfeit"));
    ASSERT_TRUE(window->click("Next"));
    ASSERT_EQ(t.games.size(), 1u);
    const GameStats& g = t.games[0];
    EXPECT_EQ(g.forfeit, 1);
    EXPECT_EQ(g.scoreA, -1);
    EXPECT_EQ(g.scoreB, -1);
    EXPECT_EQ(g.bonusPointsA, 0);
    EXPECT_EQ(g.bonusesHeardA, 0);
    EXPECT_EQ(g.gpA[1], 1);
    EXPECT_EQ(g.tossUpsA[0][1], 2);
    // Two answers at 15 and one at 10 make 40: the player's figures survive although the team
    // scores are stored as -1.
    EXPECT_EQ(g.pointsA[1], 40);
    EXPECT_TRUE(services.messages.empty()); // a forfeit is not checked
}

TEST_F(NavigationTest, AForfeitInComboModeKeepsTheTypedHeard) {
    setMode(kBonusCombo);
    open();
    chooseTeams(0, 1);
    type("BHA", "6");
    ASSERT_TRUE(window->click("Forfeit"));
    ASSERT_TRUE(window->click("Next"));
    // Here the bonuses heard are typed by hand and not computed, so the 6 is kept, whereas in
    // automatic mode a forfeit stores 0.
    EXPECT_EQ(t.games[0].bonusesHeardA, 6);
    EXPECT_EQ(t.games[0].bonusPointsA, 0);
    EXPECT_EQ(t.games[0].bonusesHeardB, 0);
}

TEST_F(NavigationTest, AWholeGameIsTypedCommittedShownAgainAndDeleted) {
    setMode(kBonusAutomatic);
    t.format.warnScoreMismatch = 1;
    open();
    chooseTeams(3, 2);
    // Team A's rows give 15 + 10 = 25 and 2 x 10 - 5 = 15, so 40 of its 90 points come from
    // toss-ups and 50 from bonuses. Its four correct answers, 1 + 1 + 2, are the bonuses heard;
    // the -5 earns none. Team B has 2 x 15 = 30 of 80, which also leaves 50, on 2 bonuses.
    typeRow("A", 1, {"1", "1"});
    typeRow("A", 2, {"0", "2", "1"});
    type("ScoreA", "90");
    typeRow("B", 3, {"2"});
    type("ScoreB", "80");
    type("GID", "R1");
    ASSERT_TRUE(window->click("Next"));
    EXPECT_TRUE(services.messages.empty());
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(text("GID"), "R1");
    EXPECT_EQ(text("PtsA2"), "15");
    EXPECT_EQ(text("BHA"), "4");
    EXPECT_EQ(text("BPA"), "50");
    EXPECT_EQ(text("BPB"), "50");
    EXPECT_EQ(e("PlayerB3").selectedIndex(), 2);

    // This refers into t.games, so it has to be read before the delete below empties the list.
    const GameStats& g = t.games[0];
    EXPECT_EQ(g.bonusPointsA, 50);
    EXPECT_EQ(g.bonusesHeardB, 2);
    services.answers = {true};
    ASSERT_TRUE(window->click("DeleteGame"));
    EXPECT_TRUE(t.games.empty());
    EXPECT_EQ(text("GID"), "0");
}

// After Next and Previous the focus is in the first box of the game shown, ready for it.
TEST_F(NavigationTest, NextAndPreviousPutTheFocusInTheFirstBox) {
    storeGames(2);
    open();
    ASSERT_TRUE(window->click("Next"));
    EXPECT_EQ(window->focused(), "TeamAName");
    ASSERT_TRUE(window->click("Next")); // to a blank new game
    EXPECT_EQ(window->focused(), "TeamAName");
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(window->focused(), "TeamAName");
}

// Enter goes team A, team B, the scores, the first count of each row that played, then the
// boxes after the rows, the round, the Id and Next; Tab keeps the order of the boxes.
TEST_F(NavigationTest, EnterTakesTheQuickPathThroughAGame) {
    t.format.trackTossUpsHeard = 1;
    open();
    chooseTeams(1, 1 + 1); // Beta (2 players) against Gamma (7)
    const struct {
        const char* from;
        const char* to;
    } steps[] = {
        {"TeamAName", "TeamBName"}, {"TeamBName", "ScoreA"}, {"ScoreA", "ScoreB"},
        {"ScoreB", "Q0A1"},         {"Q0A1", "Q0A2"},       {"Q1A1", "Q0A2"},
        {"GPA1", "Q0A2"},           {"PlayerA2", "Q0A2"},   {"Q2A2", "Q0B1"}, // past Beta's last row
        {"Q0B4", "BHA"}, // rows 5 to 7 played no game: nothing to count there yet
        {"BPA", "TUH"},             {"TUH", "BHB"},         {"BPB", "Round"},
        {"Round", "GID"},           {"GID", "Next"},
    };
    for (const auto& step : steps) {
        // The focus is set anew for each pair, so the pairs are separate cases and need not form
        // one unbroken path.
        ASSERT_TRUE(window->moveFocus(step.from)) << "no focus for " << step.from;
        EXPECT_TRUE(window->pressReturn(step.from)) << step.from;
        EXPECT_EQ(window->focused(), step.to) << "Enter in " << step.from;
    }
    // Buttons keep Enter for themselves.
    EXPECT_FALSE(window->pressReturn("Next"));

    // Enter in the Id box beside Go To goes to that game.
    storeGames(2);
    // The games were added behind the open window, so it is opened again to start from the stored
    // list.
    open();
    type("Jump", "g1");
    EXPECT_TRUE(window->pressReturn("Jump"));
    EXPECT_EQ(text("GID"), "g1");
}

// A stored game whose rows go past the team's roster (a file listed a player twice, or the
// roster lost a player since) shows those rows, as the warnings name them.
TEST_F(NavigationTest, RowsPastTheRosterThatHoldAPlayerShow) {
    GameStats g;
    g.teamA = 1; // Beta: B1, B2
    g.teamB = 0;
    g.scoreA = 30;
    g.playerA[1] = 0;
    g.playerA[2] = 1;
    // Rows count from 1 and roster players from 0, so row 3 repeats the player of row 1 and lies
    // one past Beta's roster of two.
    g.playerA[3] = 0; // B1 again
    for (const int k : {1, 2, 3}) g.gpA[size_t(k)] = 1;
    g.tossUpsA[1][3] = 1;
    g.pointsA[3] = 10;
    t.games.push_back(g);
    t.format.warnRepeatedPlayer = 1;
    open();
    EXPECT_TRUE(e("PlayerA3").visible());
    EXPECT_EQ(e("PlayerA3").selectedIndex(), 0);
    EXPECT_EQ(text("Q1A3"), "1");
    // Row 4 is past the roster too but holds no player, so it stays hidden.
    EXPECT_FALSE(e("PlayerA4").visible());
    // The score ends at the stored 30 again, and Next still runs the checks and names the repeated
    // rows.
    type("ScoreA", "40");
    type("ScoreA", "30");
    ASSERT_TRUE(window->click("Next"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Player B1 entered more than once\nRows 1 and 3 of Beta");
}

} // namespace
} // namespace velk::testing
