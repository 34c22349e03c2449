// The words of the warnings about a game that Game Entry shows and the imports repeat, so
// that a director reads one wording wherever the figures come from.
#pragma once

#include <string>

namespace velk {

inline constexpr const char* kNegativeTossUpsHeardWarning = "Negative Toss-Ups Heard";

// "Player NAME entered more than once", NAME as the caller shows it.
inline std::string repeatedPlayerWarning(const std::string& shownName) {
    return "Player " + shownName + " entered more than once";
}

} // namespace velk
