/*
 * Holds the number formatting of the web reports to what C's printf gives, over chosen edge
 * values, a grid of quotients and random reals, and checks the text of ratios.
 */
#include "reports/report_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace velk {
namespace {

// The largest double has 309 digits before the point, so 512 characters hold it with three
// decimals.
std::string printed(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The page figures must read exactly as C prints them, ties and signs included.
TEST(ReportNumbers, FixedMatchesCPrintf) {
    // 0.125 is an exact tie at two decimals, 2.675 lies just below one in binary, and -0.004 must
    // keep its sign as -0.00.
    const double special[] = {0.0,   -0.0,  0.125, 0.375, 2.675, 1.005, 0.05,   0.15,    0.25,
                              -0.004, -0.04, 22.1875, 144.75, 1e9,  1e15, 123456789.125,
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::infinity()};
    for (const double value : special)
        for (int decimals = 1; decimals <= 3; ++decimals)
            EXPECT_EQ(fixed(value, decimals), printed(value, decimals)) << value << " " << decimals;

    // Averages as the pages compute them, and arbitrary reals.
    for (int a = -300; a <= 300; ++a)
        for (int b = 1; b <= 64; ++b)
            for (int decimals = 1; decimals <= 3; ++decimals)
                ASSERT_EQ(fixed(double(a) / b, decimals), printed(double(a) / b, decimals)) << a << "/" << b;
    std::mt19937_64 engine(7);
    for (int i = 0; i < 100000; ++i) {
        // Shifting by 11 leaves 53 bits, which a double holds exactly; ldexp then spreads the
        // magnitudes.
        const double value = std::ldexp(double(engine() >> 11), -int(engine() % 60)) *
                             (engine() % 2 ? 1 : -1);
        ASSERT_EQ(fixed(value, 2), printed(value, 2)) << value;
    }
}

TEST(ReportNumbers, RatioTexts) {
    // The flag decides: the value beside it is not printed.
    EXPECT_EQ(ratioText({0, true}), "inf");
    EXPECT_EQ(ratioText({2.0 / 3, false}), "0.67");
    EXPECT_EQ(ratioText({0, false}), "0.00");
}

} // namespace
} // namespace velk
