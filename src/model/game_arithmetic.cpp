/*
 * Computes toss-up points, gets and column totals by looping over the value columns and row slots;
 * slot 0 stays out of the totals over rows.
 */
#include "model/game_arithmetic.h"

namespace velk {

namespace {

// A negative value becomes its residue modulo 2^64 and comes back on the final cast: -5 times 2
// gives 2^64 - 10, which reads as -10.
uint64_t modular(int64_t value) {
    return uint64_t(value);
}

} // namespace

int64_t rowPoints64(const QuestionValues& values, const TossUpCounts& counts, int row) {
    uint64_t sum = 0;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        sum += modular(values[v]) * modular(counts[v][size_t(row)]);
    return int64_t(sum);
}

int64_t tossUpPoints64(const QuestionValues& values, const TossUpCounts& counts) {
    uint64_t sum = 0;
    for (int k = 1; k < kRowSlots; ++k)
        sum += modular(rowPoints64(values, counts, k));
    return int64_t(sum);
}

int64_t gets64(const QuestionValues& values, const TossUpCounts& counts) {
    uint64_t sum = 0;
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        if (values[v] <= 0) continue;
        for (size_t k = 1; k < kRowSlots; ++k)
            sum += modular(counts[v][k]);
    }
    return int64_t(sum);
}

void addColumnTotals(ColumnCounts& totals, const TossUpCounts& counts) {
    for (size_t v = 0; v < kTossUpColumns; ++v)
        for (size_t k = 1; k < kRowSlots; ++k)
            addWrapped(totals[v], counts[v][k]);
}

} // namespace velk
