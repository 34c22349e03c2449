// Game Entry's Scores only box: a game typed with its final scores only.
#include "game_entry_fixture.h"

#include "model/score_only.h"

namespace velk::testing {
namespace {

bool anyRowVisible(TGameEntry& w) {
    for (Side side : kSides)
        for (int k = 1; k <= kRowsPerSide; ++k)
            for (const char* part : {"Player", "GP", "Pts"})
                if (w.element(TGameEntry::rowName(part, side, k)).visible()) return true;
    return false;
}

TEST_F(GameEntryTest, ScoresOnlyHidesTheRowsAndTheBonusBoxesAndStoresTheScores) {
    t.format.trackLightning = 1;
    open();
    EXPECT_FALSE(e("ScoresOnly").checked());
    EXPECT_FALSE(e("ScoresOnlyNote").visible());
    chooseTeams(0, 1);
    typeRow("A", 1, {"1", "2"}); // typed before the box was ticked
    ASSERT_TRUE(window->click("ScoresOnly"));
    EXPECT_FALSE(anyRowVisible(*window));
    for (const char* name : {"BHA", "BPB", "SixtyA", "Panel1", "Label1", "Label12"})
        EXPECT_FALSE(e(name).visible()) << name;
    EXPECT_TRUE(e("ScoresOnlyNote").visible());
    EXPECT_TRUE(e("TUH").visible());
    // The toss-ups answered in overtime keep their place, greyed.
    EXPECT_TRUE(e("OTA").visible());
    EXPECT_FALSE(e("OTA").enabled());

    // Unticked, the rows come back with what they held; ticked again, they go.
    ASSERT_TRUE(window->click("ScoresOnly"));
    EXPECT_TRUE(e("PlayerA1").visible());
    EXPECT_EQ(text("Q1A1"), "2");
    EXPECT_TRUE(e("BHA").visible());
    EXPECT_TRUE(e("OTA").enabled());
    ASSERT_TRUE(window->click("ScoresOnly"));

    type("ScoreA", "240");
    type("ScoreB", "180");
    type("TUH", "21");
    type("Round", "2");
    ASSERT_TRUE(window->click("Overtime"));
    ASSERT_TRUE(window->click("Next"));
    ASSERT_EQ(t.games.size(), 1u);
    GameStats want = scoreOnlyGame(0, 240, 1, 180, 2);
    want.gameId = "0";
    want.tossUpsHeard = 21;
    want.overtime = 1;
    EXPECT_EQ(t.games[0], want);
    // No check of the parts of a score: there are none.
    EXPECT_TRUE(services.messages.empty());

    // The next game is typed as this one was; choosing teams shows no rows.
    EXPECT_TRUE(e("ScoresOnly").checked());
    chooseTeams(2, 3);
    EXPECT_FALSE(anyRowVisible(*window));
}

TEST_F(GameEntryTest, AStoredGameShowsWhetherItHasItsScoresOnly) {
    GameStats full;
    full.teamA = 0;
    full.teamB = 1;
    full.scoreA = 100;
    full.scoreB = 90;
    full.playerA[1] = 0;
    full.gpA[1] = 1;
    t.games = {scoreOnlyGame(0, 200, 1, 150, 1), full};
    open();
    EXPECT_TRUE(e("ScoresOnly").checked());
    EXPECT_FALSE(anyRowVisible(*window));
    EXPECT_EQ(text("ScoreA"), "200");
    EXPECT_FALSE(e("ShownNote").visible());
    EXPECT_FALSE(window->edited());
    ASSERT_TRUE(window->click("Next"));
    EXPECT_FALSE(e("ScoresOnly").checked());
    EXPECT_TRUE(e("PlayerA1").visible());

    // Ticking the box on a full game stores it with its scores only; unticking one stores it
    // as a game of no rows.
    ASSERT_TRUE(window->click("ScoresOnly"));
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_TRUE(isScoreOnly(t.games[1]));
    EXPECT_EQ(t.games[1].playerA[1], -1);
    ASSERT_TRUE(window->click("ScoresOnly"));
    ASSERT_TRUE(window->click("Next"));
    EXPECT_FALSE(isScoreOnly(t.games[0]));
    EXPECT_EQ(t.games[0].scoreA, 200);
}

// The checks that read no player lines still run: a team playing itself, negative toss-ups
// heard; the score check looks at the scores themselves.
TEST_F(GameEntryTest, TheChecksOfAScoresOnlyGame) {
    const struct {
        const char* scoreA;
        const char* scoreB;
        bool overtime;
        int teamB;
        const char* tuh;
        std::vector<std::string> messages;
    } cases[] = {
        {"200", "150", false, 1, "20", {}},
        {"200",
         "200",
         false,
         1,
         "20",
         {"Tied Score Without Overtime\nScores: Alpha 200, Beta 200"}},
        {"200", "200", true, 1, "20", {}},
        {"200",
         "",
         false,
         1,
         "20",
         {"Final Score Not Entered for Beta\nScores: Alpha 200, Beta none"}},
        {"200",
         "150",
         false,
         0,
         "-2",
         {"Team Playing Itself\nTeam A and team B: Alpha",
          "Negative Toss-Ups Heard\nToss-ups heard: -2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scoreA) + "-" + c.scoreB);
        t.games.clear();
        services.messages.clear();
        open();
        ASSERT_TRUE(window->click("ScoresOnly"));
        chooseTeams(0, c.teamB);
        type("ScoreA", c.scoreA);
        type("ScoreB", c.scoreB);
        type("TUH", c.tuh);
        if (c.overtime) {
            ASSERT_TRUE(window->click("Overtime"));
        }
        ASSERT_TRUE(window->click("Next"));
        EXPECT_EQ(messageTexts(), c.messages);
    }
    // With the score check off, a tie passes.
    t.games.clear();
    services.messages.clear();
    t.format.warnScoreMismatch = 0;
    open();
    ASSERT_TRUE(window->click("ScoresOnly"));
    chooseTeams(0, 1);
    type("ScoreA", "200");
    type("ScoreB", "200");
    ASSERT_TRUE(window->click("Next"));
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace velk::testing
