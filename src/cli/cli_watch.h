// velk-cli's watch command: a folder of room files followed as the rooms write them, each
// new or changed file imported into the tournament file and the file saved after it; with
// --once, what the folder holds now, then the program ends.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handler of the command table's row watch (see CliHandler).
int watchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
