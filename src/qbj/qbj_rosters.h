// Import Teams and Rosters: the teams and players of a QBJ file (a registration system's
// export, a reader app's bare Tournament) added to the open tournament where they are not
// there yet, matched by name (files/name_match.h). The tournament's settings stay.
#pragma once

#include "model/expected.h"
#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

// What was added; when the file could not be read nothing is, and the message says why.
struct RostersAdded {
    int32_t addedTeams = 0;
    int32_t addedPlayers = 0;
    int32_t knownTeams = 0; // teams of the file already in the tournament
};

// Adds to t; on an error t stays as it was.
Expected<RostersAdded> mergeQbjRosters(Tournament& t, std::string_view text);
Expected<RostersAdded> importQbjRosters(Tournament& t, const std::string& path);

} // namespace velk
