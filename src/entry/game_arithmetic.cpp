/*
 * Sums a side's toss-up counts and points with wrapping addition.
 */
#include "entry/game_arithmetic.h"

namespace velk {

int32_t bonusesEarned(const QuestionValues& values, const TossUpCounts& counts) {
    int32_t heard = 0;
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        // With values 15, 10 and -5, only the first two columns count.
        if (values[v] <= 0) continue;
        // Slot 0 is skipped because rows are numbered from 1.
        for (size_t k = 1; k < kRowSlots; ++k)
            heard = wrappedAdd(heard, counts[v][k]);
    }
    return heard;
}

int32_t tossUpPoints(const QuestionValues& values, const TossUpCounts& counts) {
    int32_t points = 0;
    for (int k = 1; k < kRowSlots; ++k)
        points = wrappedAdd(points, rowPoints(values, counts, k));
    return points;
}

} // namespace velk
