/*
 * Checks what reaches the tournament's game list when the window leaves a game, and what the boxes
 * show when a stored game is opened. Some tests type a game through the fixture, click Next and
 * compare the stored record. Others put typedGame() or a changed copy of it into t.games before
 * open() and read the boxes back. Bonus mode and warnings are set in t.format before the window
 * opens.
 */
#include "game_entry_fixture.h"

namespace velk::testing {
namespace {

TEST_F(GameEntryTest, ATypedGameIsStoredFieldByField) {
    t.format.trackLightning = 1;
    open();
    chooseTeams(0, 1);
    typeRow("A", 1, {"1", "2", "1"});
    typeRow("A", 2, {"0", "1"});
    // Games played may be typed as a fraction: 1/2 ends up as 0.5 in gpA[3].
    type("GPA3", "1/2");
    // Row 4 was preset to player 3. Picking 5 repeats the player of row 6, but row 6 has 0 games
    // played and the test expects no message.
    ASSERT_TRUE(window->pick("PlayerA4", 5));
    typeRow("B", 1, {"0", "0", "1"});
    typeRow("B", 2, {"2"});
    type("ScoreA", "120");
    type("ScoreB", "75");
    type("SixtyA", "20");
    type("TUH", "20");
    type("Round", "3");
    type("GID", "R3-1");
    ASSERT_TRUE(window->click("Overtime"));
    type("OTA", "1");
    type("OTB", "0");
    ASSERT_TRUE(window->click("Next"));

    ASSERT_EQ(t.games.size(), 1u);
    const GameStats& g = t.games[0];
    EXPECT_EQ(g.gameId, "R3-1");
    EXPECT_EQ(g.teamA, 0);
    EXPECT_EQ(g.teamB, 1);
    EXPECT_EQ(g.scoreA, 120);
    EXPECT_EQ(g.scoreB, 75);
    EXPECT_EQ(g.playerA, (RowArray<int32_t>{0, 0, 1, 2, 5, 4, 5, -1, -1}));
    EXPECT_EQ(g.playerB, (RowArray<int32_t>{0, 0, 1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(g.gpA, (RowArray<double>{0, 1, 1, 0.5, 1, 0, 0, 0, 0}));
    EXPECT_EQ(g.tossUpsA[1][1], 2);
    EXPECT_EQ(g.tossUpsA[2][1], 1);
    EXPECT_EQ(g.tossUpsA[1][2], 1);
    // With columns worth 15, 10 and -5, row 1 gives 15 + 20 - 5 = 30 and row 2 gives 10. Entry 0
    // belongs to no row and stays 0.
    EXPECT_EQ(g.pointsA, (RowArray<int32_t>{0, 30, 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.pointsB, (RowArray<int32_t>{0, -5, 30, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.bonusesHeardA, 3); // 4 answered, 1 of them in overtime
    EXPECT_EQ(g.bonusPointsA, 60); // 120 - 40 - 20
    EXPECT_EQ(g.bonusesHeardB, 2); // the neg earns no bonus
    // 75 - (-5 + 30) = 50, as side B has no lightning points.
    EXPECT_EQ(g.bonusPointsB, 50);
    EXPECT_EQ(g.lightningA, 20);
    EXPECT_EQ(g.tossUpsHeard, 20);
    EXPECT_EQ(g.round, 3);
    EXPECT_EQ(g.overtime, 1);
    EXPECT_EQ(g.overtimeTossUpsA, 1);
    EXPECT_EQ(g.forfeit, 0);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(t.currentGame, 1u);
    EXPECT_EQ(text("GID"), "1");
    EXPECT_EQ(e("TeamAName").selectedIndex(), -1);
}

// The same typing runs in five modes, so the table shows which figures are taken from the boxes
// and which are computed. Row 1 is worth 15 + 20 = 35 from 3 answers, so computed points are 100 -
// 35 = 65, or 60 once the 5 bounceback points also come off. Bounceback points are stored only in
// the two bounceback modes.
TEST_F(GameEntryTest, StoredBonusFiguresFollowTheMode) {
    const struct {
        int32_t mode;
        int32_t heard, points, bouncebackPoints;
    } cases[] = {
        {kBonusManual, 7, 70, 0},      {kBonusAutomatic, 3, 65, 0},       {kBonusCombo, 7, 65, 0},
        {kBonusBouncebacks, 7, 70, 5}, {kBonusAutoBouncebacks, 3, 60, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        t.games.clear();
        open();
        chooseTeams(0, 1);
        // A closed box refuses typing and type() returns false. The result is ignored here because
        // the automatic modes close these boxes.
        type("BHA", "7");
        type("BPA", "70");
        type("BncBkPtsA", "5");
        typeRow("A", 1, {"1", "2"});
        type("ScoreA", "100");
        ASSERT_TRUE(window->click("Next"));
        ASSERT_EQ(t.games.size(), 1u);
        EXPECT_EQ(t.games[0].bonusesHeardA, c.heard);
        EXPECT_EQ(t.games[0].bonusPointsA, c.points);
        EXPECT_EQ(t.games[0].bouncebackPointsA, c.bouncebackPoints);
    }
}

TEST_F(GameEntryTest, AnEmptyScoreIsStoredAsNotEntered) {
    t.format.warnScoreMismatch = t.format.warnPointsPerBonus = 0;
    open();
    chooseTeams(0, 1);
    typeRow("A", 1, {"1", "2", "1"});
    typeRow("A", 2, {"0", "1"});
    ASSERT_TRUE(window->click("Next"));
    // -1 marks a score that was not entered, and the automatic bonus figure below still subtracts
    // from that -1.
    EXPECT_EQ(t.games[0].scoreA, -1);
    EXPECT_EQ(t.games[0].bonusPointsA, -41); // -1 - 40
}

TEST_F(GameEntryTest, SemiAutomaticBouncebacksAreStoredAsShown) {
    setMode(kBonusAutoBouncebacks);
    open();
    chooseTeams(0, 1);
    typeRow("A", 1, {"0", "3"});
    type("ScoreA", "50");
    typeRow("B", 1, {"1", "2", "1"});
    typeRow("B", 2, {"0", "1"});
    type("ScoreB", "185");
    type("BncBkPtsB", "10");
    // Both texts fit bonuses of 30 points. Side A heard 3 and took 50 - 30 = 20, which leaves (90
    // - 20) / 30 = 2.33 for side B. Side B heard 4 and took 185 - 40 - 10 = 135, which leaves (120
    // - 135) / 30 = -0.5 for side A.
    ASSERT_EQ(text("BncBkB"), "2.33333333333333");
    ASSERT_EQ(text("BncBkA"), "-0.5");
    ASSERT_TRUE(window->click("Next"));
    EXPECT_FLOAT_EQ(t.games[0].bouncebacksHeardB, 2.33333333333333f);
    EXPECT_EQ(t.games[0].bouncebacksHeardA, 0.0f); // a negative text stores 0
}

// A game in the typed mode whose figures all survive a show and a commit unchanged.
GameStats typedGame() {
    GameStats g;
    g.teamA = 2;
    g.teamB = 0;
    g.scoreA = 210;
    g.scoreB = 95;
    g.playerA = {0, 0, 3, 2, 6, -1, -1, -1, -1}; // entry 0 is no row
    g.gpA = {0, 1, 0.75, 0.5, 1, 0, 0, 0, 0};
    // The first index is the value column and the second the row, so tossUpsA[1][2] is the box
    // Q1A2.
    g.tossUpsA[0][1] = 2;
    g.tossUpsA[1][2] = 3;
    g.tossUpsA[2][3] = 1;
    g.tossUpsA[0][4] = 1;
    g.pointsA = {0, 30, 30, -5, 15, 0, 0, 0, 0};
    g.playerB = {0, 1, 0, -1, -1, -1, -1, -1, -1};
    g.gpB = {0, 1, 1, 0, 0, 0, 0, 0, 0};
    g.tossUpsB[1][1] = 2;
    g.pointsB = {0, 20, 0, 0, 0, 0, 0, 0, 0};
    g.bonusesHeardA = 7;
    // The figures agree with each other: 210 - 70 from the rows - 20 lightning - 10 bounceback =
    // 110, and for side B 95 - 20 - 10 - 25 = 40. A change to one of them needs the others
    // adjusted.
    g.bonusPointsA = 110;
    g.bonusesHeardB = 2;
    g.bonusPointsB = 40;
    g.bouncebacksHeardA = 0.1f;
    g.bouncebackPointsA = 10;
    g.bouncebacksHeardB = 1.5f;
    g.bouncebackPointsB = 25;
    g.lightningA = 20;
    g.lightningB = 10;
    g.tossUpsHeard = 22;
    g.round = 4;
    g.gameId = "Final";
    g.overtime = 1;
    g.overtimeTossUpsA = 2;
    g.overtimeTossUpsB = 1;
    return g;
}

TEST_F(GameEntryTest, AStoredGameIsShownAndCommittedUnchanged) {
    setMode(kBonusBouncebacks);
    t.format.trackLightning = 1;
    // The list holds addresses of the flags, so writing through w clears them in t.format itself.
    for (auto* w :
         {&t.format.warnRepeatedTeam, &t.format.warnRepeatedPlayer, &t.format.warnScoreMismatch,
          &t.format.warnGamesPlayedExceed, &t.format.warnPointsPerBonus,
          &t.format.warnBonusWithoutHeard, &t.format.warnNegativeTossUpsHeard})
        *w = 0;
    const GameStats g = typedGame();
    t.games = {g, g};
    open();
    EXPECT_EQ(text("GID"), "Final");
    EXPECT_EQ(e("TeamAName").selectedIndex(), 2);
    EXPECT_EQ(e("TeamBName").selectedIndex(), 0);
    EXPECT_EQ(text("ScoreA"), "210");
    EXPECT_EQ(e("PlayerA2").selectedIndex(), 3);
    EXPECT_EQ(e("PlayerA5").selectedIndex(), -1);
    // Rows that stay hidden still get the whole roster as their list.
    EXPECT_EQ(e("PlayerB8").items().size(), 6u);
    EXPECT_EQ(text("GPA2"), "0.75");
    EXPECT_EQ(text("GPA3"), "0.5");
    EXPECT_EQ(text("Q1A2"), "3");
    // A row that played shows 0 in a column without answers, even in the unused fourth one.
    EXPECT_EQ(text("Q3A2"), "0");
    EXPECT_EQ(text("PtsA3"), "-5");
    EXPECT_EQ(text("GPB3"), ""); // rows without games played stay empty
    // The field is a float, and 0.1f widened to double shows its rounding error within 15 digits.
    EXPECT_EQ(text("BncBkA"), "0.100000001490116");
    EXPECT_EQ(text("BncBkB"), "1.5");
    EXPECT_EQ(text("BHA"), "7");
    EXPECT_EQ(text("SixtyB"), "10");
    EXPECT_TRUE(e("Overtime").checked());
    EXPECT_EQ(text("OTB"), "1");
    EXPECT_EQ(text("Round"), "4");
    EXPECT_TRUE(e("PlayerA7").visible()); // Gamma has 7 players
    EXPECT_FALSE(e("PlayerA8").visible());
    EXPECT_FALSE(e("PlayerB7").visible()); // Alpha has 6

    // Next leaves game 0 and Previous leaves game 1, so each copy is compared after the window has
    // moved off it.
    ASSERT_TRUE(window->click("Next"));
    EXPECT_EQ(t.games[0], g);
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(t.games[1], g);
}

TEST_F(GameEntryTest, StoredPointsAreShownAsStored) {
    GameStats g = typedGame();
    // Two answers at 15 would make 30; showing 99 proves that opening a game does not recompute
    // its points.
    g.pointsA[1] = 99; // from an older file, say
    g.gpA[2] = 2.0 / 3.0;
    g.overtime = 0;
    t.games = {g};
    setMode(kBonusManual);
    open();
    EXPECT_EQ(text("PtsA1"), "99");
    EXPECT_EQ(text("GPA2"), "0.666666666666667"); // at most 15 significant digits
    EXPECT_FALSE(e("Overtime").checked());
    EXPECT_EQ(text("OTA"), ""); // overtime toss-ups show only for an overtime game
}

TEST_F(GameEntryTest, IndicesTheWindowCannotShowAreKeptWhenCommitted) {
    GameStats g = typedGame();
    // There are four teams, so index 9 has no name to select and no roster to fill the rows of
    // side B. The boxes look empty, yet leaving the game must not turn these indices into -1.
    g.teamB = 9;       // no such team, after a roster list replaced the teams
    g.playerA[2] = 10; // past the end of Gamma's roster
    g.playerB[1] = 1;
    t.games = {g};
    t.format.warnScoreMismatch = 0;
    setMode(kBonusBouncebacks);
    open();
    EXPECT_EQ(e("TeamBName").selectedIndex(), -1);
    EXPECT_EQ(e("PlayerA2").selectedIndex(), -1);
    EXPECT_TRUE(e("PlayerB1").items().empty());
    ASSERT_TRUE(window->click("Next"));
    EXPECT_EQ(t.games[0].teamB, 9);
    EXPECT_EQ(t.games[0].playerA[2], 10);
    EXPECT_EQ(t.games[0].playerB[1], 1);
    EXPECT_EQ(t.games[0].gpA[2], g.gpA[2]);
}

TEST_F(GameEntryTest, AGameWithoutBothTeamsIsShownBlank) {
    GameStats g = typedGame();
    // One missing team is enough to blank the whole window, including the score and the other
    // team.
    g.teamA = -1;
    t.games = {typedGame(), g};
    open();
    ASSERT_TRUE(window->click("Next"));
    EXPECT_EQ(t.currentGame, 1u);
    // The identifier is the position in the list, not the stored "Final".
    EXPECT_EQ(text("GID"), "1");
    EXPECT_EQ(text("ScoreA"), "");
    EXPECT_EQ(e("TeamAName").selectedIndex(), -1);
    EXPECT_EQ(e("TeamBName").selectedIndex(), -1);
}

TEST_F(GameEntryTest, AForfeitIsShownWonBySideA) {
    GameStats g = typedGame();
    g.forfeit = 1;
    t.games = {g};
    open();
    // The stored scores are 210 and 95; the forfeit flag alone decides what the score boxes show.
    EXPECT_EQ(text("ScoreA"), "W");
    EXPECT_EQ(text("ScoreB"), "L");
    EXPECT_TRUE(e("Forfeit").checked());
    for (const char* name : {"ScoreA", "ScoreB", "GPA1", "Q0B1", "TUH", "OTA", "SixtyB"})
        EXPECT_FALSE(e(name).enabled()) << name;
}

} // namespace
} // namespace velk::testing
