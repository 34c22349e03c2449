/*
 * Pins down how text typed or read from a file turns into numbers and how numbers turn back into
 * text. The readers differ in how they signal bad input: readInt gives back the caller's fallback,
 * parseGamesPlayed gives 0 and parseReal gives an empty optional. The formatters are checked for
 * rounding, exponents, signs and thousands separators.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(NumberText, ReadInt) {
    const struct {
        const char* text;
        // The lowest value is written -2147483647 - 1 below, because 2147483648 does not fit an
        // int before the minus applies. The fallback 99 is no case's real answer, so it shows a
        // refusal.
        int32_t expected;
    } cases[] = {
        {"0", 0},           {"42", 42},         {"-5", -5},         {"+7", 7},
        {"  12", 12},       {"007", 7},         {"", 99},           {"W", 99},
        {"12a", 99},        {"1.5", 99},        {"1e3", 99},        {"-", 99},
        {"12 ", 99},        {" ", 99},          {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},       {"2147483648", 99},
        {"-2147483649", 99}, {"99999999999999999999", 99},
    };
    for (const auto& c : cases) EXPECT_EQ(readInt(c.text, 99), c.expected) << '"' << c.text << '"';
}

// Malformed text and a real zero both give 0, so a caller cannot tell them apart. An empty
// denominator counts as 1 ("3/" is 3).
TEST(NumberText, ParseGamesPlayed) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1", 1},     {"0.5", 0.5}, {"1/2", 0.5}, {"2/3", 2.0 / 3.0}, {"/4", 0},   {"3/", 3},
        {"5.", 5},    {".5", 0.5},  {"", 0},      {"0", 0},           {"-1", 0},   {"1.2.3", 0},
        {"1/2/3", 0}, {"1.5/2", 0}, {"x", 0},     {"1 ", 0},          {"1/0", 0},  {".", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(parseGamesPlayed(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, ParseReal) {
    EXPECT_EQ(parseReal("1"), 1.0);
    EXPECT_EQ(parseReal("0.333333"), 0.333333);
    EXPECT_EQ(parseReal("-2.5"), -2.5);
    EXPECT_EQ(parseReal("+2.5"), 2.5);
    EXPECT_EQ(parseReal("1e+06"), 1e6);
    // Blanks on both sides are accepted here, while readInt refuses a trailing one.
    EXPECT_EQ(parseReal(" 3 "), 3.0);
    for (const char* bad : {"", "abc", "1,5", "inf", "nan", "--1", "++1", "1e", "0x10"})
        EXPECT_FALSE(parseReal(bad).has_value()) << bad;
}

TEST(NumberText, Formats) {
    EXPECT_EQ(formatRealG6(1), "1");
    EXPECT_EQ(formatRealG6(0.5), "0.5");
    EXPECT_EQ(formatRealG6(1.0 / 3.0), "0.333333");
    // Six significant digits: 1234567 needs seven, so it rounds to 1.23457 with an exponent.
    EXPECT_EQ(formatRealG6(1234567), "1.23457e+06");
    EXPECT_EQ(formatReal15(2), "2");
    EXPECT_EQ(formatReal15(0.5), "0.5");
    EXPECT_EQ(formatReal15(2.0 / 3.0), "0.666666666666667");
    EXPECT_EQ(formatReal15(-0.5), "-0.5");
    EXPECT_EQ(formatInt(-12), "-12");
    const std::pair<int64_t, const char*> counts[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {65536, "65,536"}, {-1234567, "-1,234,567"}};
    for (const auto& [value, text] : counts) EXPECT_EQ(formatCount(value), text);
}

} // namespace
} // namespace velk
