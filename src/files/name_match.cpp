/*
 * Finds which team or player a typed name stands for, and ranks the names near it when a caller
 * wants suggestions. A look-up tries the exact spelling first and only then the loose key, trimmed
 * and in ASCII lower case; two entries that fit at the same stage make the match ambiguous instead
 * of picking one. Short lists are scanned and longer ones go through indexes that are filled at
 * look-up, and both roads must give the same answer. TournamentNames keeps such matchers between
 * look-ups and takes in the entries appended since, so it relies on lists that only grow at their
 * end.
 */
#include "files/name_match.h"

#include "model/byte_text.h"

#include <algorithm>
#include <cctype>

namespace velk {

namespace {

// The name as loose matching compares it: trimmed, ASCII letters in lower case.
std::string looseKey(std::string_view name) {
    std::string key(trimmedName(name));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

// Takes in the names of the list past those the index has, each under key(name).
template <class Key>
void catchUp(std::vector<int32_t>& next, NameIndex& first, const std::vector<std::string>& names,
             Key key) {
    if (next.empty()) first.reserve(names.size());
    // The size of next doubles as the count of names already taken in, so a later call resumes
    // where the last one ended.
    for (size_t i = next.size(); i < names.size(); ++i) {
        const auto at = int32_t(i);
        const int32_t kept = first.keepFirst(key(names[i]), at);
        next.push_back(-1);
        // Only the second entry of a name is noted, on its first entry, which is enough to call it
        // ambiguous. For the keys a, b, a, a next becomes 2, -1, -1, -1: the entry at 3 finds
        // next[0] taken.
        if (kept != at && next[size_t(kept)] < 0) next[size_t(kept)] = at;
    }
}

// The match of entries `first` and `second` of a kind (-1: none).
NameMatch matchOf(int32_t first, int32_t second) {
    if (first < 0) return {};
    if (second >= 0) return {-1, first, second};
    return {first, -1, -1};
}

const char kTellApart[] = "give them names that differ in more than letter case and surrounding "
                          "spaces";

} // namespace

size_t nameDistance(std::string_view a, std::string_view b) {
    const std::string x = looseKey(a);
    const std::string y = looseKey(b);
    // One row of the table at a time: row[j] is the distance between x so far and y's first j.
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] has already lost to the
        // current row.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

bool isCloseName(std::string_view a, std::string_view b) {
    constexpr size_t kMostChanges = 4;
    const size_t longer = std::max(trimmedName(a).size(), trimmedName(b).size());
    const size_t distance = nameDistance(a, b);
    // At most a third of the longer name's bytes may change: a name of 6 allows 2 changes, one of
    // 12 the full 4, and one of 2 none beyond case and outer spaces.
    return distance <= kMostChanges && distance * 3 <= longer;
}

std::vector<size_t> nearestNames(std::string_view name, const std::vector<std::string>& names) {
    // A name that holds the other whole ("River Gold" in "River Gold Academy") comes before
    // those that are merely as few letters apart.
    const std::string key = looseKey(name);
    struct Ranked {
        bool holds;
        size_t distance;
        size_t position;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string other = looseKey(names[i]);
        // An empty key is found inside every string, so without these checks an empty name would
        // count as held by all.
        const bool holds = !key.empty() && !other.empty() &&
                           (other.find(key) != std::string::npos || key.find(other) != std::string::npos);
        ranked.push_back({holds, nameDistance(name, names[i]), i});
    }
    // Stable, so that names equal in both respects stay in list order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& l, const Ranked& r) {
        if (l.holds != r.holds) return l.holds;
        return l.distance < r.distance;
    });
    std::vector<size_t> order;
    order.reserve(ranked.size());
    for (const Ranked& entry : ranked) order.push_back(entry.position);
    return order;
}

std::string_view trimmedName(std::string_view s) {
    // The cast matters: std::isspace is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

NameMatch NameMatcher::Index::find(std::string_view key) const {
    const int32_t at = first.find(key);
    return matchOf(at, at < 0 ? -1 : next[size_t(at)]);
}

NameMatch NameMatcher::findInPlace(std::string_view name) const {
    // The first two hits; the scan ends at the second. With "Ann" and "ann" in the list, "ann"
    // matches the second alone, while "ANN" falls through to the loose pass and is ambiguous.
    int32_t exact[2] = {-1, -1};
    for (size_t i = 0; i < m_names.size() && exact[1] < 0; ++i)
        if (m_names[i] == name) exact[exact[0] < 0 ? 0 : 1] = int32_t(i);
    if (exact[0] >= 0) return matchOf(exact[0], exact[1]);
    int32_t loose[2] = {-1, -1};
    const std::string key = looseKey(name);
    for (size_t i = 0; i < m_names.size() && loose[1] < 0; ++i)
        if (sameIgnoringAsciiCase(trimmedName(m_names[i]), key))
            loose[loose[0] < 0 ? 0 : 1] = int32_t(i);
    return matchOf(loose[0], loose[1]);
}

NameMatch NameMatcher::find(std::string_view name) const {
    if (m_names.size() <= kSearchInPlace) return findInPlace(name);
    catchUp(m_exact.next, m_exact.first, m_names,
            [](const std::string& n) -> std::string_view { return n; });
    if (const NameMatch exact = m_exact.find(name); exact.found() || exact.ambiguous())
        return exact;
    // Reached only when the exact spelling is not in the list, so the loose keys are not built
    // before a look-up needs them.
    catchUp(m_loose.next, m_loose.first, m_names, looseKey);
    return m_loose.find(looseKey(name));
}

NameMatch TournamentNames::team(std::string_view name) {
    if (m_teams.size() == 0) m_teams.reserve(m_t.teams.size());
    for (size_t i = m_teams.size(); i < m_t.teams.size(); ++i)
        m_teams.add(m_t.teamName(int32_t(i)));
    return m_teams.find(name);
}

NameMatch TournamentNames::player(int32_t team, std::string_view name) {
    NameMatcher& players = m_players[team];
    const std::vector<std::string>& roster = m_t.teams[size_t(team)];
    if (players.size() == 0) players.reserve(roster.size());
    // roster[0] is the team's name, so player p - 1 of the matcher is roster[p]. With 3 players
    // taken in, the next one is roster[4].
    for (size_t p = players.size() + 1; p < roster.size(); ++p) players.add(roster[p]);
    return players.find(name);
}

NameMatch matchTeamName(const Tournament& t, std::string_view name) {
    // Builds its matcher anew on each call; for many names, one TournamentNames kept across them
    // saves that work.
    return TournamentNames(t).team(name);
}

NameMatch matchPlayerName(const std::vector<std::string>& roster, std::string_view name) {
    NameMatcher players;
    players.reserve(roster.size());
    for (size_t p = 1; p < roster.size(); ++p) players.add(roster[p]);
    return players.find(name);
}

std::string ambiguousNameText(const char* kind, std::string_view name, NamedEntry first,
                              NamedEntry second, const std::string& list) {
    const std::string entry = std::string(" ") + kind + " ";
    // The parentheses make a std::string first; kind + " '" alone would add two pointers.
    return kind + (" '" + quotedText(name) + "' is ambiguous: it could be") + entry +
           std::to_string(first.number) + " '" + quotedText(first.name) + "' or" + entry +
           std::to_string(second.number) + " '" + quotedText(second.name) + "' of " + list +
           "; " + kTellApart;
}

std::string ambiguousTeamText(const Tournament& t, std::string_view name, const NameMatch& m) {
    return ambiguousNameText("team", name, {m.first + 1, t.teamName(m.first)},
                             {m.second + 1, t.teamName(m.second)}, "the tournament");
}

std::string ambiguousPlayerText(const std::vector<std::string>& roster, std::string_view name,
                                const NameMatch& m) {
    // Messages count players from 1, and the roster's leading team name shifts the entry by the
    // same one: index 2 is shown as player 3 and read from roster[3].
    return ambiguousNameText("player", name, {m.first + 1, roster[size_t(m.first) + 1]},
                             {m.second + 1, roster[size_t(m.second) + 1]},
                             "team '" + quotedText(roster[0]) + "'");
}

} // namespace velk
