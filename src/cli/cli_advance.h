// velk-cli's advancement commands: the rules that send the teams of a finished phase to the
// pools of the next one, and advancing the teams by them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows rule add and advance (see CliHandler).
int ruleAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int advanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
