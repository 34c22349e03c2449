// A complete round robin within each pool, spread over numbered rounds, with an optional room
// limit; games crowded out by the limit follow in extra rounds.
#pragma once

#include "model/phases.h"
#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

// A game of a round robin between the pool's teams `first` and `second` (0-based places in
// the pool).
struct RoundRobinGame {
    int first;
    int second;
};
using RoundRobinRound = std::vector<RoundRobinGame>;

// The rounds of a complete round robin of `teams` teams with at most `rooms` games a round
// (rooms of at least 1, at most teams / 2); games crowded out by the limit follow in extra
// rounds at the end.
std::vector<RoundRobinRound> roundRobinRounds(int teams, int rooms);

// The heading of a round in the schedules' text: "Round" and the number right-aligned in 3.
std::string scheduleRoundLabel(int64_t round);

// With a phase, each of its pools (position order) gets its own round robin under its name.
std::vector<std::string> buildRoundRobin(const Tournament& t, int32_t phase = kAllGames);

} // namespace velk
