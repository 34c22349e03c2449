// The edits the Phases window makes to a tournament's phases and pools, each keeping the
// carry-over marks of the games in step: a phase that carries games over has them marked for
// exactly the teams its pools hold now.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <string>

namespace velk {

// Appends a phase after the last one: its rounds start after the last phase's last round
// (a first phase covers round 1 up to the highest round played). Returns its index.
int32_t appendPhase(Tournament& t, std::string name, PhaseKind kind);

// Moves phase `from` to position `to` of the list; the carry-over marks follow their phases.
void movePhase(Tournament& t, int32_t from, int32_t to);

// Sets the phase's rounds and redoes its carry-over marks (only earlier games carry over).
void setPhaseRounds(Tournament& t, int32_t phase, int32_t firstRound, int32_t lastRound);

// Turns the phase's "carry over" switch: on marks the games its pools call for, off takes
// every mark for the phase away.
void setCarryOver(Tournament& t, int32_t phase, bool on);

// Appends a pool, placed after the pools the phase has. Returns its index.
int32_t appendPool(Tournament& t, int32_t phase, std::string name);

// Deletes a pool; its teams are in no pool of the phase afterwards, and the advancement
// rules that fill it go.
void removePool(Tournament& t, int32_t phase, int32_t pool);

// Moves pool `from` to index `to` of the phase's list; the positions of the two stay where
// they were in the list, so the pool takes the position of the place it moves to. The
// advancement rules follow their pools.
void movePool(Tournament& t, int32_t phase, int32_t from, int32_t to);

// Puts `team` into `pool` of the phase (at its end; a team already there, once, keeps its
// place), out of any other pool of that phase, so that it stands there once; pool -1 leaves
// it in none.
void moveTeamToPool(Tournament& t, int32_t phase, int32_t team, int32_t pool);

} // namespace velk
