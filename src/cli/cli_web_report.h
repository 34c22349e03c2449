// velk-cli's web report command: the full web report set of a tournament file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handler of the command table's row report (see CliHandler).
int reportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
