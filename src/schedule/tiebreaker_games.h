// The tiebreaker games a tie at a cut line needs, scheduled among the tournament's games so
// that Game Entry offers them by their round; Advance Teams decides the tie by them once
// they are played.
#pragma once

#include "model/tournament.h"
#include "stats/advancement.h"

#include <cstddef>
#include <cstdint>

namespace velk {

// The tiebreaker games a tie needs: two teams play once; more play a round robin, one game a
// team a round (circle method), in `round` and the rounds after it. A round of 0 or less
// means the finished phase's last round. The games are added to t.scheduledGames (no room,
// marked tiebreaker), kept in round order; the tie stays Unresolved until they are played.
void scheduleTiebreaker(Tournament& t, const AdvancePlan& plan, size_t tie, int32_t round);

} // namespace velk
