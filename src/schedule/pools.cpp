#include "schedule/pools.h"

namespace velk {

std::vector<Pool> schedulePools(const Tournament& t) {
    std::vector<Pool> pools;
    if (!t.format.useDivisions) {
        Pool all;
        for (size_t team = 0; team < t.teams.size(); ++team)
            all.teamNames.push_back(t.teamName(int32_t(team)));
        pools.push_back(std::move(all));
        return pools;
    }
    pools.resize(t.divisionNames.size());
    for (size_t d = 0; d < t.divisionNames.size(); ++d) pools[d].divisionName = &t.divisionNames[d];
    for (size_t team = 0; team < t.teams.size(); ++team) {
        const int32_t d = t.divisionOf(int32_t(team));
        if (d >= 0 && size_t(d) < pools.size()) pools[size_t(d)].teamNames.push_back(t.teamName(int32_t(team)));
    }
    return pools;
}

} // namespace velk
