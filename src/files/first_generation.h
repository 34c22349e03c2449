// Import of first-generation tournament files ("Import VELK 1 File..."). That format names
// teams and players by text, keeps at most 8 players a team and only a few settings; the
// import replaces the tournament and sets everything the format lacks to fixed values.
#pragma once

#include "files/import_common.h"
#include "model/tournament.h"

#include <string>
#include <string_view>

namespace velk {

// The tournament the text describes, built on a copy of `current` (whose name, FTP values,
// packet names, file name and runtime settings stay). A line that should hold a whole number
// and does not ends the import with "'%s' is not a valid integer value". A game naming a team
// that is not in the file is left out and counted in droppedGames.
// `source` names the text in the message of a line too long: the file's path when it was
// read from one.
Expected<Imported> parseFirstGeneration(std::string_view text, const Tournament& current,
                                        std::string_view source = kGivenText);

Expected<Imported> importFirstGeneration(const std::string& path, const Tournament& current);

} // namespace velk
