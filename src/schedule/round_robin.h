// A complete round robin within each pool, spread over numbered rounds, with an optional room
// limit; games crowded out by the limit follow in extra rounds.
#pragma once

#include "model/phases.h"
#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

// With a phase, each of its pools (position order) gets its own round robin under its name.
std::vector<std::string> buildRoundRobin(const Tournament& t, int32_t phase = kAllGames);

} // namespace velk
