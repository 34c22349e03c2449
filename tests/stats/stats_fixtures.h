// Small tournaments for the statistics tests: teams by name, games by their teams and scores.
#pragma once

#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk::testing {

// Teams with the given names and no players, all rounds counted, values 15, 10, -5, 0.
inline Tournament tournamentOf(const std::vector<std::string>& names) {
    Tournament t;
    for (const std::string& name : names) t.teams.push_back({name});
    t.teamDivision.assign(names.size(), -1);
    t.teamExhibition.assign(names.size(), 0);
    t.questionValues = {15, 10, -5, 0};
    t.format.allRounds = 1;
    return t;
}

inline GameStats gameOf(int32_t teamA, int32_t teamB, int32_t scoreA, int32_t scoreB,
                        int32_t round = 1) {
    GameStats g;
    g.teamA = teamA;
    g.teamB = teamB;
    g.scoreA = scoreA;
    g.scoreB = scoreB;
    g.round = round;
    g.tossUpsHeard = 20;
    return g;
}

inline GameStats forfeitOf(int32_t teamA, int32_t teamB) {
    GameStats g = gameOf(teamA, teamB, 0, 0);
    g.forfeit = 1;
    return g;
}

} // namespace velk::testing
