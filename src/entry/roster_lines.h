// A roster is typed as plain lines, one player each; these rules turn the lines typed into
// changes of the team's players so that every player keeps exactly their own lines in the
// games, whatever was renamed, reordered, added or removed.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

// For each old player, their index among the new lines, or -1 when removed. A line equal to
// an old name is that player (repeated names in order of appearance); the remaining new lines
// take, in order, the places of the remaining old names (a rename keeps its lines); old names
// left over are removed; new lines left over are new players.
std::vector<int32_t> matchRosterLines(const std::vector<std::string>& oldNames,
                                      const std::vector<std::string>& newLines);

// The number of games in which the team's player has a row.
int32_t gamesWithLines(const Tournament& t, int32_t team, int32_t player);

// Moves every row of the team's games to the player's new index; the rows of removed players
// (-1) are emptied. Rows naming no old player are left as they are.
void remapPlayerRows(Tournament& t, int32_t team, const std::vector<int32_t>& newIndexOfOld);

} // namespace velk
