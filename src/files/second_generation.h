// Import of second-generation tournament files ("Import VELK 2 File..."): teams and games laid
// out as in the tournament file, then a short settings trailer. The import replaces the
// tournament and sets everything the format lacks to fixed values.
#pragma once

#include "files/import_common.h"
#include "model/tournament.h"

#include <string>
#include <string_view>

namespace velk {

// The tournament the text describes, built on a copy of `current` (whose name, FTP host,
// user, password, folder and base name, British style, report round range, packet names,
// file name and runtime settings stay). A games-played line that is not a number ends the
// import with "'%s' is not a valid floating point value". A game whose team index names no
// team of the file is left out (droppedGames); a row whose player index names no player of
// its team becomes an empty row (emptiedRows).
// `source` names the text in the message of a line too long: the file's path when it was
// read from one.
Expected<Imported> parseSecondGeneration(std::string_view text, const Tournament& current,
                                         std::string_view source = kGivenText);

Expected<Imported> importSecondGeneration(const std::string& path, const Tournament& current);

} // namespace velk
