// Number texts shared by the QuickPrint reports and the web pages. Independent of the process
// locale: the decimal point is always '.'.
#pragma once

#include "stats/team_statistics.h"

#include <string>

namespace velk {

// Fixed-point with the given digits after the point, as C's "%.1lf", "%.2lf", "%.3lf".
std::string fixed(double value, int decimals);
// The same text written at first, which has room for kMaxFixedText characters; returns its
// end. For pages that write millions of figures.
inline constexpr size_t kMaxFixedText = 400; // the largest double in fixed notation
char* writeFixed(char* first, double value, int decimals);

// P/N and G/N: "inf" in their infinite cases, otherwise "%.2lf".
std::string ratioText(const RatioFigure& ratio);

} // namespace velk
