/*
 * Ranks the teams of a phase from a cut-down copy of the tournament that holds only the games
 * counting there, so the ordinary team statistics can be reused unchanged. The records are
 * computed once per phase in team-index order; the pools then pick their rows from them and are
 * sorted with a head-to-head view of their own teams. The final standings run the same ranking
 * over the phases in ascending order and let a later table overwrite what an earlier one said
 * about a team, then sort what is left.
 */
#include "stats/phase_standings.h"

#include "model/phases.h"
#include "stats/game_filters.h"
#include "stats/standings_order.h"

#include <algorithm>

namespace velk {

namespace {

// Flags by team index instead of collecting from the games, so a team appears once and the result
// is in team order however the games are ordered.
std::vector<int32_t> teamsThatPlayed(const Tournament& scope) {
    std::vector<bool> played(scope.teams.size(), false);
    for (const GameStats& g : scope.games)
        for (const int32_t team : {g.teamA, g.teamB})
            if (scope.hasTeam(team)) played[size_t(team)] = true;
    std::vector<int32_t> teams;
    for (size_t i = 0; i < played.size(); ++i)
        if (played[i]) teams.push_back(int32_t(i));
    return teams;
}

// A pool's table, and with `places` each team's place with ties shared: the place of the first
// team of the run of teams the standings order cannot separate.
struct RankedPool {
    PoolStandings table;
    std::vector<int32_t> sharedPlace;
};

// The records in byTeam and the view are both indexed by team index, while the rows of the table
// are in ranking order; the two must not be mixed up.
RankedPool rankPool(const Tournament& scope, const std::vector<Standings>& byTeam, int32_t pool,
                    const std::vector<int32_t>& teams, bool places) {
    RankedPool ranked;
    PoolStandings& table = ranked.table;
    table.pool = pool;
    for (const int32_t team : teams)
        if (scope.hasTeam(team)) table.standings.push_back(byTeam[size_t(team)]);
    const std::vector<Standings> view = poolHeadToHeadView(byTeam, teams);
    sortStandings(table.standings, view, scope);
    if (!places) return ranked;
    const StandingsOrder order = standingsOrderOf(scope.format);
    const std::vector<Standings>& rows = table.standings;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Neighbours are tied when neither ranks ahead of the other. Places count from 0 here:
        // four rows of which the second and third are tied get 0, 1, 1, 3.
        const bool tied = i > 0 && !compareStandings(rows[i - 1], rows[i], scope, view, order) &&
                          !compareStandings(rows[i], rows[i - 1], scope, view, order);
        ranked.sharedPlace.push_back(tied ? ranked.sharedPlace.back() : int32_t(i));
    }
    return ranked;
}

std::vector<RankedPool> rankPhase(const Tournament& t, int32_t phase, bool places) {
    std::vector<RankedPool> tables;
    if (phase < 0 || size_t(phase) >= t.phases.size()) return tables;
    // Index and phase are checked above because the scope and the pool list are built without
    // further tests.
    const Tournament scope = phaseScope(t, phase);
    const std::vector<Standings> byTeam = computeTeamStatistics(scope);
    const std::vector<PhasePool>& pools = t.phases[size_t(phase)].pools;
    // The -1 passed as pool is what later tells the callers that there is no pool entry to look
    // up.
    if (pools.empty()) {
        tables.push_back(rankPool(scope, byTeam, -1, teamsThatPlayed(scope), places));
        return tables;
    }
    for (const size_t k : poolsInPositionOrder(t.phases[size_t(phase)]))
        tables.push_back(rankPool(scope, byTeam, int32_t(k), pools[k].teams, places));
    return tables;
}

} // namespace

std::vector<Standings> poolHeadToHeadView(const std::vector<Standings>& byTeam,
                                          const std::vector<int32_t>& teams) {
    // The whole list is copied so that a team index still finds its record. The percentages are
    // first blanked for everyone and then restored from byTeam for the pool's teams; indices
    // outside the list are skipped.
    std::vector<Standings> view = byTeam;
    for (Standings& s : view) s.winPct = -1;
    for (const int32_t team : teams)
        if (team >= 0 && size_t(team) < byTeam.size())
            view[size_t(team)].winPct = byTeam[size_t(team)].winPct;
    return view;
}

// The phases are not copied, so a scope cannot answer which phase a round belongs to. That is why
// countsInPhase is asked with the full tournament.
Tournament phaseScope(const Tournament& t, int32_t phase) {
    Tournament scope;
    scope.format = t.format;
    scope.teams = t.teams;
    scope.teamDivision = t.teamDivision;
    scope.teamExhibition = t.teamExhibition;
    scope.questionValues = t.questionValues;
    for (const GameStats& g : t.games)
        if (countsInPhase(t, g, phase)) scope.games.push_back(g);
    return scope;
}

bool countsInPhase(const Tournament& t, const GameStats& g, int32_t phase) {
    // Tested before the round and the marks, so a tiebreaker kept out of the records stays out
    // even when it is marked as carried over.
    if (!countsInTeamRecords(t.format, g)) return false;
    if (phaseOfRound(t.phases, g.round) == phase) return true;
    const std::vector<int32_t>& marks = g.extras.carryOverPhases;
    return std::find(marks.begin(), marks.end(), phase) != marks.end();
}

std::vector<PoolStandings> computePhaseStandings(const Tournament& t, int32_t phase) {
    std::vector<PoolStandings> tables;
    for (RankedPool& ranked : rankPhase(t, phase, false)) tables.push_back(std::move(ranked.table));
    return tables;
}

std::vector<FinalPlace> computeFinalStandings(const Tournament& t) {
    // What the last table holding a team said of it. Phase -1 means no table has held it yet; both
    // places count from 0 within the pool.
    struct Reached {
        int32_t team;
        int32_t phase = -1;
        int32_t pool = -1;
        int32_t position = 0;
        int32_t sharedPlace = 0;
        int32_t place = 0;
    };
    std::vector<Reached> reached;
    for (size_t team = 0; team < t.teams.size(); ++team) reached.push_back({int32_t(team)});
    // Ascending order matters: a later phase replaces the entry of an earlier one, which leaves
    // the last phase reached.
    for (size_t phase = 0; phase < t.phases.size(); ++phase) {
        if (t.phases[phase].kind == PhaseKind::Tiebreakers) continue;
        for (const RankedPool& ranked : rankPhase(t, int32_t(phase), true)) {
            const PoolStandings& table = ranked.table;
            // A phase without pools has no pool position to read, so its single table is treated
            // as position 1.
            const int32_t position =
                table.pool < 0 ? 1 : t.phases[phase].pools[size_t(table.pool)].position;
            for (size_t place = 0; place < table.standings.size(); ++place) {
                const int32_t team = table.standings[place].teamIndex;
                reached[size_t(team)] = {team,     int32_t(phase), table.pool,
                                         position, ranked.sharedPlace[place], int32_t(place)};
            }
        }
    }
    // Removed before numbering, since places are taken from the index in this list.
    std::erase_if(reached, [](const Reached& r) { return r.phase < 0; });
    // The last key only fixes the listing order. With two pools of one position and shared places
    // 0, 0, 2 and 0, 1, 2, three teams come first, then one, then two, and the numbering below
    // gives 1, 1, 1, 4, 5, 5.
    std::stable_sort(reached.begin(), reached.end(), [](const Reached& a, const Reached& b) {
        if (a.phase != b.phase) return a.phase > b.phase;
        if (a.position != b.position) return a.position < b.position;
        if (a.sharedPlace != b.sharedPlace) return a.sharedPlace < b.sharedPlace;
        return a.place < b.place;
    });
    std::vector<FinalPlace> standings;
    for (size_t i = 0; i < reached.size(); ++i) {
        const Reached& r = reached[i];
        const bool shared = i > 0 && reached[i - 1].phase == r.phase &&
                            reached[i - 1].position == r.position &&
                            reached[i - 1].sharedPlace == r.sharedPlace;
        // A shared line repeats the place before it; otherwise the place is the number of lines
        // above plus one, so places are skipped after a tie.
        standings.push_back({r.team, shared ? standings.back().place : int32_t(i) + 1, r.phase,
                             r.pool});
    }
    return standings;
}

std::vector<int32_t> computeFinalRanking(const Tournament& t) {
    std::vector<int32_t> ranking;
    for (const FinalPlace& line : computeFinalStandings(t)) ranking.push_back(line.team);
    return ranking;
}

} // namespace velk
