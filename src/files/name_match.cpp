/*
 * Finds a team or player by name through one shared search that takes the names from a callback,
 * so the two kinds of list need no copying into a common form.
 */
#include "files/name_match.h"

#include "model/byte_text.h"

#include <algorithm>
#include <cctype>

namespace velk {

namespace {

// The first of count names (nameAt(i)) equal to name, else the first loosely the same.
template <class NameAt> int32_t findName(size_t count, std::string_view name, NameAt nameAt) {
    // The exact pass covers the whole list before the loose one starts: for "Alpha" in {"alpha",
    // "Alpha"} the result is 1, not 0.
    for (size_t i = 0; i < count; ++i)
        if (nameAt(i) == name) return int32_t(i);
    for (size_t i = 0; i < count; ++i)
        if (sameNameLoosely(nameAt(i), name)) return int32_t(i);
    return -1;
}

} // namespace

std::string_view trimmedName(std::string_view s) {
    // isspace is undefined for negative values, which a plain char beyond ASCII can have.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool sameNameLoosely(std::string_view a, std::string_view b) {
    return sameIgnoringAsciiCase(trimmedName(a), trimmedName(b));
}

int32_t findTeamByName(const Tournament& t, std::string_view name) {
    return findName(t.teams.size(), name,
                    [&](size_t i) -> std::string_view { return t.teamName(int32_t(i)); });
}

int32_t findPlayerByName(const std::vector<std::string>& roster, std::string_view name) {
    // Entry 0 is the team's name, so a shorter list has no players; an empty one would also make
    // size() - 1 wrap.
    if (roster.size() < 2) return -1;
    return findName(roster.size() - 1, name,
                    [&](size_t i) -> std::string_view { return roster[i + 1]; });
}

} // namespace velk
