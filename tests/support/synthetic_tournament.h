// Deterministic synthetic tournaments for tests and benchmarks: the same size always gives
// the same tournament, on any machine.
#pragma once

#include "model/tournament.h"

namespace velk::testing {

struct SyntheticSize {
    int teams;
    int games;
    int playersPerTeam = 10;
    int bonusMode = kBonusAutoBouncebacks; // every setting on, bouncebacks included
};

Tournament makeSyntheticTournament(const SyntheticSize& size);

// Appends `count` phases that all share rounds 1-3 ("Phase 1", "Phase 2", ...), each with two
// pools of two teams that hold one team in both: every pair of the phases and every phase is
// a problem of the phase checks. The tournament needs three teams or more.
void addOverlappingPhases(Tournament& t, int count);

} // namespace velk::testing
