/*
 * Checks the figures that the game entry window works out as a user types: points of a row,
 * bonuses heard, bonus points and bouncebacks. The window tests set the mode and tracking flags
 * first, then open the window, choose teams and type, and read the results back as text. The last
 * test calls the arithmetic functions directly, to cover sums that no longer fit in 32 bits.
 */
#include "model/game_arithmetic.h"
#include "game_entry_fixture.h"

namespace velk::testing {
namespace {

// Row 1 gives 15 + 20 - 5 = 30 and row 2 gives 10. Bonuses heard are 1 + 2 + 1 = 4, as negs earn
// none. Bonus points are 185 - 40 - 10 = 135, and the other side's bouncebacks are 4 - 135 / 30 =
// -0.5, shown as computed and not held at 0.
TEST_F(GameEntryTest, WorkedExampleOfTheSemiAutomaticBouncebackMode) {
    setMode(kBonusAutoBouncebacks);
    open();
    chooseTeams(0, 1);
    typeRow("A", 1, {"1", "2", "1"}); // the fourth column, worth 0, is not shown
    typeRow("A", 2, {"0", "1", "0"});
    type("ScoreA", "185");
    type("BncBkPtsA", "10");
    EXPECT_EQ(text("PtsA1"), "30");
    EXPECT_EQ(text("PtsA2"), "10");
    EXPECT_EQ(text("BHA"), "4");
    EXPECT_EQ(text("BPA"), "135");
    EXPECT_EQ(text("BncBkB"), "-0.5");
}

TEST_F(GameEntryTest, RowPointsFollowTheCounts) {
    open();
    chooseTeams(0, 1);
    const struct {
        std::initializer_list<const char*> counts;
        const char* points;
    } cases[] = {
        {{"1", "2", "1"}, "30"},
        {{"0", "0", "2"}, "-10"}, // negs lower the points
        {{"W", "1", ""}, "10"},   // no number counts as 0
        {{"-1", "", ""}, "-15"},  // a negative count is used as typed
    };
    for (const auto& c : cases) {
        typeRow("A", 1, {"", "", ""});
        typeRow("A", 1, c.counts);
        EXPECT_EQ(text("PtsA1"), c.points);
    }
}

// The points box of an emptied row is not refreshed and still shows 30, but the bonus is worked
// out from the counts: 100 - 30 = 70 before, 100 - 0 = 100 after.
TEST_F(GameEntryTest, AnEmptiedRowKeepsItsPointsWhileTheBonusTreatsItAsZero) {
    open();
    chooseTeams(0, 1);
    type("ScoreA", "100");
    typeRow("A", 1, {"2"});
    EXPECT_EQ(text("PtsA1"), "30");
    EXPECT_EQ(text("BPA"), "70");
    type("Q0A1", "");
    EXPECT_EQ(text("PtsA1"), "30");
    EXPECT_EQ(text("BPA"), "100");
    EXPECT_EQ(text("BHA"), "0");
}

TEST_F(GameEntryTest, EachBonusModeComputesOnlyItsOwnFigures) {
    // The row is worth 35 and earns 3 bonuses. Computed bonus points are 175 - 35 - 20 = 120, less
    // 10 for bouncebacks in the last mode, which gives 110 and bouncebacks of 3 - 110 / 30. A 7,
    // 70 or 0.5 in the table is a typed value that the mode must not overwrite.
    const struct {
        int32_t mode;
        const char *heardA, *pointsA, *bouncebacksB;
    } cases[] = {
        // Bounceback boxes exist only in the bounceback modes.
        {kBonusManual, "7", "70", ""},
        {kBonusAutomatic, "3", "120", ""},
        {kBonusCombo, "7", "120", ""},
        {kBonusBouncebacks, "7", "70", "0.5"},
        {kBonusAutoBouncebacks, "3", "110", "-0.666666666666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        t.format.trackLightning = 1;
        open();
        chooseTeams(0, 1);
        // Typed where the mode lets the user type; the rest is written by the window.
        type("BHA", "7");
        type("BPA", "70");
        type("BncBkB", "0.5");
        type("BncBkPtsA", "10");
        typeRow("A", 1, {"1", "2", "0"});
        type("SixtyA", "20");
        type("ScoreA", "175");
        EXPECT_EQ(text("PtsA1"), "35");
        EXPECT_EQ(text("BHA"), c.heardA);
        EXPECT_EQ(text("BPA"), c.pointsA);
        EXPECT_EQ(text("BncBkB"), c.bouncebacksB);
    }
}

TEST_F(GameEntryTest, ScoreThatIsNoNumberCountsAsZero) {
    for (const char* score : {"", "W"}) {
        setMode(kBonusAutomatic);
        t.format.trackLightning = 1;
        open();
        chooseTeams(0, 1);
        typeRow("A", 1, {"1", "1"});
        type("SixtyA", "10");
        // A real score goes in first and gives 5 - 25 - 10 = -30, so the text typed next is a true
        // change, and a figure left over from the 5 would not match -35.
        type("ScoreA", "5");
        type("ScoreA", score);
        EXPECT_EQ(text("BPA"), "-35") << '"' << score << '"';
    }
}

TEST_F(GameEntryTest, OvertimeCountsOnlyAtTheNextRecomputation) {
    open();
    chooseTeams(0, 1);
    typeRow("A", 1, {"1", "2"});
    // Overtime takes these 2 off the bonuses heard, 3 - 2 = 1, but only once the box is ticked and
    // something triggers a recomputation.
    type("OTA", "2");
    EXPECT_EQ(text("BHA"), "3"); // not ticked yet
    ASSERT_TRUE(window->click("Overtime"));
    EXPECT_EQ(text("BHA"), "3"); // ticking alone recomputes nothing
    type("TUH", "20");
    EXPECT_EQ(text("BHA"), "3");
    ASSERT_TRUE(window->focus("Next")); // the focus entering Next recomputes
    EXPECT_EQ(text("BHA"), "1");
}

// The row would earn 4 bonuses, yet the typed 5 stays. The points still follow the score: 150 - 60
// = 90, then 160 - 60 = 100.
TEST_F(GameEntryTest, ComboModeKeepsTheTypedHeardAndFollowsTheScore) {
    setMode(kBonusCombo);
    open();
    chooseTeams(0, 1);
    type("BHA", "5");
    typeRow("A", 1, {"4"});
    type("ScoreA", "150");
    EXPECT_EQ(text("BHA"), "5");
    EXPECT_EQ(text("BPA"), "90");
    type("ScoreA", "160");
    EXPECT_EQ(text("BPA"), "100");
}

TEST_F(GameEntryTest, SemiAutomaticBouncebacksOfTheOtherSide) {
    setMode(kBonusAutoBouncebacks);
    open();
    chooseTeams(0, 1);
    typeRow("A", 1, {"3"});
    type("ScoreA", "45");
    EXPECT_EQ(text("BncBkB"), "3"); // no bonus points: every bonus bounced
    // The extra 90 points are three full bonuses of 30, so nothing is left to bounce.
    type("ScoreA", "135");
    EXPECT_EQ(text("BncBkB"), "0");
    typeRow("B", 1, {"0", "3"});
    type("ScoreB", "50");
    // Side B has 3 bonuses and 50 - 30 = 20 bonus points, so 3 - 20 / 30 is left for side A, shown
    // with 15 significant digits.
    EXPECT_EQ(text("BncBkA"), "2.33333333333333");
}

TEST_F(GameEntryTest, GamesPlayedOpensOrClosesTheRowsCounts) {
    open();
    chooseTeams(0, 1);
    // A row opens for a positive number or a fraction of whole numbers with one slash; zero, a
    // negative value, an empty text or a malformed number closes all four count boxes.
    const struct {
        const char* gp;
        bool open;
    } cases[] = {{"1/2", true}, {"1", true},      {"0.5", true},    {"0", false},     {"", false},
                 {"-1", false}, {"1.2.3", false}, {"1/2/3", false}, {"1.5/2", false}, {"x", false}};
    for (const auto& c : cases) {
        type("GPA2", c.gp);
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(e("Q" + std::to_string(v) + "A2").enabled(), c.open) << c.gp;
    }
}

// Signed overflow is undefined in C++, so the sums have to wrap as unsigned ones do. The counts
// 2147483647 + 1 become the smallest 32-bit value, and the 4 negs add no bonus but take 20 points
// off.
TEST(GameArithmetic, SumsWrapInsteadOfOverflowing) {
    const QuestionValues values{15, 10, -5, 0};
    TossUpCounts counts{};
    counts[0][1] = 2147483647;
    counts[0][2] = 1;
    counts[2][3] = 4;
    EXPECT_EQ(bonusesEarned(values, counts), -2147483647 - 1);
    EXPECT_EQ(tossUpPoints(values, counts), int32_t(uint32_t(2147483647u) * 15u + 15u - 20u));
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit in an int;
    // taking 1 more away wraps round to the largest value.
    EXPECT_EQ(bonusPointsLeft(-2147483647 - 1, 1, 0), 2147483647);
    EXPECT_DOUBLE_EQ(bouncebacksLeft(4, 135), -0.5);
}

} // namespace
} // namespace velk::testing
