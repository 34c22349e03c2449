// The figures of one side of a game that the game entry window computes both while the user
// types and when it stores the game, so that both always agree. 32-bit signed arithmetic that
// wraps like the figures typed in, instead of overflowing into undefined behaviour on absurd
// input.
#pragma once

#include "model/tournament.h"

#include <cstdint>

namespace velk {

using QuestionValues = std::array<int32_t, kTossUpColumns>;

inline int32_t wrappedAdd(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
inline int32_t wrappedSub(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}

// Toss-ups answered for positive points in rows 1..8: each one leads to a bonus. Negs and
// unused columns are left out.
int32_t bonusesEarned(const QuestionValues& values, const TossUpCounts& counts);

// Toss-up points of rows 1..8 together, negs included.
int32_t tossUpPoints(const QuestionValues& values, const TossUpCounts& counts);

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
