#include "files/name_match.h"

#include "model/byte_text.h"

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

// Keeps entry `index` under key; an entry that is not the first of its key is noted as the
// next of the first when the first has none yet.
void keep(NameIndex& names, std::vector<int32_t>& next, std::string_view key, int32_t index) {
    const int32_t first = names.keepFirst(key, index);
    next.push_back(-1);
    if (first != index && next[size_t(first)] < 0) next[size_t(first)] = index;
}

NameMatch matchOf(int32_t first, const std::vector<int32_t>& next) {
    if (first < 0) return {};
    const int32_t second = next[size_t(first)];
    if (second >= 0) return {-1, first, second};
    return {first, -1, -1};
}

const char kTellApart[] = "give them names that differ in more than letter case and surrounding "
                          "spaces";

} // namespace

std::string_view trimmedName(std::string_view s) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

void NameMatcher::reserve(size_t names) {
    m_exact.reserve(names);
    m_loose.reserve(names);
    m_nextExact.reserve(names);
    m_nextLoose.reserve(names);
}

void NameMatcher::add(std::string_view name) {
    const auto index = int32_t(size());
    keep(m_exact, m_nextExact, name, index);
    keep(m_loose, m_nextLoose, looseKey(name), index);
}

NameMatch NameMatcher::find(std::string_view name) const {
    if (const int32_t exact = m_exact.find(name); exact >= 0) return matchOf(exact, m_nextExact);
    return matchOf(m_loose.find(looseKey(name)), m_nextLoose);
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
    for (size_t p = players.size() + 1; p < roster.size(); ++p) players.add(roster[p]);
    return players.find(name);
}

NameMatch matchTeamName(const Tournament& t, std::string_view name) {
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
    return ambiguousNameText("player", name, {m.first + 1, roster[size_t(m.first) + 1]},
                             {m.second + 1, roster[size_t(m.second) + 1]},
                             "team '" + quotedText(roster[0]) + "'");
}

} // namespace velk
