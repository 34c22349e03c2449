// The tournament that the reader app's example game and the room fixtures of tests/data/qbj
// are imported into: Lakeview A, Hill Prep (its roster in another order than the files give
// it) and Oak Ridge, values 15, 10 and -5, bonuses and toss-ups heard tracked.
#pragma once

#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk::testing {

inline Tournament roomTournament() {
    Tournament t;
    t.teams = {{"Lakeview A", "Ana Ruiz", "Ben Okafor", "Cleo Park", "Dev Patel"},
               {"Hill Prep", "Gus Hart", "Eli Moss", "Fay Lin"},
               {"Oak Ridge", "Ola Kim"}};
    t.teamDivision.assign(t.teams.size(), -1);
    t.teamExhibition.assign(t.teams.size(), 0);
    t.questionValues = {15, 10, -5, 0};
    t.format.bonusesTracked = 1;
    t.format.bonusMode = kBonusAutomatic;
    t.format.trackTossUpsHeard = 1;
    t.format.trackPowerNeg = 1;
    t.format.gamesPlayedTotal = 4;
    return t;
}

// Adds a team with its roster, as Read Rosters would.
inline void addTeam(Tournament& t, std::vector<std::string> names) {
    t.teams.push_back(std::move(names));
    t.teamDivision.push_back(-1);
    t.teamExhibition.push_back(0);
}

} // namespace velk::testing
