// Number texts shared by the QuickPrint reports and the web pages. Independent of the process
// locale: the decimal point is always '.'.
#pragma once

#include "stats/team_statistics.h"

#include <string>

namespace velk {

// Fixed-point with the given digits after the point, as C's "%.1lf", "%.2lf", "%.3lf".
std::string fixed(double value, int decimals);

// P/N and G/N: "inf" in their infinite cases, otherwise "%.2lf".
std::string ratioText(const RatioFigure& ratio);

} // namespace velk
