// Matching of names that come from another program's file (a reader app's game, a
// registration system's roster) to the teams and players of the open tournament: the same
// name first, else the same name told apart only by letter case and surrounding spaces.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <string_view>

namespace velk {

// The name without the spaces around it.
std::string_view trimmedName(std::string_view name);

// Whether two names are the same once surrounding spaces are dropped and ASCII letters are
// compared without case.
bool sameNameLoosely(std::string_view a, std::string_view b);

// The first team whose name is `name`, else the first whose name is the same loosely; -1 when
// none is.
int32_t findTeamByName(const Tournament& t, std::string_view name);

// The same for the players of a roster: a team's list, its name first. Gives the player
// index (position in the list less one), -1 when none.
int32_t findPlayerByName(const std::vector<std::string>& roster, std::string_view name);

} // namespace velk
