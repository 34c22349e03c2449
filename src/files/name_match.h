// Matching of names that come from another program's file (a reader app's game, a
// registration system's roster) to the teams and players of the open tournament: the same
// name first, else the same name told apart only by letter case and surrounding spaces.
//
// A name that two entries share in the way it matches (two teams named "Cedar", or "Cedar "
// and "cedar" for "CEDAR") stands for neither: taking the first would put a game or a player
// on a team the file may not mean, and nothing would say so. The one entry of exactly that
// name still wins over entries that match only loosely.
#pragma once

#include "files/name_index.h"
#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velk {

// The name without the spaces around it.
std::string_view trimmedName(std::string_view name);

// How far apart two names are as loose matching compares them (trimmed, ASCII letters in lower
// case): the letters to put in, take out or change to turn one into the other.
size_t nameDistance(std::string_view a, std::string_view b);
// Whether a name that far from another reads as that name mistyped ("Jon Smith" for "John
// Smith"): at most a third of the longer one's letters, and no more than four.
bool isCloseName(std::string_view a, std::string_view b);
// The positions of `names` nearest `name` first: those that hold it whole or that it holds,
// then by nameDistance; names as near keep their order.
std::vector<size_t> nearestNames(std::string_view name, const std::vector<std::string>& names);

// What a name matches: one entry, none, or more than one (ambiguous).
struct NameMatch {
    int32_t index = -1; // the entry the name stands for; -1 when none or more than one match
    // When more than one matches: the first two of them.
    int32_t first = -1;
    int32_t second = -1;

    bool found() const { return index >= 0; }
    bool ambiguous() const { return second >= 0; }
};

// The names of a list, by their place in it, ready to be matched; a look-up costs the same
// however long the list is. A list of a few names (a team's players) is searched in place,
// which costs less than making its index; a longer one is indexed as look-ups need it, by
// loose name only once a name is not found as it stands.
class NameMatcher {
  public:
    void reserve(size_t names) { m_names.reserve(names); }
    // Adds the list's next name (index size()).
    void add(std::string_view name) { m_names.emplace_back(name); }
    size_t size() const { return m_names.size(); }
    NameMatch find(std::string_view name) const;

  private:
    // Each name of the list to its first entry, with each entry's next of the same name (-1
    // when none); a look-up first takes in the names added since the last.
    struct Index {
        NameIndex first;
        std::vector<int32_t> next;
        NameMatch find(std::string_view key) const;
    };
    static constexpr size_t kSearchInPlace = 16;
    NameMatch findInPlace(std::string_view name) const;

    std::vector<std::string> m_names;
    mutable Index m_exact;
    mutable Index m_loose; // by the names trimmed, ASCII letters in lower case
};

// The teams of a tournament and the players of those asked about, matched by name. The
// tournament's lists may grow while this lives (teams and players appended, as an import
// commits what a file brings); each look-up takes in what was appended since the last.
class TournamentNames {
  public:
    explicit TournamentNames(const Tournament& t) : m_t(t) {}

    NameMatch team(std::string_view name);
    NameMatch player(int32_t team, std::string_view name);

  private:
    const Tournament& m_t;
    NameMatcher m_teams;
    std::unordered_map<int32_t, NameMatcher> m_players; // by team, made when first asked
};

// The team `name` stands for in t.
NameMatch matchTeamName(const Tournament& t, std::string_view name);

// The same for the players of a roster: a team's list, its name first. The index is the player
// index (position in the list less one).
NameMatch matchPlayerName(const std::vector<std::string>& roster, std::string_view name);

// The record of a short list of records with names (a tournament's phases, a phase's pools)
// that `name` stands for.
template <class Named>
NameMatch matchRecordName(const std::vector<Named>& list, std::string_view name) {
    NameMatcher names;
    for (const Named& record : list) names.add(record.name);
    return names.find(name);
}

// An entry as a message names it: its number in the list as VELK shows the list, its name.
struct NamedEntry {
    int64_t number;
    std::string_view name;
};

// Why a name that matches more than one entry stands for none: "team 'CEDAR' is ambiguous: it
// could be team 1 'Cedar ' or team 3 'cedar' of the tournament; give them names that differ in
// more than letter case and surrounding spaces". `kind` names the entries, `list` where they
// stand ("the tournament").
std::string ambiguousNameText(const char* kind, std::string_view name, NamedEntry first,
                              NamedEntry second, const std::string& list);
// The same for a team of t, and for a player of a roster (its team's name first).
std::string ambiguousTeamText(const Tournament& t, std::string_view name, const NameMatch& m);
std::string ambiguousPlayerText(const std::vector<std::string>& roster, std::string_view name,
                                const NameMatch& m);

} // namespace velk
