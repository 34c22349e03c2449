// The tournament the README's screenshots show: eight schools of five players, two prelim
// pools of four (rounds 1-3) and the playoffs (rounds 4-5, carry over), every game a box score
// that adds up, four players a side and each of them once.
#pragma once

#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk::screenshots {

Tournament springOpen();

// Two games of round 6 as two reader apps' match files (path, text): one names a player the
// roster lacks and misspells a school's name, so that Import Games has names to ask about.
std::vector<std::pair<std::string, std::string>> roomFiles();

} // namespace velk::screenshots
