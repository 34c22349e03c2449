// velk-cli's text commands: the QuickPrint reports and the schedules, printed to standard
// output one line each.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows print, print final and schedule
// round-robin|swiss|random (see CliHandler).
int printCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int printFinalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int scheduleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
