/*
 * Reads integers with a digit loop and reals with std::from_chars, and writes both with
 * std::to_chars. Bad text is answered through the return value: a fallback the caller picks, 0, or
 * nullopt. A fraction of games played sends both its halves through readInt, the two real
 * formatters share one helper and differ in precision, and formatCount groups the digits that
 * formatInt makes. No state is kept between calls.
 */
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velk {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The general format with a precision drops trailing zeros and turns to an exponent for very large
// or very small values, as printf's %g does.
std::string formatRealWith(double value, int precision) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::general, precision);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}
} // namespace

int32_t readInt(std::string_view text, int32_t fallback) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return fallback;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return fallback;
        value = value * 10 + (text[i] - '0');
        // The bound is one above the largest int32_t so that -2147483648 gets through; a positive
        // 2147483648 is turned away once the sign is applied. Stopping here also keeps a long run
        // of digits from overflowing the int64_t.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return fallback;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return fallback;
    return int32_t(value);
}

double parseGamesPlayed(std::string_view text) {
    if (text.empty()) return 0;
    int slashes = 0;
    int points = 0;
    size_t slashAt = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/') {
            ++slashes;
            slashAt = i;
        } else if (c == '.') {
            ++points;
        } else if (!isDigit(c)) {
            return 0;
        }
    }
    if (slashes > 1 || points > 1 || (slashes == 1 && points == 1)) return 0;
    if (slashes == 0) {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // "5." reads as 5; a lone "." is no number.
        if (ec != std::errc() || (end != text.data() + text.size() && text.back() != '.'))
            return 0;
        return value;
    }
    // An empty half takes its fallback: "3/" is 3/1 = 3 and "/2" is 0/2 = 0.
    const int32_t numerator = readInt(text.substr(0, slashAt), 0);
    const int32_t denominator = readInt(text.substr(slashAt + 1), 1);
    if (denominator == 0) return 0;
    return double(numerator) / double(denominator);
}

std::optional<double> parseReal(std::string_view text) {
    // Most real lines of a file are whole games played ("1", "0"): up to 15 digits convert
    // exactly, so they need no general conversion.
    if (!text.empty() && text.size() <= 15) {
        int64_t whole = 0;
        size_t i = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) whole = whole * 10 + (text[i] - '0');
        if (i == text.size()) return double(whole);
    }
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // from_chars would also read "inf" and "nan"; this filter stops them by their letters.
    for (char c : text)
        if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over means no number: "1-2" stops after the 1 and gives nullopt.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatInt(int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so the conversion cannot fail.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

std::string formatCount(int64_t value) {
    const std::string digits = formatInt(value);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (size_t i = sign; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in 65536 that is before index
        // 2, with 3 left. The i > sign test keeps "-123" from becoming "-,123".
        if (i > sign && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string formatRealG6(double value) { return formatRealWith(value, 6); }

std::string formatReal15(double value) { return formatRealWith(value, 15); }

} // namespace velk
