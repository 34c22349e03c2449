// velk-cli's commands for standard formats and phase schedules with rooms: the list of
// formats, setting a tournament file up in one, and a phase's schedule by round, room or team.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows format list, format apply and schedule phase (see
// CliHandler).
int formatListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int formatApplyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int schedulePhaseCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);

} // namespace velk
