/*
 * Sorts the tournament's teams into pools by phase pool, by division or all together, and fills
 * each through one helper that keeps indexes and names parallel. The pools point at names held by
 * the tournament, so it must outlive them with those strings unmoved.
 */
#include "schedule/pools.h"

#include <algorithm>

namespace velk {

namespace {

void addTeam(const Tournament& t, Pool& pool, int32_t team) {
    pool.teams.push_back(team);
    pool.teamNames.push_back(t.teamName(team));
}

Pool allTeams(const Tournament& t) {
    Pool all;
    for (size_t team = 0; team < t.teams.size(); ++team) addTeam(t, all, int32_t(team));
    return all;
}

std::vector<Pool> phasePools(const Tournament& t, const Phase& phase) {
    std::vector<Pool> pools;
    if (phase.pools.empty()) pools.push_back(allTeams(t));
    for (const size_t k : poolsInPositionOrder(phase)) {
        const PhasePool& from = phase.pools[k];
        Pool pool;
        pool.divisionName = &from.name;
        // Sorting a copy leaves the phase's own list as it is and puts equal indexes side by side,
        // which unique needs: {4, 1, 4} becomes {1, 4}.
        std::vector<int32_t> teams = from.teams;
        std::sort(teams.begin(), teams.end());
        // A team the pool lists more than once plays in it once.
        teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
        for (const int32_t team : teams)
            if (t.hasTeam(team)) addTeam(t, pool, team);
        pools.push_back(std::move(pool));
    }
    return pools;
}

} // namespace

// An index that names no phase falls through to the division setting.
std::vector<Pool> schedulePools(const Tournament& t, int32_t phase) {
    if (hasPhase(t, phase)) return phasePools(t, t.phases[size_t(phase)]);
    std::vector<Pool> pools;
    if (!t.format.useDivisions) {
        pools.push_back(allTeams(t));
        return pools;
    }
    // A division without teams still gets its pool, so pool d stays division d.
    pools.resize(t.divisionNames.size());
    for (size_t d = 0; d < t.divisionNames.size(); ++d) pools[d].divisionName = &t.divisionNames[d];
    for (size_t team = 0; team < t.teams.size(); ++team) {
        const int32_t d = t.divisionOf(int32_t(team));
        // A team whose division index is out of range joins no pool.
        if (d >= 0 && size_t(d) < pools.size()) addTeam(t, pools[size_t(d)], int32_t(team));
    }
    return pools;
}

} // namespace velk
