#include "reports/report_numbers.h"

#include <charconv>

namespace velk {

std::string fixed(double value, int decimals) {
    char buffer[400]; // room for the largest double in fixed notation
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                   decimals);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string ratioText(const RatioFigure& ratio) {
    return ratio.infinite ? kInfiniteRatioText : fixed(ratio.value, 2);
}

} // namespace velk
