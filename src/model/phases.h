// The phases of a tournament (prelims, playoffs, finals) and their pools: which phase a game
// belongs to, the checks a set of phases must pass, the carry-over marks a phase's pools call
// for, and pools made from the divisions.
#pragma once

#include "model/tournament.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velk {

// The phase whose rounds hold `round`; -1 when none does.
int32_t phaseOfRound(const std::vector<Phase>& phases, int32_t round);
inline int32_t phaseOfGame(const Tournament& t, const GameStats& g) {
    return phaseOfRound(t.phases, g.round);
}

// The pool of `phase` that holds `team`; -1 when none does.
int32_t poolOfTeam(const Phase& phase, int32_t team);

// What is wrong with the phases, one message a problem, in the order the phases come; empty
// when they may be used: a round range backwards or overlapping another phase's, a pool
// naming a team the tournament does not have, a team in two pools of one phase.
std::vector<std::string> phaseProblems(const Tournament& t);

// The games a phase's "carry over" rule marks: every game played before the phase's first
// round between two teams of one of its pools. In game order.
std::vector<size_t> carryOverGames(const Tournament& t, int32_t phase);

// Makes the carry-over marks for `phase` exactly those its rule calls for: marks the games
// of carryOverGames and takes the mark off every other game (teams that left a pool).
void updateCarryOverMarks(Tournament& t, int32_t phase);

// Deletes a phase; carry-over marks of it go, marks of later phases follow their phase.
void removePhase(Tournament& t, int32_t phase);

// Follows the teams to their new places (newIndexOf[old] is the new index, -1 for a team
// that is gone) in every pool; a team outside newIndexOf stays as it is.
void renumberPoolTeams(Tournament& t, const std::vector<int32_t>& newIndexOf);

// Makes the first phase's pools from the divisions: one pool per division in division
// order, with the teams of that division. False (and nothing changed) when the tournament
// has no phase or no division.
bool poolsFromDivisions(Tournament& t);

} // namespace velk
