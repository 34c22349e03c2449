// A complete round robin within each pool, spread over numbered rounds, with an optional room
// limit; games crowded out by the limit follow in extra rounds.
#pragma once

#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

std::vector<std::string> buildRoundRobin(const Tournament& t);

} // namespace velk
