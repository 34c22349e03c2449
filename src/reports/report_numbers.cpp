#include "reports/report_numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace velk {

namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// The common case without the general conversion: the value scaled to a whole number of
// hundredths (or tenths, thousandths) and rounded. Below 1e9 the scaling is off by less than
// 1e-7, so the shortcut is taken only when the scaled value lies further than that from a
// tie; otherwise (and for large or non-finite values) nullptr, and the exact conversion
// decides.
char* writeFixedQuickly(char* first, double value, int decimals) {
    if (decimals < 0 || decimals > 6) return nullptr;
    const double scaled = std::fabs(value) * kPowersOfTen[decimals];
    if (!(scaled < 1e9)) return nullptr;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return nullptr;
    auto units = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);

    char digits[32];
    char* const end = digits + sizeof digits;
    char* at = end;
    for (int i = 0; i < decimals; ++i) {
        *--at = char('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) *--at = '.';
    do {
        *--at = char('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (std::signbit(value)) *--at = '-'; // as C prints -0.001 and -0.0: "-0.00"
    const size_t length = size_t(end - at);
    std::memcpy(first, at, length);
    return first + length;
}

} // namespace

char* writeFixed(char* first, double value, int decimals) {
    if (char* end = writeFixedQuickly(first, value, decimals)) return end;
    auto [end, ec] =
        std::to_chars(first, first + kMaxFixedText, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        *first = '0';
        return first + 1;
    }
    return end;
}

std::string fixed(double value, int decimals) {
    char buffer[kMaxFixedText];
    return std::string(buffer, writeFixed(buffer, value, decimals));
}

std::string ratioText(const RatioFigure& ratio) {
    return ratio.infinite ? kInfiniteRatioText : fixed(ratio.value, 2);
}

} // namespace velk
