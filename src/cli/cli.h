// velk-cli: VELK's commands without a screen, for scripts and tests.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// args excludes the program name. Returns the exit code.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
