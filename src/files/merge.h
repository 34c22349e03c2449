// Merge Files: adds the teams, players, games and divisions of another tournament file to
// the tournament. Teams, players within a matched team and divisions are matched by name on
// purpose; the other file's games are appended with their indices translated and with the
// figures its extension store keeps beside them, its phases, pools, advancement rules and
// scheduled games join the tournament's (files/merge_phases.h), and its settings are not
// used. What the merge could not take of them is said in the result's notes.
#pragma once

#include "files/import_common.h"
#include "model/tournament.h"

#include <string>
#include <string_view>

namespace velk {

// `current` with the tournament file `text` merged into it. A games-played line that is not a
// number ends the merge with "'%s' is not a valid floating point value". A game whose team
// index names no team of the merged file is left out (droppedGames); a row whose player
// index names no player of its team becomes an empty row (emptiedRows); a division entry
// past the merged file's division names gives no division. A game between two teams of the
// file that both match one team of the tournament (they have its name) ends the merge.
// `source` names the text in the message of a line too long or of a text that is no
// tournament file: the file's path when it was read from one.
Expected<Imported> mergeTournamentText(std::string_view text, const Tournament& current,
                                       std::string_view source = kGivenText);

Expected<Imported> mergeFiles(const std::string& path, const Tournament& current);

} // namespace velk
