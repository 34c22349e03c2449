#include "files/qbj_format.h"

#include <string>

namespace velk::qbj {

int64_t rowPoints64(const std::array<int32_t, kTossUpColumns>& values, const TossUpCounts& counts,
                    int row) {
    int64_t points = 0;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        points += int64_t(values[v]) * counts[v][size_t(row)];
    return points;
}

int64_t sideTossUpPoints(const std::array<int32_t, kTossUpColumns>& values,
                         const TossUpCounts& counts) {
    int64_t points = 0;
    for (int k = 1; k < kRowSlots; ++k) points += rowPoints64(values, counts, k);
    return points;
}

int64_t sideGets(const std::array<int32_t, kTossUpColumns>& values, const TossUpCounts& counts) {
    int64_t gets = 0;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        if (values[v] > 0)
            for (size_t k = 1; k < kRowSlots; ++k) gets += counts[v][k];
    return gets;
}

std::string roundName(int32_t round) { return "Round " + std::to_string(round); }

} // namespace velk::qbj
