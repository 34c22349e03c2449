/*
 * Turns round numbers and phase kinds into the words a QBJ file carries, and reads a phase's kind
 * back from its fields.
 */
#include "qbj/qbj_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velk::qbj {

namespace {

// Must stand in the order of PhaseKind, since index and kind are cast into each other.
constexpr const char* kKindNames[] = {"prelims", "playoffs", "finals", "tiebreakers"};

// Only the text is lowered, so the word must be given in lower case.
bool containsWord(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char c, char w) {
               return std::tolower(static_cast<unsigned char>(c)) == w;
           }) != text.end();
}

} // namespace

std::string roundName(int32_t round) {
    return "Round " + std::to_string(round);
}

const char* phaseKindName(PhaseKind kind) {
    const size_t k = size_t(kind);
    return k < std::size(kKindNames) ? kKindNames[k] : kKindNames[0];
}

PhaseKind phaseKindOf(std::string_view kindField, std::string_view name, bool first) {
    for (size_t k = 0; k < std::size(kKindNames); ++k)
        if (kindField == kKindNames[k]) return PhaseKind(k);
    // Tested before "final", so that "Finals Tiebreaker" gives Tiebreakers; "Semifinals" gives
    // Finals.
    if (containsWord(name, "tiebreak")) return PhaseKind::Tiebreakers;
    if (containsWord(name, "final")) return PhaseKind::Finals;
    return first ? PhaseKind::Prelims : PhaseKind::Playoffs;
}

} // namespace velk::qbj
