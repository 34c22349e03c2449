// Lenient conversions between numbers and the text of entry boxes and file lines. Nothing
// here depends on the process locale: the decimal point is always '.'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// Optional leading blanks, an optional sign and decimal digits that fit in 32 bits;
// anything else (empty, "W", "12a", "1.5") gives the fallback.
int32_t readInt(std::string_view text, int32_t fallback);

// Games played as typed: a whole number, a decimal ("0.5") or a fraction ("1/2"). Any other
// text, a sign, a zero denominator or a lone "." gives 0.
double parseGamesPlayed(std::string_view text);

// A decimal real number (optional blanks around it, sign, point, exponent); nullopt for
// anything else, infinities and NaN included.
std::optional<double> parseReal(std::string_view text);

// Integer as plain decimal text.
std::string formatInt(int64_t value);

// Integer with a comma between groups of three digits, as messages write counts ("65,536").
std::string formatCount(int64_t value);

// Real with 6 significant digits in the C "%g" form ("1", "0.5", "0.333333").
std::string formatRealG6(double value);

// Real with at most 15 significant digits, no trailing zeros, no point when whole
// ("2", "0.5", "0.666666666666667").
std::string formatReal15(double value);

} // namespace velk
