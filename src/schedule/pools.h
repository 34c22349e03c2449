// The pools a schedule is made for: one per division when the tournament uses divisions,
// otherwise one of all teams.
#pragma once

#include "model/cancel_check.h"
#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

struct Pool {
    const std::string* divisionName = nullptr; // null when divisions are not in use
    std::vector<std::string> teamNames;        // in team-list order
};

std::vector<Pool> schedulePools(const Tournament& t);

} // namespace velk
