// Import of QBJ (Quiz Bowl JSON) files, the exchange format of today's quiz bowl tools:
// version 2.x with references and nested or top-level objects, and the early form (0.5) in
// which national results were published. The import replaces the tournament, all or nothing.
//
// Teams come from the registrations in file order, with their rosters; a player who appears
// in a match but not on the roster is added to it. Divisions are the pools of the first
// phase that has pools (VELK's export of a tournament with phases lists its divisions apart,
// and they are taken from there). Each match becomes one game, the games in round order, with its
// tiebreaker mark. The four question values are the answer values, positive from highest to
// lowest, then negative.
//
// The file's phases become the tournament's phases (qbj/qbj_phases.h) when they are
// stages: more than one phase, a phase VELK wrote (it has a kind field), or a match carried
// over into one; a file's single phase is only the list of its rounds. Carry-over marks are
// taken as the file gives them, never worked out again; a phase's carry-over switch is VELK's
// field where the file has it, else on when any match carries over into the phase. Phases
// the model's checks refuse (rounds shared, a team in two pools of a phase, a phase without
// rounds) are left out with their marks, and the notes say why.
//
// Matched by name on purpose: inline players of the early form against their team's roster.
#pragma once

#include "files/import_common.h"
#include "model/tournament.h"

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// droppedGames counts the matches left out because the file keeps them out of the
// statistics (`suppress_from_statistics`); leftOut names each, one line a match.
// emptiedRows stays 0: a row always names a player, added to the roster when missing.
struct QbjImported : Imported {
    std::vector<std::string> leftOut;
    int32_t addedPlayers = 0; // players of matches missing from their team's roster
    // What Game Entry would warn of in the games taken, as the file gives them, one line each
    // naming the match (qbj/qbj_warnings.h).
    std::vector<std::string> warnings;
};

// The tournament the QBJ text describes, built on a copy of `current` (whose FTP settings,
// British style, file name and runtime settings stay; the reports cover all rounds).
// Refused with a message naming the match or object: text that is not JSON, no tournament or
// more than one, a reference to an object not in the file, more than four toss-up values, a
// match of other than two teams or of one team on both sides, more than eight players a
// side, both teams forfeiting, a figure that is not a whole number or lies beyond a million,
// a carry-over mark naming a phase the tournament does not list, a pool team not in the file.
// A tournament field kept for the export beyond the bounds of files/kept_fields.h is dropped,
// and a note names it.
Expected<QbjImported> parseQbj(std::string_view text, const Tournament& current);

Expected<QbjImported> importQbj(const std::string& path, const Tournament& current);

} // namespace velk
