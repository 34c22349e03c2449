// velk-cli's spreadsheet commands: the games, the teams and the players of a tournament file
// as CSV, and adding a game known by its final scores only.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// export games|teams|individuals FILE OUT.csv [--phase NAME] (the phase for games only); OUT
// "-" is the standard output.
int exportCsvCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// game add FILE OUT TEAM_A SCORE_A TEAM_B SCORE_B --round N [--overtime] [--tuh N] [--id ID]
int gameAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
