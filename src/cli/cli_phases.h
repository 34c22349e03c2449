// velk-cli's phase commands: the listing of a tournament file's phases and pools, and the
// commands that add a phase or a pool's teams from a script.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows phases, phase add and pool add (see CliHandler).
int phasesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int phaseAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int poolAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
