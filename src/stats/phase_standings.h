// The standings of one phase: a table per pool, each counting the phase's own games and the
// earlier games carried over into it.
#pragma once

#include "model/tournament.h"
#include "stats/team_statistics.h"

#include <cstdint>
#include <vector>

namespace velk {

// One pool's table, ranked by the tournament's standings order.
struct PoolStandings {
    int32_t pool = -1; // index into the phase's pools; -1: the phase has no pools
    std::vector<Standings> standings;

    bool operator==(const PoolStandings&) const = default;
};

// The tournament as the tables of `phase` see it: the same teams and settings, only the
// games that count in the phase.
Tournament phaseScope(const Tournament& t, int32_t phase);

// Whether a game counts in the team records of `phase`: played in it or carried over into
// it, and no tiebreaker unless the tournament counts tiebreakers in the records.
bool countsInPhase(const Tournament& t, const GameStats& g, int32_t phase);

// The team-ordered records that head-to-head reads for one pool: a team outside the pool is
// never tied with one in it (its winning percentage is set to -1).
std::vector<Standings> poolHeadToHeadView(const std::vector<Standings>& byTeam,
                                          const std::vector<int32_t>& teams);

// The tables of `phase`, one per pool in position order (pools of equal position in their
// own order). A phase without pools gives one table of the teams that played in it, in team
// order before ranking. Head-to-head looks only at meetings within the pool. Empty for an
// index that names no phase.
std::vector<PoolStandings> computePhaseStandings(const Tournament& t, int32_t phase);

// One line of the final standings: a team's place and the table that decided it.
struct FinalPlace {
    int32_t team = -1;
    int32_t place = 1;  // from 1; teams that no rule separates share a place
    int32_t phase = -1; // the phase whose table decided the place
    int32_t pool = -1;  // its pool in that phase; -1: the phase has no pools

    bool operator==(const FinalPlace&) const = default;
};

// The final standings after the last phase, best first: each team by the last phase whose
// tables hold it (phases of kind tiebreakers are no stage a team reaches), then by its pool's
// position, then by its place in the pool. Teams share a place when nothing ranks one ahead:
// the same place in pools of the same position, or a tie in one pool that the standings order
// cannot separate (both then take the better place). A team in no table of any phase is left
// out; a tournament without phases has none.
std::vector<FinalPlace> computeFinalStandings(const Tournament& t);

// The teams of the final standings in their order.
std::vector<int32_t> computeFinalRanking(const Tournament& t);

} // namespace velk
