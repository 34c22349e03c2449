// The game's arithmetic, in one place: the sums of a row and of a side (toss-up points, gets,
// column totals) and what the score leaves for the bonuses. Game entry, the statistics, the
// reports and QBJ all compute their figures here, so that they always agree.
//
// The wrapping rule: sums are taken modulo 2^64 in unsigned arithmetic, so that no input,
// however absurd, overflows into undefined behaviour. The 64-bit results are exact for every
// figure a real game can hold; the 32-bit results keep the low 32 bits, which is how the
// figures typed in and stored in the tournament file behave.
#pragma once

#include "model/tournament.h"

#include <array>
#include <cstdint>

namespace velk {

using QuestionValues = std::array<int32_t, kTossUpColumns>;
using ColumnCounts = std::array<int32_t, kTossUpColumns>;

// The low 32 bits of a figure, as a signed 32-bit figure.
inline int32_t wrapped32(int64_t value) {
    return int32_t(uint32_t(uint64_t(value)));
}
inline int32_t wrappedAdd(int32_t a, int32_t b) {
    return wrapped32(int64_t(a) + int64_t(b));
}
inline int32_t wrappedSub(int32_t a, int32_t b) {
    return wrapped32(int64_t(a) - int64_t(b));
}
inline void addWrapped(int32_t& sum, int32_t value) {
    sum = wrappedAdd(sum, value);
}

// Toss-up points of one row (1..8): value x count over the four columns, negs included.
int64_t rowPoints64(const QuestionValues& values, const TossUpCounts& counts, int row);
inline int32_t rowPoints(const QuestionValues& values, const TossUpCounts& counts, int row) {
    return wrapped32(rowPoints64(values, counts, row));
}

// Toss-up points of rows 1..8 together, negs included.
int64_t tossUpPoints64(const QuestionValues& values, const TossUpCounts& counts);
inline int32_t tossUpPoints(const QuestionValues& values, const TossUpCounts& counts) {
    return wrapped32(tossUpPoints64(values, counts));
}

// Gets: toss-ups answered for positive points in rows 1..8, each of which leads to a bonus.
// Negs and unused columns are left out.
int64_t gets64(const QuestionValues& values, const TossUpCounts& counts);
inline int32_t bonusesEarned(const QuestionValues& values, const TossUpCounts& counts) {
    return wrapped32(gets64(values, counts));
}

// Adds each column's total over rows 1..8 to `totals`, every row counted whatever its player.
void addColumnTotals(ColumnCounts& totals, const TossUpCounts& counts);

// What is left of the final score for the bonuses once the toss-up points and the other
// points (lightning round, and bouncebacks where they are taken off) are subtracted.
inline int32_t bonusPointsLeft(int32_t score, int32_t tossUpPoints, int32_t otherPoints) {
    return wrappedSub(wrappedSub(score, otherPoints), tossUpPoints);
}

// Bonuses that went unanswered by a side and bounced back to the other: heard minus the
// bonuses' worth of points scored, at 30 points a bonus.
inline double bouncebacksLeft(int32_t heard, int32_t bonusPoints) {
    return double(heard) - double(bonusPoints) / 30.0;
}

} // namespace velk
