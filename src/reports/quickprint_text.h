// The QuickPrint reports: team standings, individual standings, game results and the final
// standings, as lines of fixed-width columns for the monospaced print window.
#pragma once

#include "model/phases.h"
#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

// With a phase (an index into the tournament's phases) each report covers that phase: the
// team standings are one table per pool in position order, each under a line
// "Pool: NAME" (one table without that line for a phase without pools), counting carried-over
// games; the other two cover the games of the phase's rounds. kAllGames reports every game.
std::vector<std::string> buildTeamStandingsText(const Tournament& t, int32_t phase = kAllGames);
std::vector<std::string> buildIndividualStandingsText(const Tournament& t,
                                                      int32_t phase = kAllGames);
// Lists the games by round. The game list itself is left in its order; like the web report,
// the command leaves gameSortByRound at 1.
std::vector<std::string> buildGameResultsText(Tournament& t, int32_t phase = kAllGames);

// The places after the last phase: place, team, phase and pool (stats/phase_standings.h).
std::vector<std::string> buildFinalStandingsText(const Tournament& t);

// What the line above a pool's table begins with; the pool's name follows.
inline constexpr const char* kPoolLinePrefix = "Pool: ";

inline constexpr const char* kQuickPrintTeamsTitle = "QuickPrint Team Standings";
inline constexpr const char* kQuickPrintIndividualsTitle = "QuickPrint Individual Standings";
inline constexpr const char* kQuickPrintGamesTitle = "QuickPrint Game Results";
inline constexpr const char* kQuickPrintFinalTitle = "QuickPrint Final Standings";

} // namespace velk
