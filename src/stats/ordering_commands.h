// The changes the Ordering menu makes to the tournament itself. The commands around them ask
// for confirmation and rebuild the windows; these operations only reorder the data.
#pragma once

#include "model/tournament.h"

namespace velk {

// Sort Games: games ordered by identifier for good. Leaves gameSortByRound at 0; the command
// sets it to 0 before it asks, so it stays 0 even when the user declines.
void sortGamesByIdentifier(Tournament& t);

// Group Rounds: games in ascending round order for good, gameSortByRound left at 1. Games of
// one round keep their relative order.
void groupRounds(Tournament& t);

// Sort Teams: teams ordered by name in byte order, each team moving whole (players,
// division, exhibition flag), and every game's team references rewritten to the new indices.
// Teams of the same name keep their relative order. References that name no team stay as
// they are.
void sortTeams(Tournament& t);

} // namespace velk
