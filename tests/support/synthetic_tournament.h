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

} // namespace velk::testing
