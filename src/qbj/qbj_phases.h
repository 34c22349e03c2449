// The phases of a QBJ tournament as VELK's phases: their names, kinds, round ranges and
// pools, read in the import's style (the first failure kept by the Reader).
#pragma once

#include "qbj/qbj_reader.h"
#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velk::qbj {

// The round numbers each phase object's rounds were given (MatchFinder::phaseRounds).
using PhaseRounds = std::unordered_map<const QbjNode*, std::vector<int32_t>>;

struct PhaseList {
    std::vector<const QbjNode*> objects; // the tournament's phases, in its order
    std::vector<Phase> phases;        // one per object; carry-over switches not yet settled
    // What the model's checks cannot see: a phase whose rounds are not known.
    std::vector<std::string> problems;

    // The index of a phase object; -1 when the tournament does not list it.
    int32_t indexOf(const QbjNode* phase) const;
};

// The teams of a pool, each joining `teams` when first met. A team is named by reference or
// in place; one not named fails.
std::vector<int32_t> readPoolTeams(Reader& r, const QbjNode& pool, const std::string& where,
                                   TeamTable& teams);

// The tournament's phases. The kind is VELK's kind field, else what the name says, else
// prelims for the first phase and playoffs for later ones (phaseKindOf). The round range is
// VELK's range fields, else the lowest to the highest number of the phase's rounds. A pool
// keeps its position (1 when the file gives none) and its teams in file order.
PhaseList readPhases(Reader& r, const QbjNode& tournament, const PhaseRounds& rounds,
                     TeamTable& teams);

} // namespace velk::qbj
