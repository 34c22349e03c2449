#include "model/game_arithmetic.h"
#include "model/game_sides.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace velk {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The 64-bit sums are exact where the 32-bit ones wrap, and both agree on the low 32 bits, so
// that QBJ and the entry window never disagree on a figure that fits.
TEST(GameArithmetic, SixtyFourBitSumsAreExactAndAgreeWithTheWrappedOnes) {
    struct Case {
        const char* name;
        QuestionValues values;
        int32_t powers, tens, negs; // in rows 1 and 8
        int64_t points, gets;
    };
    const Case cases[] = {
        {"a real game", {15, 10, -5, 0}, 2, 5, 1, 2 * (30 + 50 - 5), 2 * 7},
        {"no columns", {0, 0, 0, 0}, 9, 9, 9, 0, 0},
        {"past 32 bits", {15, 10, -5, 0}, kMax, kMax, 0, 2 * 25 * int64_t(kMax), 4 * int64_t(kMax)},
        {"negative past 32 bits", {15, 10, -5, 0}, 0, 0, kMax, -10 * int64_t(kMax), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TossUpCounts counts{};
        for (const size_t row : {1u, 8u}) {
            counts[0][row] = c.powers;
            counts[1][row] = c.tens;
            counts[2][row] = c.negs;
        }
        EXPECT_EQ(tossUpPoints64(c.values, counts), c.points);
        EXPECT_EQ(gets64(c.values, counts), c.gets);
        EXPECT_EQ(rowPoints64(c.values, counts, 1) + rowPoints64(c.values, counts, 8), c.points);
        EXPECT_EQ(tossUpPoints(c.values, counts), wrapped32(c.points));
        EXPECT_EQ(bonusesEarned(c.values, counts), wrapped32(c.gets));
        EXPECT_EQ(rowPoints(c.values, counts, 8), wrapped32(c.points / 2));
    }
}

// No input overflows into undefined behaviour: the extremes wrap (the sanitizer build checks).
TEST(GameArithmetic, ExtremesWrap) {
    const QuestionValues values{kMin, kMax, kMin, kMax};
    TossUpCounts counts{};
    for (auto& column : counts)
        column.fill(kMin);
    EXPECT_EQ(wrapped32(tossUpPoints64(values, counts)), tossUpPoints(values, counts));
    EXPECT_EQ(wrappedAdd(kMax, 1), kMin);
    EXPECT_EQ(wrappedSub(kMin, 1), kMax);
    int32_t sum = kMax;
    addWrapped(sum, kMax);
    EXPECT_EQ(sum, -2);
}

TEST(GameArithmetic, ColumnTotalsAddEveryRow) {
    TossUpCounts counts{};
    counts[0][1] = 2;
    counts[0][8] = 3;
    counts[2][4] = 1;
    counts[3][0] = 99; // entry 0 is no row
    ColumnCounts totals{1, 0, 0, 0};
    addColumnTotals(totals, counts);
    EXPECT_EQ(totals, (ColumnCounts{6, 0, 1, 0}));
}

TEST(GameSides, EachSideReachesItsOwnFields) {
    GameStats g;
    g.teamA = 3;
    g.teamB = 5;
    scoreOf(g, Side::B) = 120;
    countsOf(g, Side::A)[1][2] = 4;
    EXPECT_EQ(g.scoreB, 120);
    EXPECT_EQ(g.tossUpsA[1][2], 4);
    EXPECT_EQ(opponentOf(g, Side::A), 5);
    EXPECT_EQ(opponentOf(std::as_const(g), sideOf(false)), 3);
}

} // namespace
} // namespace velk
