// The pools a schedule is made for: one per division when the tournament uses divisions,
// otherwise one of all teams; for a phase, the phase's pools in position order (one of all
// teams when it has none), each team of a pool once.
#pragma once

#include "model/cancel_check.h"
#include "model/phases.h"
#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

struct Pool {
    const std::string* divisionName = nullptr; // the division's or phase pool's; null for all teams
    std::vector<int32_t> teams;                // in team-list order
    std::vector<std::string> teamNames;        // of teams
};

std::vector<Pool> schedulePools(const Tournament& t, int32_t phase = kAllGames);

} // namespace velk
