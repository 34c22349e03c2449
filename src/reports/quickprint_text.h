// The three QuickPrint reports: team standings, individual standings and game results, as
// lines of fixed-width columns for the monospaced print window.
#pragma once

#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

std::vector<std::string> buildTeamStandingsText(const Tournament& t);
std::vector<std::string> buildIndividualStandingsText(const Tournament& t);
// Lists the games by round. The game list itself is left in its order; like the web report,
// the command leaves gameSortByRound at 1.
std::vector<std::string> buildGameResultsText(Tournament& t);

inline constexpr const char* kQuickPrintTeamsTitle = "QuickPrint Team Standings";
inline constexpr const char* kQuickPrintIndividualsTitle = "QuickPrint Individual Standings";
inline constexpr const char* kQuickPrintGamesTitle = "QuickPrint Game Results";

} // namespace velk
