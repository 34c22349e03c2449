// The order of the team standings: record first, then an optional head-to-head step and the
// tie-break chosen in the settings. The Swiss pairing also uses it, in group mode, to rank the
// teams of one score group.
#pragma once

#include "model/tournament.h"
#include "stats/team_statistics.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace velk {

// What the comparison reads besides the two records.
struct StandingsOrder {
    int32_t standingsSort = kSortRecordPpg;
    // Ranking inside one score group of the Swiss pairing: record and criterion are ignored.
    bool pairingGroupMode = false;
    // In group mode: rank by points per toss-up heard instead of per game.
    bool groupByPpth = false;
};

// The order the tournament's settings ask for.
StandingsOrder standingsOrderOf(const TourneyFormat& format, bool pairingGroupMode = false);

// Head-to-head percentage of team x: its games against the teams whose record lies within the
// tolerance of its own, every game of the tournament looked at (no round filter, no exhibition
// rule). A game concerns x when its team index is x's, never by name. 0 without such games.
double headToHeadPercentage(const Standings& x, const Tournament& t,
                            const std::vector<Standings>& standingsByTeam);

// Whether the order looks at head-to-head after the record.
bool usesHeadToHead(const StandingsOrder& order);

// Each of `teams`' winning percentage (ties count half) in the games among them that
// `counts` lets through, in the order of `teams`; 0 for a team without such games.
std::vector<double> percentagesAmong(const Tournament& t, const std::vector<int32_t>& teams,
                                     const std::function<bool(const GameStats&)>& counts);

// True when a ranks ahead of b. The comparison is not a strict weak order (it uses a
// tolerance), so sort with sortStandings or another stable sort, never std::sort.
bool compareStandings(const Standings& a, const Standings& b, const Tournament& t,
                      const std::vector<Standings>& standingsByTeam, const StandingsOrder& order);

// Sorts standings in place by compareStandings. standingsByTeam is the team-ordered copy taken
// before any sort. Each team's head-to-head percentage is computed once per sort.
void sortStandings(std::vector<Standings>& standings, const std::vector<Standings>& standingsByTeam,
                   const Tournament& t, const StandingsOrder& order);
// With the tournament's own criterion, outside group mode.
void sortStandings(std::vector<Standings>& standings, const std::vector<Standings>& standingsByTeam,
                   const Tournament& t);

} // namespace velk
