// Pairings for the next round from the current standings: teams of the same record are
// grouped, each group is folded best against worst, and with repeat avoidance a search looks
// for the nearest pairing in which no two teams meet again.
#pragma once

#include "model/tournament.h"
#include "schedule/pools.h"

#include <string>
#include <vector>

namespace velk {

// A cancelled search ends like one that found no pairing without repeats. With a phase, each
// of its pools (position order) is paired under its name from the standings of that phase.
std::vector<std::string> buildSwissPairs(const Tournament& t, const CancelCheck& cancelled = {},
                                         int32_t phase = kAllGames);

} // namespace velk
