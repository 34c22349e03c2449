// Merge Files for what the extension store keeps: the phases, pools, advancement rules and
// scheduled games of the merged file joined to the tournament's. Matched by name on purpose,
// as Merge Files matches teams and divisions: a phase of the file is the tournament's phase of
// the same name (whose kind, rounds and switch stay the tournament's), else it is added after
// the tournament's phases; a pool is the phase's pool of the same name, else it is added. A
// team of a file's pool joins the tournament's pool unless it is in another pool of that
// phase already (the tournament's place stands). Rules and scheduled games the tournament
// lacks are added. When the phases would then break a rule of the model (rounds shared by two
// phases), the file's phases, pools and rules are left out, and a note says why.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

struct MergedPhases {
    // The tournament's phase each phase of the file became; -1 for one left out.
    std::vector<int32_t> phaseMap;
    // The phases with the "carry over" switch whose pools the merge changed: their carry-over
    // marks are to be redone once the merged games are in.
    std::vector<int32_t> carryOverChanged;
};

// Adds the file's phases, pools, rules and scheduled games to t; `teamMap` gives the
// tournament's index of each team of the file. What the director should know goes to notes.
MergedPhases mergePhases(Tournament& t, const Tournament& file, const std::vector<int32_t>& teamMap,
                         std::vector<std::string>& notes);

// The carry-over marks of a merged game: the file's, through the phase map, in order; none
// for a phase left out or one whose "carry over" switch is off in t.
std::vector<int32_t> mergedCarryOverMarks(const std::vector<int32_t>& marks,
                                          const MergedPhases& phases, const Tournament& t);

} // namespace velk
