// Import of QBJ (Quiz Bowl JSON) files, the exchange format of today's quiz bowl tools:
// version 2.x with references and nested or top-level objects, and the early form (0.5) in
// which national results were published. The import replaces the tournament, all or nothing.
//
// Teams come from the registrations in file order, with their rosters; a player who appears
// in a match but not on the roster is added to it. Divisions are the pools of the first
// phase that has pools. Each match becomes one game, the games in round order. The four
// question values are the answer values, positive from highest to lowest, then negative.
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
struct QbjImportResult : ImportResult {
    std::vector<std::string> leftOut;
    int32_t addedPlayers = 0; // players of matches missing from their team's roster
};

// The tournament the QBJ text describes, built on a copy of `current` (whose FTP settings,
// British style, file name and runtime settings stay; the reports cover all rounds).
// Refused with a message naming the match or object: text that is not JSON, no tournament or
// more than one, a reference to an object not in the file, more than four toss-up values, a
// match of other than two teams, more than eight players a side, both teams forfeiting, a
// figure that is not a whole number or lies beyond a million.
QbjImportResult parseQbj(std::string_view text, const Tournament& current);

QbjImportResult importQbj(const std::string& path, const Tournament& current);

} // namespace velk
