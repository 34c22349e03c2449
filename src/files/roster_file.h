// Read Rosters: a plain list of teams, their divisions and players starts a tournament, so
// that rosters prepared elsewhere need not be typed in.
//
// Each team is its name line, a division line when divisions are used, one line per player
// and a line ".". A line "~" ends the list, as do a team name equal to the previous team name
// and the end of the text; a player line equal to the previous player line (carried across
// teams) ends a team's players.
#pragma once

#include "files/import_common.h"
#include "model/tournament.h"

#include <string>
#include <string_view>

namespace velk {

// The tournament after reading the roster text with the options chosen in the tournament
// options dialog: the options applied, the team list and the per-team lists replaced, new
// division names added after the existing ones. Games, packet names and the file name stay.
// `source` names the text in the message of a line too long: the file's path when it was
// read from one.
Expected<Imported> parseRosters(std::string_view text, const Tournament& current,
                                const TournamentOptions& options,
                                std::string_view source = kGivenText);

// Reads the roster file at path; a file that cannot be read gives its message and no
// tournament.
Expected<Imported> readRosters(const std::string& path, const Tournament& current,
                               const TournamentOptions& options);

} // namespace velk
