/*
 * Checks the window before and while it is filled in: which elements exist, which are visible or
 * open for typing, and what choosing a team puts into the rows. The tournament's format decides
 * about columns, bonus figures and lightning, and the roster decides how many rows show. The tests
 * set the format before open(), then read element state by name. Choosing a team resets its own
 * side and leaves the other one alone.
 */
#include "game_entry_fixture.h"

namespace velk::testing {
namespace {

using ui::ElementKind;

TEST_F(GameEntryTest, ElementsCarryTheirNamesKindsAndCaptions) {
    open();
    EXPECT_EQ(window->caption(), "Game Entry");
    const struct {
        const char* name;
        ElementKind kind;
        const char* caption;
    } cases[] = {
        {"TeamAName", ElementKind::DropDownList, ""},
        {"ScoreB", ElementKind::Edit, ""},
        {"PlayerB8", ElementKind::DropDownList, ""},
        {"GPA1", ElementKind::Edit, ""},
        {"Q3B8", ElementKind::Edit, ""},
        {"PtsA4", ElementKind::Edit, ""},
        {"Label10", ElementKind::Label, " GP"},
        {"Label16", ElementKind::Label, " GP"},
        {"Label11", ElementKind::Label, "Pts"},
        {"Label12", ElementKind::Label, "Pts"},
        {"BonusLabel1", ElementKind::Label, "Bonuses"},
        {"BonusLabel5", ElementKind::Label, "Heard"},
        {"BonusLabel6", ElementKind::Label, "Pts"},
        {"Panel1", ElementKind::Panel, ""},
        {"TULabel", ElementKind::Label, "Toss-Ups Heard"},
        {"Label14", ElementKind::Label, "Ltng Pts"},
        {"Label19", ElementKind::Label, "BncBks"},
        {"Label18", ElementKind::Label, "Pts"},
        {"Label15", ElementKind::Label, "Rnd"},
        {"Label9", ElementKind::Label, "Id"},
        {"Button1", ElementKind::Button, "Go To"},
        {"Jump", ElementKind::Edit, ""},
        {"Forfeit", ElementKind::CheckBox, "Forfeit"},
        {"Overtime", ElementKind::CheckBox, "Overtime"},
        {"DeleteGame", ElementKind::Button, "Delete"},
        {"Previous", ElementKind::Button, "Previous"},
        {"Next", ElementKind::Button, "Next"},
        {"BncBkPtsA", ElementKind::Edit, ""},
    };
    // The name is added to each check because a failure would otherwise not tell which table entry
    // it came from.
    for (const auto& c : cases) {
        EXPECT_EQ(e(c.name).kind(), c.kind) << c.name;
        EXPECT_EQ(e(c.name).caption(), c.caption) << c.name;
    }
    // The tab key skips these, so typing a game runs from box to box without stopping at rarely
    // used controls.
    for (const char* name : {"Jump", "Button1", "Forfeit", "Overtime", "OTA", "OTB", "DeleteGame"})
        EXPECT_FALSE(e(name).tabStop()) << name;
    EXPECT_TRUE(e("Next").tabStop());
    EXPECT_EQ(e("SixtyA").parent(), "Panel8");
    // Points of a row are computed from its counts and are never typed.
    EXPECT_FALSE(e("PtsB3").enabled());
}

// Without teams there is no roster to give a row, so the row boxes exist but stay hidden.
TEST_F(GameEntryTest, NoTeamsShowsABlankGameZeroWithoutRows) {
    t.teams.clear();
    open();
    EXPECT_TRUE(e("TeamAName").items().empty());
    EXPECT_TRUE(e("TeamBName").items().empty());
    EXPECT_EQ(text("GID"), "0");
    for (const auto& element : window->elements()) {
        if (element->name().starts_with("Player") || element->name().starts_with("GP")) {
            EXPECT_FALSE(element->visible()) << element->name();
        }
    }
}

TEST_F(GameEntryTest, HeadingsShowTheQuestionValuesAndUnusedColumnsStayHidden) {
    open();
    // Labels 1 to 4 head side A and 5 to 8 side B. The fourth question value is unused, so its
    // heading is empty.
    const char* const expected[] = {"15", "10", "-5", ""};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(e("Label" + std::to_string(v + 1)).caption(), expected[v]);
        EXPECT_EQ(e("Label" + std::to_string(v + 5)).caption(), expected[v]);
    }
    // Side A needs a team with at least 8 players, here Delta, or the later rows would be hidden
    // for lack of a player and not because of their column.
    chooseTeams(3, 2);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(e("Q2A" + std::to_string(k)).visible()); // a negative column is shown
        EXPECT_FALSE(e("Q3A" + std::to_string(k)).visible());
    }
}

TEST_F(GameEntryTest, SettingsDecideWhichSideFiguresExist) {
    // One row per combination of settings, with the expected state after it. In the first row the
    // bonus boxes are hidden yet still enabled: tracking decides visibility and the mode decides
    // enabling.
    const struct {
        int32_t mode;
        bool tracked;
        bool tossUpsHeard;
        bool lightning;
        bool bonusShown, bonusHeardEnabled, bonusPointsEnabled, overtimeShown, bouncebacksShown;
    } cases[] = {
        {0, false, false, false, false, true, true, false, false}, // None
        {0, true, true, true, true, true, true, false, false},     // Manual
        {1, true, true, false, true, false, false, true, false},   // Automatic
        {2, true, false, true, true, true, false, true, false},    // Manual heard, auto points
        {3, true, true, true, true, true, true, true, true},       // Manual with bouncebacks
        {4, true, true, true, true, false, false, true, true},     // Semi-automatic bouncebacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode, c.tracked);
        t.format.trackTossUpsHeard = c.tossUpsHeard;
        t.format.trackLightning = c.lightning;
        open();
        for (const char* name : {"Panel1", "Panel3", "BHA", "BPB", "BonusLabel4"})
            EXPECT_EQ(e(name).visible(), c.bonusShown) << name;
        EXPECT_EQ(e("BHA").enabled(), c.bonusHeardEnabled);
        EXPECT_EQ(e("BPB").enabled(), c.bonusPointsEnabled);
        // Overtime toss-ups show in modes 1 to 4 but not in manual mode, while the Overtime check
        // box below is there in each case.
        EXPECT_EQ(e("OTA").visible(), c.overtimeShown);
        EXPECT_EQ(e("OTB").visible(), c.overtimeShown);
        EXPECT_TRUE(e("Overtime").visible());
        for (const char* name : {"Panel11", "Panel12", "BncBkA", "BncBkPtsB", "Label20"})
            EXPECT_EQ(e(name).visible(), c.bouncebacksShown) << name;
        // Only mode 4 computes the bouncebacks heard; elsewhere the box is enabled, even where it
        // is hidden.
        EXPECT_EQ(e("BncBkB").enabled(), c.mode != 4);
        for (const char* name : {"Panel2", "TUH", "TULabel"})
            EXPECT_EQ(e(name).visible(), c.tossUpsHeard) << name;
        for (const char* name : {"Panel8", "Panel9", "SixtyA", "SixtyB", "Label13", "Label14"})
            EXPECT_EQ(e(name).visible(), c.lightning) << name;
    }
}

TEST_F(GameEntryTest, ChoosingATeamPresetsItsPlayersAndGamesPlayed) {
    open();
    ASSERT_TRUE(window->pick("TeamAName", 0)); // 6 players, 4 play at once
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const std::string row = std::to_string(k);
        const bool present = k <= 6;
        EXPECT_EQ(e("PlayerA" + row).visible(), present);
        EXPECT_EQ(e("GPA" + row).visible(), present);
        EXPECT_EQ(e("PtsA" + row).visible(), present);
        // All 8 rows get the list of 6 players, including rows 7 and 8, which stay hidden with
        // nothing selected.
        EXPECT_EQ(e("PlayerA" + row).items().size(), 6u);
        EXPECT_EQ(e("PlayerA" + row).selectedIndex(), present ? k - 1 : -1);
        // Rows 1 to 4 start with a full game, rows 5 and 6 with 0, and hidden rows with no text.
        EXPECT_EQ(text("GPA" + row), !present ? "" : k <= 4 ? "1" : "0");
        // Counts are open only where games played is above 0, so rows 5 and 6 are visible but
        // closed.
        EXPECT_EQ(e("Q0A" + row).enabled(), k <= 4);
    }
    EXPECT_EQ(e("PlayerA2").items()[1], "A2");
    EXPECT_EQ(e("TeamBName").selectedIndex(), -1); // the other side is untouched
    EXPECT_FALSE(e("PlayerB1").visible());
}

TEST_F(GameEntryTest, ABigTeamGetsEightRows) {
    open();
    ASSERT_TRUE(window->pick("TeamBName", 3));
    EXPECT_TRUE(e("PlayerB8").visible());
    // The rows stop at 8, but each list offers all 12 players, so the last four can still be
    // picked.
    EXPECT_EQ(e("PlayerB8").items().size(), 12u);
    EXPECT_EQ(e("PlayerB8").selectedIndex(), 7);
}

TEST_F(GameEntryTest, GamesPlayedTotalZeroLeavesCountsClosedUntilGamesPlayedIsPositive) {
    // With a total of 0 no row is preset as playing, although Alpha has enough players.
    t.format.gamesPlayedTotal = 0;
    open();
    chooseTeams(0, 1);
    EXPECT_EQ(text("GPA1"), "0");
    EXPECT_FALSE(e("Q0A1").enabled());
    // type() reports the refusal of a closed box, and the same call succeeds once games played is
    // 1.
    EXPECT_FALSE(type("Q0A1", "1"));
    EXPECT_TRUE(type("GPA1", "1"));
    EXPECT_TRUE(e("Q0A1").enabled());
    EXPECT_TRUE(type("Q0A1", "1"));
}

TEST_F(GameEntryTest, ASmallerTeamClearsAndHidesTheRowsItDoesNotFill) {
    open();
    chooseTeams(0, 2); // side B: 7 players
    typeRow("B", 2, {"1", "1"});
    // Row 5 starts with 0 games played, so this has to come first or its counts would refuse the
    // typing.
    type("GPB5", "1");
    typeRow("B", 5, {"2"});
    type("GPA1", "0.5");
    ASSERT_TRUE(window->pick("TeamBName", 1)); // 2 players
    // Rows 3 to 7 had a Gamma player but have none in Beta. Hiding them is not enough: a count
    // left behind could still reach the stored game.
    for (int k = 3; k <= 7; ++k) {
        EXPECT_FALSE(e("GPB" + std::to_string(k)).visible());
        EXPECT_EQ(text("Q0B" + std::to_string(k)), "");
        EXPECT_EQ(text("PtsB" + std::to_string(k)), "");
    }
    EXPECT_EQ(text("Q0B2"), ""); // the new team's rows start afresh
    EXPECT_EQ(text("GPB2"), "1");
    EXPECT_EQ(text("GPA1"), "0.5"); // side A keeps what was typed
}

TEST_F(GameEntryTest, ActivationShowsRenamedTeamsAndKeepsTheSelections) {
    open();
    chooseTeams(2, 1);
    // Entry 0 of a team is its name; the change goes straight into the tournament, behind the open
    // window.
    t.teams[2][0] = "Gamma Prime";
    window->FormActivate();
    // Both boxes list all teams, so both must show the new name, while the selection stays on the
    // same index.
    EXPECT_EQ(e("TeamAName").items()[2], "Gamma Prime");
    EXPECT_EQ(e("TeamBName").items()[2], "Gamma Prime");
    EXPECT_EQ(e("TeamAName").selectedIndex(), 2);
    EXPECT_EQ(e("TeamBName").selectedIndex(), 1);
    EXPECT_EQ(e("PlayerA1").selectedIndex(), 0); // rows are not refreshed
}

} // namespace
} // namespace velk::testing
