// velk-cli's QBJ commands: import of a QBJ file into a tournament file, export of a
// tournament file as QBJ.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows import qbj, import games, import rosters and export qbj
// (see CliHandler).
int importQbjCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int importGamesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int importRostersCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);
int exportQbjCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
